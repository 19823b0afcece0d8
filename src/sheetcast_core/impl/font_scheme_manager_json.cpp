#include "impl/font_scheme_manager_json.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "utils/string_utils.h"

namespace sheetcast {
namespace impl {
namespace {

using Json = nlohmann::json;

// A member of the wrong type ends the load; the caller turns this into false.
class FontMappingFormatError : public std::exception {
 public:
  const char* what() const noexcept override { return "font mapping: member of the wrong type"; }
};

std::string RequireString(const Json& value) {
  if (!value.is_string()) throw FontMappingFormatError();
  return value.get<std::string>();
}

// "targets" may be an array, a single string (one target), null (none) or an object (its values in
// key order): iterating a JSON value visits exactly these elements. Numbers and booleans fail.
std::vector<std::string> ReadTargets(const Json& targets) {
  if (targets.is_number() || targets.is_boolean()) throw FontMappingFormatError();
  std::vector<std::string> result;
  for (const Json& target : targets) result.push_back(RequireString(target));
  return result;
}

void ReadMappings(const Json& elements, FontMappingTable& mappings) {
  for (const Json& element : elements) {
    // Elements that are not a complete mapping are skipped, not errors.
    if (!element.is_object() || !element.contains("source") || !element.contains("targets")) {
      continue;
    }
    std::string source = StringUtils::ToLowerAscii(RequireString(element.at("source")));
    std::vector<std::string> targets = ReadTargets(element.at("targets"));
    mappings[std::move(source)] = std::move(targets);
  }
}

std::string OptionalString(const Json& element, const char* key) {
  auto member = element.find(key);
  if (member == element.end()) return std::string();
  return RequireString(*member);
}

void ReadFallbacks(const Json& elements, FontFallbackTable& fallbacks) {
  for (const Json& element : elements) {
    if (!element.is_object()) throw FontMappingFormatError();
    FontFallbackEntry entry;
    entry.region = ParseRegionCode(OptionalString(element, "region"));
    entry.shx_fallback = OptionalString(element, "shx_fallback");
    entry.bigfont_fallback = OptionalString(element, "bigfont_fallback");
    entry.truetype_fallback = OptionalString(element, "truetype_fallback");
    fallbacks[entry.region] = std::move(entry);
  }
}

bool IsArrayMember(const Json& object, const char* key) {
  auto member = object.find(key);
  return member != object.end() && member->is_array();
}

}  // namespace

RegionCode ParseRegionCode(const std::string& text) {
  const std::string region = StringUtils::ToLowerAscii(text);
  if (region == "tw") return RegionCode::TW;
  if (region == "jp") return RegionCode::JP;
  if (region == "kr") return RegionCode::KR;
  return RegionCode::CN;
}

bool ReadFontMappingJson(std::istream& input, FontMappingTable& mappings,
                         FontFallbackTable& fallbacks) {
  try {
    Json document;
    input >> document;  // first value only, comments are syntax errors

    mappings.clear();
    fallbacks.clear();
    if (!document.is_object()) return true;
    if (IsArrayMember(document, "font_mappings")) ReadMappings(document.at("font_mappings"), mappings);
    if (IsArrayMember(document, "font_fallbacks")) {
      ReadFallbacks(document.at("font_fallbacks"), fallbacks);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace impl
}  // namespace sheetcast
