/*
 * Decodes the control codes of drawing text into Unicode characters and formatting. Percent codes
 * (%%d, %%u and the like), \U+XXXX escapes and \M+nXXXX double-byte escapes are shared by both
 * decoders, and the double-byte ones are converted through iconv. Single-line text becomes a flat
 * list of characters, each carrying the underline and overline state toggled so far. MText goes
 * through MTextParser, which walks the string one code at a time and keeps a stack of formats for
 * braces. It splits the text into paragraphs, and each paragraph into runs of equal format or
 * stacked fractions.
 */
#include "ft_text_codes.h"

#include <iconv.h>

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <type_traits>

namespace TD_FONT {

namespace {

// The characters produced by %%c, %%d and %%p; the no-break space is the one produced by \~.
constexpr char32_t kDiameter = 0x2300;
constexpr char32_t kDegree = 0x00B0;
constexpr char32_t kPlusMinus = 0x00B1;
constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr double kPi = 3.14159265358979323846;

bool isHexDigit(wchar_t ch) { return std::iswxdigit(static_cast<wint_t>(ch)) != 0; }

// Callers check the digit with isHexDigit first, so anything that is not 0-9 or a-f is taken as
// A-F.
int hexValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  return ch - L'A' + 10;
}

// The code unit of the four-digit escape \U+XXXX at text[index], or -1 when none starts there.
// Exactly four digits: "\U+00B0C" is a degree sign followed by "C".
long unicodeEscapeAt(const std::wstring& text, std::size_t index) {
  // Needs seven characters: the backslash, U or u, '+', and four hex digits.
  if (index + 7 > text.size() || text[index] != L'\\') return -1;
  if ((text[index + 1] != L'U' && text[index + 1] != L'u') || text[index + 2] != L'+') return -1;
  long value = 0;
  for (std::size_t i = index + 3; i < index + 7; ++i) {
    if (!isHexDigit(text[i])) return -1;
    value = value * 16 + hexValue(text[i]);
  }
  return value;
}

// \U+XXXX at text[index] (index on the backslash): the character and the length of the code. A
// high surrogate followed by an escaped low one gives one character; a lone surrogate U+FFFD.
bool readUnicodeCode(const std::wstring& text, std::size_t index, char32_t& character, std::size_t& length) {
  long unit = unicodeEscapeAt(text, index);
  if (unit < 0) return false;
  length = 7;
  character = static_cast<char32_t>(unit);
  // A high surrogate pairs with an escaped low one that follows. For example, \U+D83D\U+DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, with length 14.
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    long low = unicodeEscapeAt(text, index + 7);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      character = static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      length = 14;
      return true;
    }
  }
  // An unpaired high surrogate or a stray low one becomes U+FFFD, still consuming 7 characters.
  if (unit >= 0xD800 && unit <= 0xDFFF) character = 0xFFFD;
  return true;
}

// The iconv name of the code page of a \M+n escape; null for an unknown n.
const char* multibyteCodePage(wchar_t digit) {
  switch (digit) {
    case L'1': return "CP932";  // Japanese
    case L'2': return "CP950";  // Traditional Chinese
    case L'3': return "CP949";  // Korean
    case L'4': return "JOHAB";  // Korean (Johab)
    case L'5': return "CP936";  // Simplified Chinese
    default: return nullptr;
  }
}

struct IconvCloser {
  void operator()(iconv_t converter) const { iconv_close(converter); }
};

// The character of two code-page bytes; U+FFFD when the code page cannot convert them.
char32_t decodeDoubleByte(const char* codePage, unsigned char lead, unsigned char trail) {
  // A converter is opened for every character and closed by the unique_ptr on each return.
  iconv_t opened = iconv_open("UTF-32LE", codePage);
  if (opened == reinterpret_cast<iconv_t>(-1)) return 0xFFFD;
  std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> converter(opened);
  char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char output[8] = {};
  char* in = input;
  char* out = reinterpret_cast<char*>(output);
  std::size_t inLeft = sizeof(input);
  std::size_t outLeft = sizeof(output);
  // Success needs all input consumed and exactly one 4-byte UTF-32 unit written; anything else
  // gives U+FFFD.
  if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
      outLeft != sizeof(output) - 4) {
    return 0xFFFD;
  }
  // The output is UTF-32LE, so the four bytes are assembled least significant first.
  return static_cast<char32_t>(output[0] | (output[1] << 8) | (output[2] << 16) | (output[3] << 24));
}

// \M+nXXXX at text[index] (index on the backslash): the double-byte character XXXX of code page
// n, converted to Unicode; false when no such code starts here.
bool readMultibyteCode(const std::wstring& text, std::size_t index, char32_t& character, std::size_t& length) {
  // Needs eight characters: the backslash, M or m, '+', the code-page digit, and four hex digits.
  if (index + 8 > text.size() || text[index] != L'\\') return false;
  if ((text[index + 1] != L'M' && text[index + 1] != L'm') || text[index + 2] != L'+') return false;
  const char* codePage = multibyteCodePage(text[index + 3]);
  if (!codePage) return false;
  unsigned value = 0;
  for (std::size_t i = index + 4; i < index + 8; ++i) {
    if (!isHexDigit(text[i])) return false;
    value = value * 16 + static_cast<unsigned>(hexValue(text[i]));
  }
  // The high byte of the value is the lead byte. For example, \M+18140 asks CP932 for the pair
  // 0x81 0x40.
  character = decodeDoubleByte(codePage, static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value));
  length = 8;
  return true;
}

// Either escape of a character at text[index].
bool readCharacterCode(const std::wstring& text, std::size_t index, char32_t& character, std::size_t& length) {
  // The Unicode escape is tried first; length is written only by whichever reader succeeds.
  return readUnicodeCode(text, index, character, length) || readMultibyteCode(text, index, character, length);
}

// %%x at text[index] (index on the first '%'). Sets character (0 for a toggle), toggles the
// flags and gives the length of the code; false when no code starts here.
bool readPercentCode(const std::wstring& text, std::size_t index, char32_t& character, std::size_t& length,
                     bool& underline, bool& overline) {
  // A third character must exist. Underline and overline codes return character 0 so callers
  // append nothing.
  if (index + 2 >= text.size() || text[index + 1] != L'%') return false;
  wchar_t code = text[index + 2];
  length = 3;
  character = 0;
  switch (std::towlower(static_cast<wint_t>(code))) {
    case L'c': character = kDiameter; return true;
    case L'd': character = kDegree; return true;
    case L'p': character = kPlusMinus; return true;
    case L'%': character = U'%'; return true;
    case L'u': underline = !underline; return true;
    case L'o': overline = !overline; return true;
    default: break;
  }
  // Up to three decimal digits follow. For example, %%065 gives U+0041 with length 5. %%0 gives
  // U+FFFD, and in %%1234 the 4 stays as text.
  if (code < L'0' || code > L'9') return false;
  char32_t value = 0;
  std::size_t digits = 0;
  while (digits < 3 && index + 2 + digits < text.size() && text[index + 2 + digits] >= L'0' &&
         text[index + 2 + digits] <= L'9') {
    value = value * 10 + static_cast<char32_t>(text[index + 2 + digits] - L'0');
    ++digits;
  }
  character = value == 0 ? 0xFFFD : value;
  length = 2 + digits;
  return true;
}

class MTextParser {
 public:
  // The stack starts with the initial format and there is one empty paragraph, so format() and
  // m_paragraphs.back() are always valid. The parser holds a reference to the text, which must
  // outlive it.
  MTextParser(const std::wstring& text, const MTextFormat& initial) : m_text(text) {
    m_stack.push_back(initial);
    m_paragraphs.emplace_back();
  }

  std::vector<MTextParagraph> parse() {
    while (m_index < m_text.size()) step();
    // Moves the paragraphs out, so parse is meant to run once per parser.
    return std::move(m_paragraphs);
  }

 private:
  MTextFormat& format() { return m_stack.back(); }

  void append(char32_t character) {
    std::vector<MTextRun>& runs = m_paragraphs.back().runs;
    // A stacked run is never extended; text after a fraction starts a new run.
    if (runs.empty() || runs.back().stacked || !sameFormat(runs.back().format, format())) {
      MTextRun run;
      run.format = format();
      runs.push_back(std::move(run));
    }
    runs.back().text.push_back(character);
  }

  static bool sameFormat(const MTextFormat& a, const MTextFormat& b) {
    return a.height == b.height && a.fontName == b.fontName && a.color == b.color &&
           a.widthFactor == b.widthFactor && a.obliqueAngle == b.obliqueAngle && a.tracking == b.tracking &&
           a.underline == b.underline && a.overline == b.overline && a.strikethrough == b.strikethrough &&
           a.bold == b.bold && a.italic == b.italic;
  }

  // The argument of a code up to ';' (consumed) or the end of the text.
  std::wstring readArgument() {
    // With no ';' the argument runs to the end of the text, and parsing stops there.
    std::size_t end = m_text.find(L';', m_index);
    std::wstring argument =
        m_text.substr(m_index, end == std::wstring::npos ? std::wstring::npos : end - m_index);
    m_index = end == std::wstring::npos ? m_text.size() : end + 1;
    return argument;
  }

  static bool parseNumber(const std::wstring& text, double& value) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    double parsed = std::wcstod(text.c_str(), &end);
    // wcstod accepts a numeric prefix, so "2.5abc" reads as 2.5; empty, non-numeric and infinite
    // values are rejected.
    if (end == text.c_str() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
  }

  void step() {
    wchar_t ch = m_text[m_index];
    if (ch == L'\\') return backslashCode();
    if (ch == L'{') {
      // '{' saves a copy of the current format and '}' restores the saved one.
      m_stack.push_back(format());
      ++m_index;
      return;
    }
    if (ch == L'}') {
      // An unmatched '}' is ignored, so the initial format is never popped.
      if (m_stack.size() > 1) m_stack.pop_back();
      ++m_index;
      return;
    }
    if (ch == L'\n') {
      newParagraph();
      ++m_index;
      return;
    }
    // A CR is dropped, so CR LF makes a single paragraph break.
    if (ch == L'\r') {
      ++m_index;
      return;
    }
    if (ch == L'%') {
      char32_t character = 0;
      std::size_t length = 0;
      // Toggles change the current format, so a '}' undoes them.
      if (readPercentCode(m_text, m_index, character, length, format().underline, format().overline)) {
        if (character) append(character);
        m_index += length;
        return;
      }
    }
    // A '%' that starts no valid code is kept as text.
    append(static_cast<char32_t>(ch));
    ++m_index;
  }

  void newParagraph() { m_paragraphs.emplace_back(); }

  void backslashCode() {
    // A trailing lone backslash is kept as text.
    if (m_index + 1 >= m_text.size()) {
      append(U'\\');
      ++m_index;
      return;
    }
    char32_t character = 0;
    std::size_t length = 0;
    // Escapes are tried before letter codes. A \M or \U that does not parse falls to the default
    // case and keeps its letter.
    if (readCharacterCode(m_text, m_index, character, length)) {
      append(character);
      m_index += length;
      return;
    }
    wchar_t code = m_text[m_index + 1];
    // Skips the backslash and the code letter before any argument reader runs.
    m_index += 2;
    switch (code) {
      case L'P':
      case L'N': newParagraph(); return;
      case L'~': append(kNoBreakSpace); return;
      case L'\\':
      case L'{':
      case L'}': append(static_cast<char32_t>(code)); return;
      case L'L': format().underline = true; return;
      case L'l': format().underline = false; return;
      case L'O': format().overline = true; return;
      case L'o': format().overline = false; return;
      case L'K': format().strikethrough = true; return;
      case L'k': format().strikethrough = false; return;
      case L'X': return;
      case L'H': return heightCode();
      case L'C': return colorIndexCode();
      case L'c': return trueColorCode();
      case L'f': return fontCode(false);
      case L'F': return fontCode(true);
      case L'W': return factorCode(format().widthFactor);
      case L'T': return factorCode(format().tracking);
      case L'Q': return obliqueCode();
      case L'S': return stackCode();
      case L'A':
      // \A and \p arguments are consumed and have no effect here.
      case L'p': readArgument(); return;
      default: break;
    }
    // An unknown code keeps its letter.
    append(static_cast<char32_t>(code));
  }

  void heightCode() {
    std::wstring argument = readArgument();
    // A trailing x makes the height relative: at height 2.5, \H2x; gives 5. Values that are not
    // positive are ignored.
    bool relative = !argument.empty() && (argument.back() == L'x' || argument.back() == L'X');
    if (relative) argument.pop_back();
    double value = 0.0;
    if (!parseNumber(argument, value) || value <= 0.0) return;
    double height = relative ? format().height * value : value;
    if (std::isfinite(height)) format().height = height;
  }

  void colorIndexCode() {
    double value = 0.0;
    // Accepts 0 to 257, truncated to an integer; 256 resets to the default colour.
    if (!parseNumber(readArgument(), value) || value < 0.0 || value > 257.0) return;
    int index = static_cast<int>(value);
    if (index == 256) {
      format().color = TextColor();  // ByLayer: the entity's own colour
      return;
    }
    format().color.kind = TextColor::Kind::kIndex;
    format().color.index = index;
    format().color.rgb = 0;
  }

  void trueColorCode() {
    double value = 0.0;
    // The stored value holds red in its low byte. It is rearranged to 0xRRGGBB, so 255 becomes
    // 0xFF0000.
    if (!parseNumber(readArgument(), value) || value < 0.0 || value > 16777215.0) return;
    OdUInt32 stored = static_cast<OdUInt32>(value);
    OdUInt32 red = stored & 0xFF;
    OdUInt32 green = (stored >> 8) & 0xFF;
    OdUInt32 blue = (stored >> 16) & 0xFF;
    format().color.kind = TextColor::Kind::kTrueColor;
    format().color.index = 0;
    format().color.rgb = (red << 16) | (green << 8) | blue;
  }

  // \f names a TrueType face; \F a shape font file, ".shx" when it has no extension.
  void fontCode(bool shapeFile) {
    std::wstring argument = readArgument();
    // A new font is regular unless its flags say otherwise.
    format().bold = false;
    format().italic = false;
    std::size_t bar = argument.find(L'|');
    if (bar != std::wstring::npos) {
      // Flags are read only for \f. For \F they are cut off together with the name after the bar.
      if (!shapeFile) readFaceFlags(argument.substr(bar));
      argument.resize(bar);
    }
    // "main,big" pairs: the big font of the style stays in charge of what the main one lacks.
    std::size_t comma = argument.find(L',');
    // Only the main font of a "main,big" pair is kept.
    if (shapeFile && comma != std::wstring::npos) argument.resize(comma);
    // For example, "txt" becomes "txt.shx". An empty name stays empty and a name with any dot is
    // kept as given.
    if (shapeFile && !argument.empty() && argument.find(L'.') == std::wstring::npos) argument += L".shx";
    format().fontName = OdString(argument);
  }

  // "|b1|i0|c0|p34": bold and italic switches of a face; the other flags do not matter here.
  void readFaceFlags(const std::wstring& flags) {
    // Each '|' needs a letter and a value after it. "|b1|i0" sets bold and clears italic.
    for (std::size_t i = 0; i + 2 < flags.size(); ++i) {
      if (flags[i] != L'|') continue;
      bool on = flags[i + 2] == L'1';
      if (flags[i + 1] == L'b' || flags[i + 1] == L'B') format().bold = on;
      if (flags[i + 1] == L'i' || flags[i + 1] == L'I') format().italic = on;
    }
  }

  void factorCode(double& target) {
    std::wstring argument = readArgument();
    // A trailing x is stripped; \W0.8; or \W0.8x; both set 0.8, and values that are not positive
    // are ignored.
    if (!argument.empty() && (argument.back() == L'x' || argument.back() == L'X')) argument.pop_back();
    double value = 0.0;
    if (!parseNumber(argument, value) || value <= 0.0) return;
    target = value;
  }

  void obliqueCode() {
    double degrees = 0.0;
    // Angles of 85 degrees or more either way are ignored. 15 degrees is stored as about 0.2618
    // radians.
    if (!parseNumber(readArgument(), degrees) || std::fabs(degrees) >= 85.0) return;
    format().obliqueAngle = degrees * kPi / 180.0;
  }

  void stackCode() {
    std::wstring argument = readArgument();
    MTextRun run;
    run.format = format();
    run.stacked = true;
    std::u32string* part = &run.stackTop;
    // Only the first divider splits the argument, so "a/b/c" gives top "a" and bottom "b/c". A
    // backslash takes the next character literally, so "1\/2" has no divider.
    for (std::size_t i = 0; i < argument.size(); ++i) {
      wchar_t ch = argument[i];
      bool escaped = ch == L'\\' && i + 1 < argument.size();
      if (escaped) {
        part->push_back(static_cast<char32_t>(argument[++i]));
        continue;
      }
      bool divider = ch == L'/' || ch == L'^' || ch == L'#';
      if (divider && run.stackDivider == 0) {
        run.stackDivider = static_cast<char32_t>(ch);
        part = &run.stackBottom;
        continue;
      }
      part->push_back(static_cast<char32_t>(ch));
    }
    // Without a divider the top text goes inline in the current format.
    if (run.stackDivider == 0) {
      // Nothing to stack: the text goes inline.
      for (char32_t ch : run.stackTop) append(ch);
      return;
    }
    // Pushed directly, bypassing append, so it stays a run of its own.
    m_paragraphs.back().runs.push_back(std::move(run));
  }

  const std::wstring& m_text;
  std::size_t m_index = 0;
  std::vector<MTextFormat> m_stack;
  std::vector<MTextParagraph> m_paragraphs;
};

}  // namespace

std::vector<SingleLineCharacter> decodeSingleLineText(const OdString& text) {
  std::vector<SingleLineCharacter> result;
  decodeSingleLineText(text, result);
  return result;
}

void decodeSingleLineText(const OdString& text, std::vector<SingleLineCharacter>& result) {
  const std::wstring& source = text.str();
  // The result is cleared, and underline and overline start off on each call, toggling across the
  // whole string.
  result.clear();
  bool underline = false;
  bool overline = false;
  std::size_t index = 0;
  while (index < source.size()) {
    char32_t character = 0;
    std::size_t length = 0;
    if (source[index] == L'%' && readPercentCode(source, index, character, length, underline, overline)) {
      if (character) result.push_back(SingleLineCharacter{character, underline, overline});
      index += length;
      continue;
    }
    // Only character escapes are decoded here; any other backslash is kept as text.
    if (source[index] == L'\\' && readCharacterCode(source, index, character, length)) {
      result.push_back(SingleLineCharacter{character, underline, overline});
      index += length;
      continue;
    }
    result.push_back(SingleLineCharacter{static_cast<char32_t>(source[index]), underline, overline});
    ++index;
  }
}

std::vector<MTextParagraph> parseMTextContents(const OdString& contents, const MTextFormat& initial) {
  // The parser is a temporary used within this one expression, so its reference to the text stays
  // valid.
  return MTextParser(contents.str(), initial).parse();
}

}  // namespace TD_FONT
