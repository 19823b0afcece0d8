#pragma once
// The plain fields at the start of R2004 and later files, before their coded headers.
#include <cstdint>
#include <string_view>

namespace dwg {

struct FileMetadata {
  std::uint8_t maintenanceVersion = 0;
  std::uint16_t codePage = 0;
  std::uint32_t securityFlags = 0;  // bit 0: data sections encrypted
};

// Reads the fields from the first 0x80 bytes of `file` (zeros for a shorter file).
FileMetadata readFileMetadata(std::string_view file);

// Whether the drawing's data sections are encrypted (password-protected).
inline bool dataEncrypted(const FileMetadata& metadata) { return (metadata.securityFlags & 0x1) != 0; }

}  // namespace dwg
