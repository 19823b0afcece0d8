#pragma once
// An entity's hyperlink (its "PE_URL" extended data) and what a PDF link may do with it: open
// the address when its scheme is one a viewer hands to a browser or mail program safely, and
// otherwise nothing (the address is shown as the link's text, never launched).
#include <string>

#include "db_entity.h"

namespace pdf_export {

struct EntityHyperlink {  // UTF-8
  std::string address;
  std::string description;
  std::string location;  // a named place inside the target ("#" part)
};

// False when the entity has no hyperlink (or an empty address).
bool hyperlinkOf(const OdDbEntity& entity, EntityHyperlink& link);

// The URI a link action may open: the address with its location, non-ASCII bytes, spaces and
// other characters a URI cannot hold percent-encoded, when the scheme is http, https, ftp or
// mailto (compared ignoring case); empty for any other scheme, a relative or local address, or
// one with control characters.
std::string safeUri(const EntityHyperlink& link);

// What a viewer shows for the link: its description, else its address (with the location).
std::string linkText(const EntityHyperlink& link);

}  // namespace pdf_export
