#pragma once
// A small compiler of shape-definition source (.shp text) into compiled shape fonts (.shx
// bytes), so tests can make the fonts no package ships. It knows the three kinds:
// - normal: "*0,4,name" then "above,below,modes,0", then shapes;
// - big: a first line "*BIGFONT count,ranges,first1,last1,...", then "*0,5,name" with
//   "height,0,modes,width,0", then shapes numbered up to 65535;
// - unicode: "*UNIFONT,6,name" then "above,below,modes,encoding,type,0", then shapes.
// A shape is "*number,bytes,name" and its definition bytes, comma-separated, ending with 0.
// Numbers are decimal, or hexadecimal when they start with 0 ("012" is 0x12; "020AC" too);
// "-032" is the byte of -0x32; parentheses only group; ';' starts a comment. The declared byte
// count is not trusted: the compiler counts. The code is parsed command by command, because a
// subshape number takes two bytes in big and unicode fonts.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace shape_test {

struct CompileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The compiled font; throws CompileError for source it cannot read.
std::vector<std::uint8_t> compileShapeFont(const std::string& source);

// Writes bytes to a new file under the temporary directory and returns its path.
std::string writeTemporaryFont(const std::vector<std::uint8_t>& bytes, const std::string& stem);

}  // namespace shape_test
