/*
 * Reads an entity's "PE_URL" extended data into an address, a description and a location, and
 * turns them into the text a PDF link shows and the URI it may open. The URI is given only for
 * http, https, ftp or mailto addresses without control characters. It is percent-encoded byte by
 * byte and leaves existing "%" escapes as they are.
 */
#include "render/entity_hyperlink.h"

#include <cctype>

namespace pdf_export {
namespace {

std::string utf8(const OdString& text) { return odUtf8FromWide(text.c_str(), text.getLength()); }

const char* const kSafeSchemes[] = {"http", "https", "ftp", "mailto"};

std::string schemeOf(const std::string& address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return std::string();
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char ch = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(ch) && ch != '+' && ch != '-' && ch != '.') return std::string();
    scheme.push_back(static_cast<char>(std::tolower(ch)));
  }
  return scheme;
}

// Only ASCII control bytes count. UTF-8 bytes of 0x80 and above pass here and are percent-encoded
// later.
bool hasControlCharacter(const std::string& text) {
  for (char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// Characters a URI holds as they are (unreserved and reserved ones, and an existing "%").
bool keptInUri(unsigned char byte) {
  if (std::isalnum(byte)) return true;
  for (const char* kept = "-._~:/?#[]@!$&'()*+,;=%"; *kept; ++kept) {
    if (byte == static_cast<unsigned char>(*kept)) return true;
  }
  return false;
}

// Each byte is encoded on its own, so a space becomes %20 and the two UTF-8 bytes of "é" become
// %C3%A9. A "%" already present stays, so existing escapes are not doubled.
std::string percentEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (keptInUri(byte)) {
      encoded.push_back(ch);
      continue;
    }
    encoded.push_back('%');
    encoded.push_back(kHex[byte >> 4]);
    encoded.push_back(kHex[byte & 0x0F]);
  }
  return encoded;
}

std::string withLocation(const EntityHyperlink& link) {
  if (link.location.empty()) return link.address;
  return link.address + "#" + link.location;
}

}  // namespace

// The first string outside braces is the address. Inside one level of braces the first string is
// the description and the second the location; later or deeper strings are ignored. The link is
// reset first, so a failed read leaves it empty.
bool hyperlinkOf(const OdDbEntity& entity, EntityHyperlink& link) {
  // "PE_URL", the address, then "{" description, location "}".
  OdResBufPtr data = entity.xData(L"PE_URL");
  link = EntityHyperlink();
  int depth = 0;
  int textsInBraces = 0;
  for (const OdResBuf* item = data.get(); item; item = item->next().get()) {
    if (item->restype() == OdResBuf::kDxfXdControlString) {
      depth += item->getString() == OdString(L"{") ? 1 : -1;
      continue;
    }
    if (item->restype() != OdResBuf::kDxfXdAsciiString) continue;
    if (depth == 0 && link.address.empty()) link.address = utf8(item->getString());
    if (depth != 1) continue;
    if (textsInBraces == 0) link.description = utf8(item->getString());
    if (textsInBraces == 1) link.location = utf8(item->getString());
    ++textsInBraces;
  }
  return !link.address.empty();
}

// The scheme is read from the address alone. The whole target, location included, is checked for
// control bytes before anything is encoded.
std::string safeUri(const EntityHyperlink& link) {
  const std::string target = withLocation(link);
  if (hasControlCharacter(target)) return std::string();
  const std::string scheme = schemeOf(link.address);
  for (const char* safe : kSafeSchemes) {
    if (scheme == safe) return percentEncoded(target);
  }
  return std::string();
}

std::string linkText(const EntityHyperlink& link) {
  return link.description.empty() ? withLocation(link) : link.description;
}

}  // namespace pdf_export
