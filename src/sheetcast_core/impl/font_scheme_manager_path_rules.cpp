/*
 * Tests on wide text, where '/' and '\' both separate components, decide whether a font name from
 * a drawing may be joined to a search directory, and take its last component.
 */
#include "impl/font_scheme_manager_path_rules.h"

namespace sheetcast {
namespace impl {

bool HasParentDirectoryComponent(const OdString& name) {
  const std::wstring& text = name.str();
  std::size_t componentStart = 0;
  // Running to i == size also checks the last component, as in "a/..".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text[i] != L'/' && text[i] != L'\\') continue;
    // Only a whole component equal to ".." matches; "..." and "..a" do not.
    if (text.compare(componentStart, i - componentStart, L"..") == 0) return true;
    componentStart = i + 1;
  }
  return false;
}

bool IsAbsolutePath(const OdString& name) {
  return !name.isEmpty() && name.str().front() == L'/';
}

bool HasDrivePrefix(const OdString& name) {
  const std::wstring& text = name.str();
  if (text.size() < 2 || text[1] != L':') return false;
  const wchar_t letter = text[0];
  return (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z');
}

OdString BaseNameOf(const OdString& name) {
  const std::wstring& text = name.str();
  std::size_t start = HasDrivePrefix(name) ? 2 : 0;
  const std::size_t separator = text.find_last_of(L"/\\");
  // "C:x.shx" gives "x.shx", "C:\f\a.shx" gives "a.shx", and a trailing separator gives empty.
  if (separator != std::wstring::npos && separator + 1 > start) start = separator + 1;
  return OdString(text.substr(start));
}

}  // namespace impl
}  // namespace sheetcast
