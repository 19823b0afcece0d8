/*
 * Reads the file whole within the size limit, parses it with tinyxml2, and decodes the Name of
 * each TitleBlock child of the root from UTF-8.
 */
#include "impl/frame_block_config.h"

#include <tinyxml2.h>

#include "od_string.h"
#include "utils/file_utils.h"
#include "utils/string_utils.h"

std::vector<std::wstring> readCADBlockConfig(const std::wstring& configPath) {
  std::vector<std::wstring> names;
  std::string bytes;
  if (!FileUtils::ReadRegularFile(OdString(configPath), kFrameBlockConfigMaxBytes, bytes)) {
    return names;
  }

  // The first argument turns on entity processing, so "&amp;" in a name becomes "&".
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  // The explicit length means the buffer needs no terminating null.
  if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) return names;
  const tinyxml2::XMLElement* root = document.RootElement();
  if (root == nullptr) return names;

  for (const tinyxml2::XMLElement* element = root->FirstChildElement("TitleBlock");
       element != nullptr; element = element->NextSiblingElement("TitleBlock")) {
    const char* value = element->Attribute("Name");
    if (value == nullptr || *value == '\0') continue;
    std::wstring name;
    // A name that is not valid UTF-8 is skipped; later elements are still read.
    if (sheetcast::StringUtils::DecodeUtf8(value, name)) names.push_back(name);
  }
  return names;
}
