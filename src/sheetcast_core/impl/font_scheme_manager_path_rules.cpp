#include "impl/font_scheme_manager_path_rules.h"

namespace sheetcast {
namespace impl {

bool HasParentDirectoryComponent(const OdString& name) {
  const std::wstring& text = name.str();
  std::size_t componentStart = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text[i] != L'/' && text[i] != L'\\') continue;
    if (text.compare(componentStart, i - componentStart, L"..") == 0) return true;
    componentStart = i + 1;
  }
  return false;
}

bool IsAbsolutePath(const OdString& name) {
  return !name.isEmpty() && name.str().front() == L'/';
}

}  // namespace impl
}  // namespace sheetcast
