#pragma once
// Reading a large drawing grows the heap by hundreds of megabytes of small objects. Where page
// faults are costly (virtual machines), faulting that memory in 4 KB at a time dominates the
// read. While one is alive, the heap grows in large steps and the grown part is marked for
// transparent huge pages (one fault per 2 MB), which the system gives when it has them.
#include <cstddef>
#include <cstdint>

namespace dxf {

class HeapGrowthAdvice {
 public:
  // Does nothing when the read is expected to grow the heap by less than kMinimumGrowth.
  explicit HeapGrowthAdvice(std::size_t expectedGrowth);
  HeapGrowthAdvice(const HeapGrowthAdvice&) = delete;
  HeapGrowthAdvice& operator=(const HeapGrowthAdvice&) = delete;
  // Puts the heap's growth step back to the C library's default.
  ~HeapGrowthAdvice();

  // Marks what the heap grew by since the last call (cheap; call it often).
  void update();

  static constexpr std::size_t kMinimumGrowth = 32u << 20;

 private:
  bool m_active = false;
  std::uintptr_t m_advisedEnd = 0;
};

}  // namespace dxf
