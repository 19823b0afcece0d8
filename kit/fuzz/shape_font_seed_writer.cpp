// Writes the seed fonts of the shape-font fuzz target into a folder: a normal, a big and a
// unicode font compiled from source by the tests' compiler, using every shape code.
//   shape_font_seed_writer <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "shape_font_compiler.h"

namespace {

const char* const kSources[][2] = {
    {"normal.shx",
     "*0,4,normal\n6,2,2,0\n*65,4,a\n014,010,01C,0\n"
     "*66,40,b\n1,2,3,2,4,2,5,6,7,65,8,(1,-1),9,(1,1),(2,0),(0,0),10,(2,-022),11,(56,28,0,3,012),"
     "12,(4,0,60),13,(2,0,127),(0,2,-30),(0,0),14,8,(3,3),015,0\n"
     "*67,6,c\n7,66,7,67,010,0\n*256,2,degree\n012,0\n"},
    {"big.shx",
     "*BIGFONT 4,1,081,0FE\n*0,5,big\n8,0,2,8,0\n*0D6D0,6,zhong\n044,040,04C,0\n"
     "*0D6D1,12,placed\n7,0,0D6D0,1,1,4,4,7,0D6D0,0\n*65,2,a\n014,0\n"},
    {"unicode.shx",
     "*UNIFONT,6,uni\n6,2,2,0,0,0\n*00041,4,a\n014,010,0\n*000E9,7,e\n7,00041,10,(1,004),0\n"
     "*02205,4,diameter\n7,000E9,0\n"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& source : kSources) {
    const std::vector<std::uint8_t> bytes = shape_test::compileShapeFont(source[1]);
    std::ofstream file(std::string(argv[1]) + "/" + source[0], std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return 1;
  }
  return 0;
}
