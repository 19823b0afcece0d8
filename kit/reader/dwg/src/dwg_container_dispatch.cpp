/*
 * Maps each DWG version to the reader of its container layout and raises the kit's errors for
 * versions that are not read and for encrypted drawings. The raising functions build a message
 * from the file's version text, adding the release name when the version is known, and throw
 * OdError.
 */
#include <string>

#include "dwg_containers.h"
#include "od_error.h"

namespace dwg {

// R2010, R2013 and R2018 share the R2004 reader, and R2007 has its own. Any other value, kUnknown
// included, gives null.
ContainerReader containerReaderFor(Version version) {
  switch (version) {
    case Version::kR13:
    case Version::kR14:
    case Version::kR2000:
      return readR13Container;
    case Version::kR2004:
    case Version::kR2010:
    case Version::kR2013:
    case Version::kR2018:
      return readR2004Container;
    case Version::kR2007:
      return readR2007Container;
    default:
      return nullptr;
  }
}

namespace {

// Only printable ASCII of the six bytes goes into messages.
std::string printable(std::string_view versionText) {
  std::string text;
  // Keeps at most six bytes and turns each byte outside 0x20-0x7E into '?', so header bytes never
  // reach a message raw.
  for (char c : versionText.substr(0, 6)) text += (c >= 0x20 && c < 0x7F) ? c : '?';
  return text;
}

}  // namespace

void raiseVersionNotRead(std::string_view versionText, Version version) {
  std::string message = "DWG version " + printable(versionText);
  if (version != Version::kUnknown) message += std::string(" (") + releaseName(version) + ")";
  message += " is not read by the kit's DWG reader";
  throw OdError(eDwgNotSupported, OdString(message.c_str()));
}

void raiseEncryptedDrawing(std::string_view versionText) {
  const std::string message = "DWG drawing " + printable(versionText) + " is password-protected (encrypted)";
  throw OdError(eEncryptedDrawing, OdString(message.c_str()));
}

}  // namespace dwg
