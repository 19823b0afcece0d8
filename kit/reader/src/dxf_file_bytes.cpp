#include "dxf_file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "od_error.h"
#include "od_file_descriptor.h"

namespace dxf {

namespace {

// Files up to this size are copied into the heap instead of mapped: unmapping costs a TLB
// flush on every processor the reader ran on, which outweighs copying a small file. Larger
// copies lose: their fresh memory costs more to fault in than the mapping's shared pages.
constexpr std::size_t kCopiedFileLimit = 256 * 1024;
// Mappings up to this size are populated at once: one call instead of a fault per few pages.
// Larger files fault in as they are read, so the pages read already can be released.
constexpr std::size_t kPopulatedMappingLimit = 64 * 1024 * 1024;

// Reads up to `size` bytes of `fd` into `out`; false on a read error. A file that shrank meanwhile
// gives what it still holds.
bool readWhole(int fd, std::size_t size, std::string& out) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, &out[done], size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  out.resize(done);
  return true;
}

}  // namespace

FileBytes::~FileBytes() { close(); }

void FileBytes::close() {
  if (m_mapping) ::munmap(m_mapping, m_mappingSize);
  m_mapping = nullptr;
  m_mappingSize = 0;
  m_copy.clear();
  m_bytes = std::string_view();
  m_released = 0;
}

FileBytes::OpenResult FileBytes::open(const std::string& path) {
  close();
  // Non-blocking: opening a pipe must not wait for a writer (it is refused just after).
  const OdFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::kNotFound : OpenResult::kCannotOpen;
  struct stat info {};
  // Drawings are regular files; devices and pipes are refused (they could stream for ever).
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return OpenResult::kCannotOpen;
  if (info.st_size == 0) return OpenResult::kOk;
  if (static_cast<std::uint64_t>(info.st_size) > SIZE_MAX) return OpenResult::kCannotOpen;
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  if (size <= kCopiedFileLimit) {
    if (!readWhole(fd.get(), size, m_copy)) return OpenResult::kCannotOpen;
    m_bytes = m_copy;
    return OpenResult::kOk;
  }
  const int populate = size <= kPopulatedMappingLimit ? MAP_POPULATE : 0;
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd.get(), 0);
  if (mapping == MAP_FAILED) return OpenResult::kCannotOpen;  // no address space for it
  ::madvise(mapping, size, MADV_SEQUENTIAL);
  m_mapping = mapping;
  m_mappingSize = size;
  m_bytes = std::string_view(static_cast<const char*>(mapping), size);
  return OpenResult::kOk;
}

void FileBytes::releaseBefore(std::size_t offset) {
  if (!m_mapping) return;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = (offset < m_mappingSize ? offset : m_mappingSize) / page * page;
  if (end <= m_released) return;
  ::madvise(static_cast<char*>(m_mapping) + m_released, end - m_released, MADV_DONTNEED);
  m_released = end;
}

void FileBytes::openOrRaise(const OdString& path) {
  switch (open(OdAnsiString(path).str())) {
    case OpenResult::kNotFound:
      throw OdError_FileNotFound(path);
    case OpenResult::kCannotOpen:
      throw OdError_CantOpenFile(path);
    case OpenResult::kOk:
      break;
  }
}

}  // namespace dxf
