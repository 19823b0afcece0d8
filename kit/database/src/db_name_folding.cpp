/*
 * Folds names to lower case for comparison. ASCII letters are always folded by arithmetic. Other
 * characters are folded only through a C.UTF-8 ctype facet, which is looked up once and cached.
 * When that locale cannot be built, only ASCII is folded.
 */
#include "db_name_folding.h"

#include <locale>
#include <stdexcept>

namespace oddb {
namespace {

const std::ctype<wchar_t>* unicodeFolding() {
  static const std::ctype<wchar_t>* facet = []() -> const std::ctype<wchar_t>* {
    try {
      static const std::locale unicode("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(unicode);
    } catch (const std::runtime_error&) {
      return nullptr;  // no such locale here: ASCII folding
    }
  }();
  return facet;
}

}  // namespace

std::wstring foldName(const OdString& name) {
  std::wstring folded = name.str();
  const std::ctype<wchar_t>* facet = unicodeFolding();
  for (wchar_t& ch : folded) {
    if (ch >= L'A' && ch <= L'Z') {
      ch = static_cast<wchar_t>(ch - L'A' + L'a');
    } else if (ch >= 0x80 && facet) {
      ch = facet->tolower(ch);
    }
  }
  return folded;
}

}  // namespace oddb
