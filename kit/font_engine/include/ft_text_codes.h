#pragma once
// The control codes of CAD text, turned into plain characters and formatted runs.
#include <string>
#include <vector>

#include "od_string.h"
#include "od_types.h"

namespace TD_FONT {

// A colour given inside the text. kDefault: the entity's own colour. kIndex: a colour index
// (0 = ByBlock, 1-255, 256 = ByLayer), resolved by the caller like an entity colour. kTrueColor:
// rgb as 0xRRGGBB.
struct TextColor {
  enum class Kind { kDefault, kIndex, kTrueColor };
  Kind kind = Kind::kDefault;
  int index = 0;
  OdUInt32 rgb = 0;

  friend bool operator==(const TextColor& a, const TextColor& b) {
    return a.kind == b.kind && a.index == b.index && a.rgb == b.rgb;
  }
  friend bool operator!=(const TextColor& a, const TextColor& b) { return !(a == b); }
};

// Special characters of single-line text: %%c (diameter U+2300), %%d (degree U+00B0),
// %%p (plus-minus U+00B1), %%% (a percent sign), %%nnn (the character with decimal code nnn),
// %%u and %%o (underline and overline on/off: they produce no character). Letters after %% are
// matched ignoring case; an unknown %%x is kept as it stands. A \U+XXXX code gives the
// character XXXX (two such codes of a surrogate pair give one character), and \M+nXXXX the
// double-byte character XXXX of code page n (1 Japanese 932, 2 Traditional Chinese 950,
// 3 Korean 949, 4 Korean Johab, 5 Simplified Chinese 936; U+FFFD when it does not convert).
struct SingleLineCharacter {
  char32_t character = 0;
  bool underline = false;
  bool overline = false;
};
std::vector<SingleLineCharacter> decodeSingleLineText(const OdString& text);
// The same into characters (cleared first, capacity kept).
void decodeSingleLineText(const OdString& text, std::vector<SingleLineCharacter>& characters);

// Formatting state of a run of multi-line text.
struct MTextFormat {
  double height = 1.0;  // text height, drawing units
  OdString fontName;    // empty: the entity's style font; else a face or file name
  TextColor color;
  double widthFactor = 1.0;
  double obliqueAngle = 0.0;  // radians
  double tracking = 1.0;      // factor on the space between characters
  bool underline = false;
  bool overline = false;
  bool strikethrough = false;
  bool bold = false;    // \f...|b1
  bool italic = false;  // \f...|i1
};

struct MTextRun {
  std::u32string text;
  MTextFormat format;
  // Stacked text (\S): text stays empty and the two parts are drawn one above the other at a
  // smaller size; divider '/' draws a bar between them, '^' none (tolerances, and superscript or
  // subscript when a part is empty), '#' is drawn like '/'.
  bool stacked = false;
  std::u32string stackTop;
  std::u32string stackBottom;
  char32_t stackDivider = 0;
};

struct MTextParagraph {
  std::vector<MTextRun> runs;  // may be empty (an empty paragraph still takes a line)
};

// Splits multi-line text contents into paragraphs of formatted runs. Codes understood:
// \P (and a line feed) new paragraph, \N column break (taken as a new paragraph), \~ no-break
// space, \\ \{ \} literal characters, { } a group whose format changes end with it,
// \H<value>; height (\H<value>x; a factor of the current height), \C<index>; colour index,
// \c<value>; true colour (the value stores red in its low byte: 0xBBGGRR), \f<face>|...;
// TrueType face (of its flags after |, b1 and i1 ask for bold and italic) and \F<file>; shape
// font file (".shx" added when it has no extension; a big font after a comma is ignored), \L \l underline, \O \o overline, \K \k strike,
// \W<value>; width factor, \Q<degrees>; oblique, \T<value>; tracking, \U+XXXX and \M+nXXXX
// characters,
// \S<top>/<bottom>; \S<top>^<bottom>; \S<top>#<bottom>; stacked text (a run of its own; \/ \^
// \# are literal dividers), \A<n>; \p...; \X ignored, and the %% specials of single-line text. An unknown
// code keeps its letter as text. Malformed numbers leave the format unchanged.
std::vector<MTextParagraph> parseMTextContents(const OdString& contents, const MTextFormat& initial);

}  // namespace TD_FONT
