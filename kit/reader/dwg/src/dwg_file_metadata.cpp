/*
 * Reads three fields at fixed offsets in the first 0x80 bytes: the maintenance version byte at
 * 0x0B, a 16-bit code page at 0x13 and a 32-bit security word at 0x18.
 */
#include "dwg_file_metadata.h"

#include "dwg_byte_cursor.h"

namespace dwg {

namespace {

constexpr std::size_t kMaintenanceOffset = 0x0B;
constexpr std::size_t kCodePageOffset = 0x13;
constexpr std::size_t kSecurityOffset = 0x18;
constexpr std::size_t kMetadataSize = 0x80;

}  // namespace

FileMetadata readFileMetadata(std::string_view file) {
  FileMetadata metadata;
  // A file shorter than 0x80 bytes gets all fields left at zero.
  if (file.size() < kMetadataSize) return metadata;
  ByteCursor plain(reinterpret_cast<const std::uint8_t*>(file.data()), kMetadataSize);
  plain.skip(kMaintenanceOffset);
  metadata.maintenanceVersion = plain.byte();
  // Each skip is the gap between offsets minus the bytes just read; for example, 0x13 − 0x0B − 1
  // gives 7.
  plain.skip(kCodePageOffset - kMaintenanceOffset - 1);
  metadata.codePage = plain.u16();
  plain.skip(kSecurityOffset - kCodePageOffset - 2);
  metadata.securityFlags = plain.u32();
  return metadata;
}

}  // namespace dwg
