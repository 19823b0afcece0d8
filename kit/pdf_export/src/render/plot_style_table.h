#pragma once
// Plot-style tables as CAD programs write them: colour-dependent (.ctb) and named (.stb). A file
// is a text header, "pmzlibcodec", three 32-bit little-endian numbers (check value, text size,
// compressed size) and a zlib stream holding nested key=value text. Any malformed input gives
// no table; reading never throws for bad bytes and never allocates more than the size caps.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "od_types.h"

namespace pdf_export {

// One style of a table: what it does to the entities that use it.
struct PlotStyle {
  std::string name;
  bool useObjectColor = true;
  OdUInt32 rgb = 0;               // 0x00RRGGBB when !useObjectColor
  bool useObjectLineweight = true;
  double lineweightMillimetres = 0.0;  // when !useObjectLineweight
};

class PlotStyleTable {
 public:
  enum class Kind { kColorDependent, kNamed };

  // Largest file and largest declared text accepted; larger ones are refused.
  static constexpr std::size_t kMaximumFileBytes = 4u << 20;
  static constexpr std::size_t kMaximumTextBytes = 16u << 20;
  // Sections nested deeper than this make the table unreadable.
  static constexpr int kMaximumNesting = 8;

  // The table the bytes of a .ctb/.stb file hold; nothing when they hold none.
  static std::optional<PlotStyleTable> parse(const std::string& bytes);
  // The table in the file at path (UTF-8); nothing when it cannot be read or holds none.
  static std::optional<PlotStyleTable> readFile(const std::string& path);

  Kind kind() const { return m_kind; }
  const std::vector<PlotStyle>& styles() const { return m_styles; }
  // The style of a colour index 1..255 (style index - 1) in a colour-dependent table; null for
  // other indexes, for named tables and when the table has fewer styles.
  const PlotStyle* styleForColorIndex(int colorIndex) const;

 private:
  Kind m_kind = Kind::kColorDependent;
  std::vector<PlotStyle> m_styles;
};

}  // namespace pdf_export
