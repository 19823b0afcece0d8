#include "utils/large_block_allocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace sheetcast {
namespace utils {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

std::size_t RoundUpToHugePages(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  const std::size_t length = RoundUpToHugePages(bytes);
  if (length < bytes || length + kHugePageBytes < length) {
    throw std::bad_alloc();
  }
  // A huge page must lie on a 2 MB boundary: map 2 MB more than needed and hand back both ends.
  const std::size_t mappedLength = length + kHugePageBytes;
  void* mapped = mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~static_cast<std::uintptr_t>(kHugePageBytes - 1);
  const std::size_t head = aligned - start;
  if (head > 0) {
    munmap(mapped, head);
  }
  // head < 2 MB, so a tail is always left over.
  munmap(reinterpret_cast<void*>(aligned + length), kHugePageBytes - head);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(block, length, MADV_HUGEPAGE);  // only advice: refused where huge pages are off
#endif
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  munmap(block, RoundUpToHugePages(bytes));
}

}  // namespace utils
}  // namespace sheetcast
