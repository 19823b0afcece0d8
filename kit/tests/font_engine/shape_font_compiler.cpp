/*
 * Compiles a textual shape-font source into the bytes of a binary .shx file for tests.
 * compileShapeFont reads the source line by line: a line starting with '*' opens a shape or sets
 * the big-font header, and other lines append comma-separated values to the open shape. It then
 * writes one of three layouts, each after a signature: a normal index of numbers and sizes, a
 * Unicode list with sizes inline, or a big-font index with file offsets. Each shape is stored as
 * its NUL-terminated name followed by its code, encoded command by command. writeTemporaryFont
 * puts the bytes in a uniquely named .shx file.
 */
#include "shape_font_compiler.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace shape_test {

namespace {

// Chooses the file layout and how the operand of code 7 is encoded.
enum class Kind { kNormal, kBig, kUnicode };

// Number 0 is the description entry, whose values are stored as plain bytes instead of being
// encoded as code.
struct Shape {
  unsigned number = 0;
  std::string name;
  std::vector<long> values;  // the definition bytes as written
};

// Empty or all-whitespace text gives an empty string.
std::string trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Parses an optional sign, then the digits. They are read as decimal, or as hexadecimal when there
// is more than one digit and the first is 0: "012" is 18, "12" is 12, and "0" is 0. Any trailing
// characters throw CompileError.
long parseNumber(std::string token) {
  token = trim(token);
  bool negative = false;
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    negative = token[0] == '-';
    token = token.substr(1);
  }
  if (token.empty()) throw CompileError("empty number");
  char* end = nullptr;
  const int base = token.size() > 1 && token[0] == '0' ? 16 : 10;
  const long value = std::strtol(token.c_str(), &end, base);
  if (*end != '\0') throw CompileError("bad number: " + token);
  return negative ? -value : value;
}

// Parentheses are blanked out, so "(1,-2)" reads as two values. Empty fields between commas are
// skipped, so a trailing comma does no harm.
std::vector<long> parseValues(const std::string& text) {
  std::vector<long> values;
  std::string cleaned;
  for (char ch : text) cleaned += (ch == '(' || ch == ')') ? ' ' : ch;
  std::stringstream stream(cleaned);
  std::string token;
  while (std::getline(stream, token, ',')) {
    if (!trim(token).empty()) values.push_back(parseNumber(token));
  }
  return values;
}

// Accepts both signed and unsigned byte values: -1 is stored as 0xFF, and anything outside
// -128..255 throws.
void putByte(std::vector<std::uint8_t>& out, long value) {
  if (value < -128 || value > 255) throw CompileError("byte out of range: " + std::to_string(value));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
// Writes the high byte first, for code 7 operands; the file headers use the little-endian writers
// below.
void putWordBigEndian(std::vector<std::uint8_t>& out, long value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
void putUint16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
// Writes the low half first, so 0x00010002 becomes 02 00 01 00.
void putUint32(std::vector<std::uint8_t>& out, unsigned value) {
  putUint16(out, value & 0xFFFF);
  putUint16(out, value >> 16);
}

// The code bytes of a shape, command by command.
std::vector<std::uint8_t> encodeCode(const std::vector<long>& values, Kind kind) {
  // Any command cut short by the end of the values throws through take.
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  auto take = [&]() {
    if (i >= values.size()) throw CompileError("shape ends inside a command");
    return values[i++];
  };
  auto copy = [&](int count) {
    for (int k = 0; k < count; ++k) putByte(out, take());
  };
  while (i < values.size()) {
    const long command = take();
    putByte(out, command);
    const long code = command & 0xFF;
    // Bytes of 0x10 and above take no operands. Negative commands are masked into that range, for
    // example -1 becomes 0xFF.
    if (code >= 0x10) continue;
    switch (code) {
      // Fixed operand counts: codes 3 and 4 take one byte, 8 and 10 two, 11 five, and 12 three.
      // Codes not listed take none.
      case 3: case 4: copy(1); break;
      case 8: case 10: copy(2); break;
      case 11: copy(5); break;
      case 12: copy(3); break;
      // Codes 9 and 13 take pairs until the pair 0,0. Code 13 also takes one more byte after every
      // pair except that closing pair.
      case 9: case 13:
        for (;;) {
          const long dx = take(), dy = take();
          putByte(out, dx);
          putByte(out, dy);
          if (dx == 0 && dy == 0) break;
          if (code == 13) copy(1);
        }
        break;
      // The operand depends on the kind: one byte in a normal font, a big-endian word in a Unicode
      // font, and in a big font either a word, or a 0 followed by a word and four bytes.
      case 7:
        if (kind == Kind::kNormal) {
          copy(1);
        } else if (kind == Kind::kUnicode) {
          putWordBigEndian(out, take());
        } else {
          const long first = take();
          if (first == 0) {
            putByte(out, 0);
            putWordBigEndian(out, take());
            copy(4);
          } else {
            putWordBigEndian(out, first);
          }
        }
        break;
      default: break;
    }
  }
  return out;
}

// The stored entry is the name with a terminating 0, followed by the code.
std::vector<std::uint8_t> storedBytes(const Shape& shape, Kind kind) {
  std::vector<std::uint8_t> bytes(shape.name.begin(), shape.name.end());
  bytes.push_back(0);
  // The description holds plain values, not code.
  std::vector<std::uint8_t> code;
  if (shape.number == 0) {
    for (long value : shape.values) putByte(code, value);
  } else {
    code = encodeCode(shape.values, kind);
  }
  bytes.insert(bytes.end(), code.begin(), code.end());
  return bytes;
}

void putSignature(std::vector<std::uint8_t>& out, const std::string& kind) {
  // kind is the word after the prefix, such as "shapes", "unifont" or "bigfont". A 0x1A byte
  // follows the line ending.
  const std::string line = "CAD-86 " + kind + " 1.0\r\n\x1A";
  out.insert(out.end(), line.begin(), line.end());
}

}  // namespace

// Throws CompileError for values before any shape, bad numbers, out-of-range bytes, truncated
// commands, a shape whose values do not end in 0, or a malformed *BIGFONT header.
std::vector<std::uint8_t> compileShapeFont(const std::string& source) {
  Kind kind = Kind::kNormal;
  std::vector<long> bigHeader;
  std::vector<Shape> shapes;
  std::stringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    // Everything from ';' on is a comment, and blank lines are skipped.
    line = trim(line.substr(0, line.find(';')));
    if (line.empty()) continue;
    if (line[0] != '*') {
      // A value line extends the most recent shape, so a definition may span several lines.
      if (shapes.empty()) throw CompileError("bytes before a shape: " + line);
      std::vector<long> values = parseValues(line);
      shapes.back().values.insert(shapes.back().values.end(), values.begin(), values.end());
      continue;
    }
    // *BIGFONT sets the kind and keeps its values as the header; it opens no shape.
    if (line.rfind("*BIGFONT", 0) == 0) {
      kind = Kind::kBig;
      bigHeader = parseValues(line.substr(8));
      continue;
    }
    Shape shape;
    // The header fields are number, count and name. The name is the rest of the line, commas
    // included.
    std::stringstream header(line.substr(1));
    std::string number, count, name;
    std::getline(header, number, ',');
    std::getline(header, count, ',');
    std::getline(header, name);
    // *UNIFONT marks a Unicode font and becomes shape number 0, the description entry.
    if (trim(number) == "UNIFONT") {
      kind = Kind::kUnicode;
      shape.number = 0;
    } else {
      shape.number = static_cast<unsigned>(parseNumber(number));
    }
    shape.name = trim(name);
    shapes.push_back(shape);
  }
  for (Shape& shape : shapes) {
    // The terminating 0 is written in the source; the stored code keeps it.
    if (shape.values.empty() || shape.values.back() != 0) throw CompileError("shape without its end: " + shape.name);
  }

  std::vector<std::uint8_t> out;
  if (kind == Kind::kNormal) {
    putSignature(out, "shapes");
    // first starts at 0xFFFF so that any shape number lowers it; with no shapes, 0 is written
    // instead. Shapes 0, 65 and 66 give first 0, last 66 and count 3, then three (number, size)
    // pairs, then the entries in the same order.
    unsigned first = 0xFFFF, last = 0;
    for (const Shape& shape : shapes) {
      first = std::min(first, shape.number);
      last = std::max(last, shape.number);
    }
    putUint16(out, shapes.empty() ? 0 : first);
    putUint16(out, last);
    putUint16(out, static_cast<unsigned>(shapes.size()));
    std::vector<std::vector<std::uint8_t>> stored;
    for (const Shape& shape : shapes) {
      stored.push_back(storedBytes(shape, kind));
      putUint16(out, shape.number);
      putUint16(out, static_cast<unsigned>(stored.back().size()));
    }
    for (const auto& bytes : stored) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
  }
  if (kind == Kind::kUnicode) {
    putSignature(out, "unifont");
    putUint32(out, static_cast<unsigned>(shapes.size()));
    // The entry at index 0 gets only its size, with no number; every later entry has its number
    // and then its size. Each entry's bytes follow inline.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const std::vector<std::uint8_t> bytes = storedBytes(shapes[i], kind);
      if (i > 0) putUint16(out, shapes[i].number);
      putUint16(out, static_cast<unsigned>(bytes.size()));
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
  }
  // Big font: counts, escape ranges, then an index of file offsets and the shapes after it.
  if (bigHeader.size() < 2 || bigHeader.size() != 2 + 2 * static_cast<std::size_t>(bigHeader[1])) {
    throw CompileError("*BIGFONT needs its count, range count and ranges");
  }
  putSignature(out, "bigfont");
  // The actual shape count is written first, then the count given in the header.
  putUint16(out, static_cast<unsigned>(shapes.size()));
  putUint16(out, static_cast<unsigned>(bigHeader[0]));
  putUint16(out, static_cast<unsigned>(bigHeader[1]));
  for (std::size_t i = 2; i < bigHeader.size(); ++i) putUint16(out, static_cast<unsigned>(bigHeader[i]));
  // Index entries are 8 bytes each (number, size, 32-bit offset), so the first shape's data starts
  // right after the whole index. Each later offset adds the sizes of the entries before it.
  std::size_t offset = out.size() + shapes.size() * 8;
  std::vector<std::uint8_t> data;
  for (const Shape& shape : shapes) {
    const std::vector<std::uint8_t> bytes = storedBytes(shape, kind);
    putUint16(out, shape.number);
    putUint16(out, static_cast<unsigned>(bytes.size()));
    putUint32(out, static_cast<unsigned>(offset + data.size()));
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::string writeTemporaryFont(const std::vector<std::uint8_t>& bytes, const std::string& stem) {
  // Uses TMPDIR when it is set and non-empty, otherwise /tmp.
  const char* directory = std::getenv("TMPDIR");
  std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/" + stem + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp fills in the XXXXXX and creates the file, so the name is unique. The descriptor is
  // closed because the bytes are written through a stream below.
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) throw CompileError("cannot make a temporary file");
  ::close(descriptor);
  // The engine tells shape fonts by their extension.
  const std::string path = std::string(name.data()) + ".shx";
  // Renaming adds the extension while keeping the unique name from mkstemp.
  std::rename(name.data(), path.c_str());
  // Binary mode writes the bytes exactly as given, and the returned path names the .shx file.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace shape_test
