/*
 * Maps the six-byte magic at the start of a DWG file to a Version and a release name through one
 * table, and tests bytes for the general shape of a DWG header.
 */
#include "dwg_version.h"

#include <cstddef>

namespace dwg {

namespace {

struct VersionName {
  std::string_view magic;
  Version version;
  const char* release;
};

constexpr VersionName kVersions[] = {
    {"AC1012", Version::kR13, "R13"},     {"AC1014", Version::kR14, "R14"},
    {"AC1015", Version::kR2000, "R2000"}, {"AC1018", Version::kR2004, "R2004"},
    {"AC1021", Version::kR2007, "R2007"}, {"AC1024", Version::kR2010, "R2010"},
    {"AC1027", Version::kR2013, "R2013"}, {"AC1032", Version::kR2018, "R2018"},
};

}  // namespace

Version versionOf(std::string_view magic) {
  for (const VersionName& entry : kVersions) {
    // Only the first six bytes are compared; shorter input matches nothing and gives kUnknown.
    if (magic.substr(0, 6) == entry.magic) return entry.version;
  }
  return Version::kUnknown;
}

const char* releaseName(Version version) {
  for (const VersionName& entry : kVersions) {
    // kUnknown is not in the table, so it falls through to "unknown".
    if (entry.version == version) return entry.release;
  }
  return "unknown";
}

bool looksLikeDwg(std::string_view bytes) {
  // Accepts "AC" followed by four digits or dots: "AC1.50" passes, "AC1O12" fails.
  if (bytes.size() < 6 || bytes.substr(0, 2) != "AC") return false;
  for (std::size_t i = 2; i < 6; ++i) {
    const char c = bytes[i];
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  }
  return true;
}

}  // namespace dwg
