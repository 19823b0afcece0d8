/*
 * Turns a paged file's section map into the four sections that later stages read. It first copies
 * the version, code page and maintenance version from the file's metadata into `sections`. Each
 * section is then found by name, refused when encrypted, assembled page by page with the decoder
 * the factory makes for it, and handed to `sections`.
 */
#include "dwg_paged_container.h"

#include "dwg_containers.h"
#include "dwg_file_metadata.h"

namespace dwg {

namespace {

bool readSection(std::string_view file, const SectionMap& map, std::string_view name,
                 const PageDecoderFactory& decoderFor, FileSections& sections, std::string_view& out) {
  const SectionDescription* section = findSection(map, name);
  if (!section) return false;
  // The first six bytes of the file are its version text, the same bytes stored as `versionText`.
  if (section->encrypted) raiseEncryptedDrawing(file.substr(0, 6));
  SectionBytes bytes;
  // The assembled size is capped by a limit derived from the file's size, and
  // `sections.damagedPages` is handed to assembly along with the bytes.
  if (!assembleSection(*section, sectionSizeLimit(file.size()), decoderFor(*section), bytes, sections.damagedPages)) {
    return false;
  }
  // `out` views the bytes once they have been handed over to `sections`.
  out = sections.keep(std::move(bytes));
  return true;
}

}  // namespace

void refuseEncryptedFile(std::string_view file) {
  if (dataEncrypted(readFileMetadata(file))) raiseEncryptedDrawing(file.substr(0, 6));
}

bool readPagedSections(std::string_view file, const SectionMap& map, const PageDecoderFactory& decoderFor,
                       FileSections& sections) {
  const FileMetadata metadata = readFileMetadata(file);
  sections.version = versionOf(file);
  sections.versionText = std::string(file.substr(0, 6));
  sections.maintenanceVersion = metadata.maintenanceVersion;
  sections.codePage = metadata.codePage;
  sections.objectsAddressing = ObjectsAddressing::kSectionOffset;
  // The chain stops at the first section that fails, in this order, so the sections after it are
  // not assigned.
  return readSection(file, map, kHeaderSectionName, decoderFor, sections, sections.header) &&
         readSection(file, map, kClassesSectionName, decoderFor, sections, sections.classes) &&
         readSection(file, map, kObjectMapSectionName, decoderFor, sections, sections.objectMap) &&
         readSection(file, map, kObjectsSectionName, decoderFor, sections, sections.objects);
}

}  // namespace dwg
