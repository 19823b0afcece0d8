#pragma once
// The bytes of a regular file: mapped read-only, or copied when the file is small.
#include <cstddef>
#include <string>
#include <string_view>

#include "od_string.h"

namespace dxf {

class FileBytes {
 public:
  enum class OpenResult { kOk, kNotFound, kCannotOpen };

  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  // Opens and maps `path` (UTF-8). kNotFound when it does not exist, kCannotOpen when it
  // exists but cannot be read (not a regular file, no permission, too large to map).
  OpenResult open(const std::string& path);

  // open() for a drawing the kit reads: raises OdError_FileNotFound (57) or
  // OdError_CantOpenFile as the readers promise.
  void openOrRaise(const OdString& path);

  std::string_view bytes() const { return m_bytes; }

  // Tells the system that the bytes before `offset` will not be read again, so their pages
  // may leave memory (keeps the resident size of a large read low).
  void releaseBefore(std::size_t offset);

 private:
  void close();

  std::string_view m_bytes;
  std::string m_copy;  // a small file's bytes
  void* m_mapping = nullptr;
  std::size_t m_mappingSize = 0;
  std::size_t m_released = 0;
};

}  // namespace dxf
