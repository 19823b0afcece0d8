#pragma once
// An allocator for the large flat arrays of a search over millions of items. Where the first
// write to a page costs a kernel fault each, touching tens of megabytes of fresh memory in 4 KB
// pages costs more than the search itself; blocks of at least kLargeBlockBytes are therefore
// mapped on 2 MB boundaries and offered to the kernel as huge pages (a fault per 2 MB). Where
// huge pages are not available the blocks are ordinary pages and everything works the same.

#include <cstddef>
#include <new>

namespace sheetcast {
namespace utils {

// Blocks of at least this many bytes are mapped on their own; smaller ones come from the heap.
constexpr std::size_t kLargeBlockBytes = std::size_t(1) << 21;

// A block of bytes bytes (at least kLargeBlockBytes), aligned to 2 MB; throws std::bad_alloc
// when the memory cannot be had.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block of AllocateLargeBlock(bytes).
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

// A standard allocator that sends blocks of kLargeBlockBytes or more to AllocateLargeBlock.
template <typename T>
class LargeBlockAllocator {
 public:
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
      throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kLargeBlockBytes) {
      return static_cast<T*>(AllocateLargeBlock(bytes));
    }
    return static_cast<T*>(::operator new(bytes));
  }

  void deallocate(T* items, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kLargeBlockBytes) {
      FreeLargeBlock(items, bytes);
      return;
    }
    ::operator delete(items);
  }

  template <typename U>
  friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator<U>&) noexcept {
    return true;
  }
  template <typename U>
  friend bool operator!=(const LargeBlockAllocator&, const LargeBlockAllocator<U>&) noexcept {
    return false;
  }
};

}  // namespace utils
}  // namespace sheetcast
