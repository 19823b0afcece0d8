#include "dxf_heap_advice.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace dxf {
namespace {

constexpr int kGrowthStep = 64 << 20;
constexpr int kDefaultTopPad = 128 * 1024;  // the C library's own default
constexpr std::uintptr_t kPage = 4096;

std::uintptr_t currentBreak() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

}  // namespace

HeapGrowthAdvice::HeapGrowthAdvice(std::size_t expectedGrowth) {
  if (expectedGrowth < kMinimumGrowth) return;
  if (mallopt(M_TOP_PAD, kGrowthStep) == 0) return;
  m_active = true;
  m_advisedEnd = (currentBreak() + kPage - 1) & ~(kPage - 1);
}

HeapGrowthAdvice::~HeapGrowthAdvice() {
  if (m_active) mallopt(M_TOP_PAD, kDefaultTopPad);
}

void HeapGrowthAdvice::update() {
  if (!m_active) return;
  const std::uintptr_t end = currentBreak() & ~(kPage - 1);
  if (end <= m_advisedEnd) return;
  // Advice only: when the system refuses it nothing changes but the speed.
  madvise(reinterpret_cast<void*>(m_advisedEnd), end - m_advisedEnd, MADV_HUGEPAGE);
  m_advisedEnd = end;
}

}  // namespace dxf
