#pragma once
// Case folding of record names and dictionary keys. It does not follow the process locale (which
// a host may change between building a table and looking a name up): it folds with the C.UTF-8
// rules when the system has them, else ASCII letters only.
#include <string>

#include "od_string.h"

namespace oddb {

std::wstring foldName(const OdString& name);

}  // namespace oddb
