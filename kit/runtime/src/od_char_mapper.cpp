/*
 * Maps code-page names as drawings write them to kit code-page ids, and turns wide text into
 * zero-terminated UTF-8 byte arrays. The mapping is process-wide state behind a mutex and starts
 * as the built-in table. initialize can replace it from a mapping file, and reset restores the
 * built-in table. Lookups trim and upper-case the name first. odIconvNameOfCodePage separately
 * gives an iconv charset name for a drawing code-page name.
 */
#include "od_char_mapper.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "od_runtime_internal.h"

namespace {

struct NamedCodePage {
  const char* name;
  OdCodePageId id;
};

// The kit's own enum names; the right-hand side of each mapping-file line must be one of these.
// Matching upper-cases the name first, so "cp_utf_8" is accepted.
constexpr NamedCodePage kKitNames[] = {
    {"CP_UNDEFINED", CP_UNDEFINED}, {"CP_ASCII", CP_ASCII},         {"CP_8859_1", CP_8859_1},
    {"CP_8859_2", CP_8859_2},       {"CP_8859_5", CP_8859_5},       {"CP_8859_7", CP_8859_7},
    {"CP_ANSI_874", CP_ANSI_874},   {"CP_ANSI_932", CP_ANSI_932},   {"CP_ANSI_936", CP_ANSI_936},
    {"CP_ANSI_949", CP_ANSI_949},   {"CP_ANSI_950", CP_ANSI_950},   {"CP_ANSI_1250", CP_ANSI_1250},
    {"CP_ANSI_1251", CP_ANSI_1251}, {"CP_ANSI_1252", CP_ANSI_1252}, {"CP_ANSI_1253", CP_ANSI_1253},
    {"CP_ANSI_1254", CP_ANSI_1254}, {"CP_ANSI_1255", CP_ANSI_1255}, {"CP_ANSI_1256", CP_ANSI_1256},
    {"CP_ANSI_1257", CP_ANSI_1257}, {"CP_ANSI_1258", CP_ANSI_1258}, {"CP_UTF_8", CP_UTF_8},
    {"CP_CNT", CP_CNT},
};

// Code-page names as drawings write them.
constexpr NamedCodePage kBuiltIn[] = {
    {"ASCII", CP_ASCII},         {"ISO8859-1", CP_8859_1},    {"ISO8859-2", CP_8859_2},
    {"ISO8859-5", CP_8859_5},    {"ISO8859-7", CP_8859_7},    {"ANSI_874", CP_ANSI_874},
    {"ANSI_932", CP_ANSI_932},   {"ANSI_936", CP_ANSI_936},   {"ANSI_949", CP_ANSI_949},
    {"ANSI_950", CP_ANSI_950},   {"ANSI_1250", CP_ANSI_1250}, {"ANSI_1251", CP_ANSI_1251},
    {"ANSI_1252", CP_ANSI_1252}, {"ANSI_1253", CP_ANSI_1253}, {"ANSI_1254", CP_ANSI_1254},
    {"ANSI_1255", CP_ANSI_1255}, {"ANSI_1256", CP_ANSI_1256}, {"ANSI_1257", CP_ANSI_1257},
    {"ANSI_1258", CP_ANSI_1258}, {"UTF-8", CP_UTF_8},          {"UTF8", CP_UTF_8},
};

using Mapping = std::map<std::string, OdCodePageId>;

// Only ASCII letters change, so UTF-8 multibyte sequences pass through untouched.
std::string upperAscii(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

// Text that is all white space gives an empty string; e.g. "  UTF-8\r" gives "UTF-8", so CRLF
// files parse.
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

Mapping builtInMapping() {
  Mapping mapping;
  for (const NamedCodePage& entry : kBuiltIn) mapping[entry.name] = entry.id;
  return mapping;
}

struct MapperState {
  std::mutex mutex;
  Mapping mapping = builtInMapping();
};

MapperState& state() {
  static MapperState instance;
  return instance;
}

// id is written only on a match.
bool kitNameToId(const std::string& name, OdCodePageId& id) {
  const std::string key = upperAscii(name);
  for (const NamedCodePage& entry : kKitNames) {
    if (key != entry.name) continue;
    id = entry.id;
    return true;
  }
  return false;
}

// Parses the mapping file's text onto mapping; false at the first malformed line.
bool parseMapping(std::istream& input, Mapping& mapping) {
  std::string line;
  while (std::getline(input, line)) {
    const std::string text = trimmed(line);
    // Blank lines, and lines whose first non-blank character is '#', are skipped.
    if (text.empty() || text[0] == '#') continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string drawingName = upperAscii(trimmed(text.substr(0, equals)));
    OdCodePageId id = CP_UNDEFINED;
    // An empty left side or an unknown kit name rejects the whole file. Later lines override
    // earlier ones and the built-in entries.
    if (drawingName.empty() || !kitNameToId(trimmed(text.substr(equals + 1)), id)) return false;
    mapping[drawingName] = id;
  }
  // getline stops at end of file by setting failbit, so only a read error (badbit) counts as
  // failure.
  return !input.bad();
}

// Appends the UTF-8 bytes and then one zero byte. A negative length means the text is
// zero-terminated; for example, L"Ab" with -1 appends 'A', 'b', 0. Null text with a positive
// length gives eInvalidInput but still appends the terminator.
template <class Byte>
OdResult appendUtf8(const OdChar* text, int length, OdArray<Byte>& out) {
  OdResult result = eOk;
  std::string bytes;
  if (text) {
    const std::size_t count = length < 0 ? std::char_traits<OdChar>::length(text) : static_cast<std::size_t>(length);
    bytes = odUtf8FromWide(text, count);
  } else if (length > 0) {
    result = eInvalidInput;
  }
  out.reserve(out.size() + static_cast<unsigned>(bytes.size()) + 1);
  for (char byte : bytes) out.append(static_cast<Byte>(byte));
  out.append(Byte(0));
  return result;
}

}  // namespace

OdResult OdCharMapper::initialize(const OdString& path) {
  const std::string narrowPath = OdAnsiString(path).str();
  struct stat info {};
  // An empty path or a failed stat gives eFileNotFound; a directory or a stream that fails to open
  // gives eCantOpenFile.
  if (narrowPath.empty() || ::stat(narrowPath.c_str(), &info) != 0) return eFileNotFound;
  std::ifstream input(narrowPath, std::ios::binary);
  if (!input || S_ISDIR(info.st_mode)) return eCantOpenFile;
  // Parsing fills a local copy without the lock and is swapped in only on success, so a malformed
  // file leaves the current mapping in place. The lock is declared after the local, so the old
  // mapping is freed after the lock is released.
  Mapping mapping = builtInMapping();
  if (!parseMapping(input, mapping)) return eCharacterMapping;
  MapperState& mapper = state();
  std::lock_guard<std::mutex> lock(mapper.mutex);
  mapper.mapping.swap(mapping);
  return eOk;
}

void OdCharMapper::reset() {
  MapperState& mapper = state();
  Mapping mapping = builtInMapping();
  std::lock_guard<std::mutex> lock(mapper.mutex);
  mapper.mapping.swap(mapping);
}

// Trimmed and upper-cased, so " ansi_1252 " finds ANSI_1252; codePage is left unchanged on
// eKeyNotFound.
OdResult OdCharMapper::codepageDescToId(const OdString& description, OdCodePageId& codePage) {
  const std::string key = upperAscii(trimmed(OdAnsiString(description).str()));
  MapperState& mapper = state();
  std::lock_guard<std::mutex> lock(mapper.mutex);
  const auto found = mapper.mapping.find(key);
  if (found == mapper.mapping.end()) return eKeyNotFound;
  codePage = found->second;
  return eOk;
}

// Reads only the constant kit-name table, so it needs no lock and ignores any mapping file.
OdResult OdCharMapper::codepageNameToId(const OdString& name, OdCodePageId& codePage) {
  return kitNameToId(trimmed(OdAnsiString(name).str()), codePage) ? eOk : eKeyNotFound;
}

OdResult OdCharMapper::unicodeToUtf8(const OdChar* text, int length, OdAnsiCharArray& out) {
  return appendUtf8(text, length, out);
}

OdResult OdCharMapper::unicodeToUtf8(const OdChar* text, int length, OdBinaryData& out) {
  return appendUtf8(text, length, out);
}

void odrxResetCharMapper() { OdCharMapper::reset(); }

// isUtf8 is cleared first, so it is true only for UTF8/UTF-8, which return an empty name; callers
// must check isUtf8 before using the name. The name is upper-cased but not trimmed, and unknown
// names give null.
const char* odIconvNameOfCodePage(std::string_view name, bool& isUtf8) {
  isUtf8 = false;
  const std::string key = upperAscii(std::string(name));
  if (key == "UTF8" || key == "UTF-8") {
    isUtf8 = true;
    return "";
  }
  struct Entry {
    const char* dwgName;
    const char* iconvName;
  };
  static const Entry kTable[] = {
      {"ANSI_874", "CP874"},   {"ANSI_932", "CP932"},   {"ANSI_936", "GBK"},
      {"ANSI_949", "CP949"},   {"ANSI_950", "BIG5"},    {"ANSI_1250", "CP1250"},
      {"ANSI_1251", "CP1251"}, {"ANSI_1252", "CP1252"}, {"ANSI_1253", "CP1253"},
      {"ANSI_1254", "CP1254"}, {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
      {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"}, {"ANSI_1361", "JOHAB"},
      {"DOS437", "CP437"},     {"DOS850", "CP850"},     {"DOS852", "CP852"},
      {"DOS855", "CP855"},     {"DOS857", "CP857"},     {"DOS860", "CP860"},
      {"DOS861", "CP861"},     {"DOS863", "CP863"},     {"DOS864", "CP864"},
      {"DOS865", "CP865"},     {"DOS869", "CP869"},     {"DOS932", "CP932"},
      {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"}, {"ISO8859-3", "ISO-8859-3"},
      {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"}, {"ISO8859-6", "ISO-8859-6"},
      {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"}, {"ISO8859-9", "ISO-8859-9"},
      {"BIG5", "BIG5"},        {"GB2312", "GB2312"},    {"KSC5601", "CP949"},
      {"JOHAB", "JOHAB"},      {"ASCII", "CP1252"},
  };
  for (const Entry& entry : kTable) {
    if (key == entry.dwgName) return entry.iconvName;
  }
  return nullptr;
}
