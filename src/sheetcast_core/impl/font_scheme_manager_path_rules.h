#pragma once
// Which file names taken from a drawing may be joined to a search directory.
#include "od_string.h"

namespace sheetcast {
namespace impl {

// True when one of name's components ('/' and '\' both separate them) is "..": joined to a
// directory, such a name could reach outside it.
bool HasParentDirectoryComponent(const OdString& name);

// True when name is absolute on this system (starts with '/'): it names one file, wherever the
// search would look.
bool IsAbsolutePath(const OdString& name);

// True when name may be joined to a search directory: neither absolute nor holding "..".
inline bool MayJoinToSearchDirectory(const OdString& name) {
  return !IsAbsolutePath(name) && !HasParentDirectoryComponent(name);
}

}  // namespace impl
}  // namespace sheetcast
