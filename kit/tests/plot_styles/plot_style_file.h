#pragma once
// Plot-style table files made by tests: the text of a colour-dependent table and its file bytes
// (header, codec name, the three little-endian numbers, the zlib stream).
#include <zlib.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace plot_style_test {

constexpr std::int32_t kObjectColor = -1006632960;

inline std::int32_t trueColor(std::uint32_t rgb) { return static_cast<std::int32_t>(0xC2000000u | rgb); }

// 255 styles Color_1..Color_255 of colour `color` and lineweight index `lineweight` (255: the
// object's), with the standard lineweight list (index 7 = 0.30 mm, 13 = 0.70 mm).
inline std::string colorDependentText(std::int32_t color, int lineweight = 255) {
  std::ostringstream text;
  text << "description=\"\naci_table_available=TRUE\nscale_factor=1.0\napply_factor=FALSE\n";
  text << "custom_lineweight_display_units=0\nplot_style{\n";
  for (int i = 0; i < 255; ++i) {
    text << " " << i << "{\n  name=\"Color_" << i + 1 << "\n  localized_name=\"Color_" << i + 1
         << "\n  description=\"\n  color=" << color << "\n  mode_color=" << color
         << "\n  color_policy=1\n  physical_pen_number=0\n  virtual_pen_number=0\n  screen=100\n"
         << "  linepattern_size=0.5\n  linetype=31\n  adaptive_linetype=TRUE\n  lineweight=" << lineweight
         << "\n  fill_style=73\n  end_style=4\n  join_style=5\n }\n";
  }
  text << "}\ncustom_lineweight_table{\n";
  const char* weights[] = {"0.0", "0.05", "0.09", "0.1", "0.13", "0.15", "0.18", "0.2", "0.25", "0.3",
                           "0.35", "0.4", "0.45", "0.5", "0.53", "0.6", "0.65", "0.7", "0.8", "0.9",
                           "1.0", "1.06", "1.2", "1.4", "1.58", "2.0", "2.11"};
  for (int i = 0; i < 27; ++i) text << " " << i << "=" << weights[i] << "\n";
  text << "}\n";
  return text.str();
}

inline void appendLittleEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The file bytes of a table whose text is `text`; kind "CTBVER1" or "STBVER1".
inline std::string tableFile(const std::string& text, const std::string& kind = "CTBVER1") {
  uLongf compressedSize = compressBound(text.size());
  std::string compressed(compressedSize, '\0');
  compress(reinterpret_cast<Bytef*>(&compressed[0]), &compressedSize,
           reinterpret_cast<const Bytef*>(text.data()), text.size());
  compressed.resize(compressedSize);
  std::string bytes = "PIAFILEVERSION_2.0," + kind + ",compress\r\npmzlibcodec";
  appendLittleEndian(bytes, adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(compressed.data()),
                                    static_cast<uInt>(compressed.size())));
  appendLittleEndian(bytes, static_cast<std::uint32_t>(text.size()));
  appendLittleEndian(bytes, static_cast<std::uint32_t>(compressed.size()));
  return bytes + compressed;
}

}  // namespace plot_style_test
