/*
 * Reads .ctb/.stb plot-style tables. inflatedText checks the header line for the table kind, reads
 * the sizes after the codec tag and inflates the zlib stream. TextParser walks the text line by
 * line, keeping a stack of open section names. It collects styles under plot_style and weights
 * under custom_lineweight_table, and styles() resolves each style's weight index against those
 * weights. A failure at any stage gives no table, never a partial one.
 */
#include "render/plot_style_table.h"

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>

namespace pdf_export {
namespace {

constexpr std::string_view kVersionPrefix = "PIAFILEVERSION_2.0,";
constexpr std::string_view kCodec = "pmzlibcodec";
// "Use object colour"; any other colour value carries 0x??RRGGBB.
constexpr OdInt32 kObjectColor = -1006632960;  // 0xC3000000
// Lineweight index meaning "use object lineweight".
constexpr long kObjectLineweight = 255;
// Style and lineweight indexes above this are refused (tables hold 255 styles, 28 weights).
constexpr long kMaximumIndex = 4096;

// Least significant byte first. The caller guarantees that four bytes exist at `at`.
OdUInt32 littleEndian32(const std::string& bytes, std::size_t at) {
  return static_cast<OdUInt32>(static_cast<unsigned char>(bytes[at])) |
         static_cast<OdUInt32>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<OdUInt32>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<OdUInt32>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Strips spaces, tabs and carriage returns at both ends, e.g. "  12\r" becomes "12". An all-blank
// text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The copy supplies the terminating null strtoll needs. The whole trimmed text must be consumed,
// so "12x" fails, and an out-of-range value fails through errno.
bool toInteger(std::string_view text, long long& value) {
  const std::string copy(trimmed(text));
  if (copy.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(copy.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool toNumber(std::string_view text, double& value) {
  const std::string copy(trimmed(text));
  if (copy.empty()) return false;
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  // `value == value` rejects NaN. Weights must lie in [0, 1000) mm, so "-0.1" and "1000" both
  // fail.
  return end && *end == '\0' && value == value && value >= 0.0 && value < 1000.0;
}

// The zlib text of the file, when its header and sizes are sound.
std::optional<std::string> inflatedText(const std::string& bytes, PlotStyleTable::Kind& kind) {
  if (bytes.compare(0, kVersionPrefix.size(), kVersionPrefix) != 0) return std::nullopt;
  const std::size_t lineEnd = bytes.find('\n');
  // The header line must end within the first 128 bytes.
  if (lineEnd == std::string::npos || lineEnd > 128) return std::nullopt;
  const std::string_view header(bytes.data(), lineEnd);
  if (header.find("CTBVER1") != std::string_view::npos) {
    kind = PlotStyleTable::Kind::kColorDependent;
  } else if (header.find("STBVER1") != std::string_view::npos) {
    kind = PlotStyleTable::Kind::kNamed;
  } else {
    return std::nullopt;
  }
  std::size_t at = lineEnd + 1;
  if (bytes.compare(at, kCodec.size(), kCodec) != 0) return std::nullopt;
  at += kCodec.size();
  // Needs room for the three 32-bit numbers after the codec tag. This also keeps `bytes.size() -
  // at` below from underflowing.
  if (bytes.size() < at + 12) return std::nullopt;
  // The first number is a check value of the writer's own; zlib checks the stream itself.
  const OdUInt32 textSize = littleEndian32(bytes, at + 4);
  const OdUInt32 compressedSize = littleEndian32(bytes, at + 8);
  at += 12;
  if (textSize == 0 || textSize > PlotStyleTable::kMaximumTextBytes) return std::nullopt;
  if (compressedSize == 0 || compressedSize > bytes.size() - at) return std::nullopt;
  // The buffer is exactly the declared size, so a stream that inflates to more makes uncompress
  // fail instead of growing. A shorter result is trimmed by the resize below.
  std::string text(textSize, '\0');
  uLongf produced = textSize;
  const int result = uncompress(reinterpret_cast<Bytef*>(&text[0]), &produced,
                                reinterpret_cast<const Bytef*>(bytes.data() + at), compressedSize);
  if (result != Z_OK) return std::nullopt;
  text.resize(produced);
  return text;
}

// A style as read, its lineweight still an index into the table's weights.
struct RawStyle {
  PlotStyle style;
  long lineweightIndex = kObjectLineweight;
};

class TextParser {
 public:
  bool parse(std::string_view text) {
    std::size_t start = 0;
    // The `<=` also handles a last line with no newline. With a trailing newline it sees one extra
    // empty line, which is ignored.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      if (!line(trimmed(text.substr(start, end - start)))) return false;
      start = end + 1;
    }
    // Every section must be closed, and a top-level plot_style section must have been seen.
    return m_path.empty() && m_sawStyles;
  }

  std::vector<PlotStyle> styles() const {
    std::vector<PlotStyle> result;
    if (m_styles.empty()) return result;
    // Styles are laid out by index. Indexes 0 and 6 give seven entries, and the gaps keep default
    // styles that use the object colour and lineweight.
    result.resize(static_cast<std::size_t>(m_styles.rbegin()->first) + 1);
    for (const auto& [index, raw] : m_styles) {
      PlotStyle style = raw.style;
      // A weight index missing from the weight table also leaves the object lineweight in use.
      style.useObjectLineweight = true;
      if (raw.lineweightIndex != kObjectLineweight) {
        const auto weight = m_lineweights.find(raw.lineweightIndex);
        if (weight != m_lineweights.end()) {
          style.useObjectLineweight = false;
          style.lineweightMillimetres = weight->second;
        }
      }
      result[static_cast<std::size_t>(index)] = style;
    }
    return result;
  }

 private:
  bool line(std::string_view text) {
    if (text.empty()) return true;
    if (text == "}") {
      // A closing brace with no open section makes the text unreadable.
      if (m_path.empty()) return false;
      m_path.pop_back();
      return true;
    }
    // A line ending in '{' opens a section named by the text before it.
    if (text.back() == '{') {
      if (static_cast<int>(m_path.size()) >= PlotStyleTable::kMaximumNesting) return false;
      m_path.emplace_back(trimmed(text.substr(0, text.size() - 1)));
      return open();
    }
    const std::size_t equals = text.find('=');
    // A line with no '=' is skipped.
    if (equals == std::string_view::npos) return true;  // unknown line: ignored
    return value(trimmed(text.substr(0, equals)), text.substr(equals + 1));
  }

  // A section opened: a style of plot_style gets its entry.
  bool open() {
    if (m_path.size() == 1 && m_path[0] == "plot_style") m_sawStyles = true;
    // Only depth-two sections under plot_style are styles. Their names must be indexes 0..4096,
    // and creating the map entry here gives even an empty section a style slot.
    if (m_path.size() != 2 || m_path[0] != "plot_style") return true;
    long long index = 0;
    if (!toInteger(m_path[1], index) || index < 0 || index > kMaximumIndex) return false;
    m_styles[static_cast<long>(index)];
    return true;
  }

  bool value(std::string_view key, std::string_view text) {
    if (m_path.size() == 1 && m_path[0] == "custom_lineweight_table") {
      long long index = 0;
      double millimetres = 0.0;
      if (!toInteger(key, index) || index < 0 || index > kMaximumIndex) return false;
      if (!toNumber(text, millimetres)) return false;
      m_lineweights[static_cast<long>(index)] = millimetres;
      return true;
    }
    // Values in any other section are ignored.
    if (m_path.size() != 2 || m_path[0] != "plot_style") return true;
    long long index = 0;
    // open() has already validated this index, so the result is not checked again.
    toInteger(m_path[1], index);
    RawStyle& raw = m_styles[static_cast<long>(index)];
    if (key == "name") {
      std::string_view name = trimmed(text);
      if (!name.empty() && name.front() == '"') name.remove_prefix(1);
      if (!name.empty() && name.back() == '"') name.remove_suffix(1);
      raw.style.name = std::string(name);
    } else if (key == "color") {
      long long color = 0;
      // Accepts both the signed and unsigned 32-bit spellings: -1 and 4294967295 both give
      // all-ones bits.
      if (!toInteger(text, color) || color < -2147483648LL || color > 4294967295LL) return false;
      const auto bits = static_cast<OdUInt32>(static_cast<unsigned long long>(color) & 0xFFFFFFFFu);
      raw.style.useObjectColor = static_cast<OdInt32>(bits) == kObjectColor;
      // The low 24 bits are kept as RGB even when the value means object colour.
      raw.style.rgb = bits & 0xFFFFFFu;
    } else if (key == "lineweight") {
      long long weight = 0;
      if (!toInteger(text, weight) || weight < 0 || weight > kMaximumIndex) return false;
      raw.lineweightIndex = static_cast<long>(weight);
    }
    return true;
  }

  std::vector<std::string> m_path;
  std::map<long, RawStyle> m_styles;
  std::map<long, double> m_lineweights;
  bool m_sawStyles = false;
};

}  // namespace

std::optional<PlotStyleTable> PlotStyleTable::parse(const std::string& bytes) {
  PlotStyleTable table;
  const std::optional<std::string> text = inflatedText(bytes, table.m_kind);
  if (!text) return std::nullopt;
  TextParser parser;
  if (!parser.parse(*text)) return std::nullopt;
  table.m_styles = parser.styles();
  return table;
}

std::optional<PlotStyleTable> PlotStyleTable::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads up to one byte past the limit, so an oversize file shows up as count > limit without
  // reading all of it.
  std::string bytes(kMaximumFileBytes + 1, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
  const auto count = static_cast<std::size_t>(in.gcount());
  if (count > kMaximumFileBytes) return std::nullopt;
  bytes.resize(count);
  return parse(bytes);
}

const PlotStyle* PlotStyleTable::styleForColorIndex(int colorIndex) const {
  if (m_kind != Kind::kColorDependent || colorIndex < 1 || colorIndex > 255) return nullptr;
  // Colour index 1 maps to style 0, and 255 maps to style 254.
  const auto index = static_cast<std::size_t>(colorIndex - 1);
  return index < m_styles.size() ? &m_styles[index] : nullptr;
}

}  // namespace pdf_export
