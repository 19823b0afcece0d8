#pragma once
// A buffer for decompressed sections whose growth leaves the new bytes uninitialised: every byte
// of a section is written by its page or zeroed as a gap, so clearing it first only costs time.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dwg {

template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
 public:
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

  // Value-initialisation (the zeroing resize() asks for) becomes default-initialisation.
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
  }
};

using SectionBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

}  // namespace dwg
