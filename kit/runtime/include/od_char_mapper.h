#pragma once
// Character mapping: the code-page names drawings use, and wide text to UTF-8.
//
// Mapping file format (UTF-8 text, one entry a line):
//   # comment
//   <drawing code-page name> = <kit code-page name>
// for example "ANSI_1252 = CP_ANSI_1252". Names are compared ignoring ASCII case; blank lines
// and lines starting with '#' are skipped; white space around names is ignored. Kit names are
// the OdCodePageId enumerator names (CP_UTF_8, CP_ANSI_1252, ...). The built-in table (the
// standard drawing names ANSI_xxx, ISO8859-x, UTF-8, ...) is always present; the file adds to it
// or overrides entries.
#include <string_view>

#include "od_array.h"
#include "od_result.h"
#include "od_string.h"

using OdAnsiCharArray = OdArray<char>;

class OdCharMapper {
 public:
  // Reads the mapping file. The mapping stays in force after the call, until the next
  // successful initialize or odrxCleanUpStaticData. Returns eOk; eFileNotFound when the file
  // does not exist; eCantOpenFile when it cannot be read; eCharacterMapping for a malformed
  // line or an unknown kit name (the mapping in force is then unchanged).
  static OdResult initialize(const OdString& path);
  // Back to the built-in table only.
  static void reset();

  // The kit code page of a drawing code-page name: eOk, or eKeyNotFound (codePage untouched).
  static OdResult codepageDescToId(const OdString& description, OdCodePageId& codePage);
  // The OdCodePageId of a kit name such as "CP_ANSI_1252": eOk or eKeyNotFound.
  static OdResult codepageNameToId(const OdString& name, OdCodePageId& codePage);

  // Appends the UTF-8 form of text (length characters; a negative length means up to the
  // terminating 0) and then one terminating 0 byte. At most 4 bytes per character: code points
  // above U+10FFFF and lone surrogates become U+FFFD. A null text appends only the 0 and
  // returns eInvalidInput when length > 0.
  static OdResult unicodeToUtf8(const OdChar* text, int length, OdAnsiCharArray& out);
  static OdResult unicodeToUtf8(const OdChar* text, int length, OdBinaryData& out);
};

// The iconv name of a drawing code page as $DWGCODEPAGE names it ("ANSI_1252", "ANSI_936",
// "DOS437", "ISO8859-1"...), compared ignoring ASCII case: empty with isUtf8 set for UTF-8,
// nullptr when unknown.
const char* odIconvNameOfCodePage(std::string_view drawingCodePage, bool& isUtf8);
