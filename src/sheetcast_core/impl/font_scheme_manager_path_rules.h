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

// True when name starts with a Windows drive ("C:"): it names a file on another system.
bool HasDrivePrefix(const OdString& name);

// True when name may be joined to a search directory: neither absolute, nor on a drive, nor
// holding "..".
inline bool MayJoinToSearchDirectory(const OdString& name) {
  return !IsAbsolutePath(name) && !HasDrivePrefix(name) && !HasParentDirectoryComponent(name);
}

// The last component of name ('/' and '\' both separate components; a drive prefix goes too).
OdString BaseNameOf(const OdString& name);

}  // namespace impl
}  // namespace sheetcast
