/*
 * Sizes one export's limits from the stored drawing and enforces them. take() charges entity
 * visits against the visit limit. spent() checks the bytes of closed pages plus the current page
 * against the byte limit. Either check latches m_spent, and every later check then fails.
 */
#include "render/work_budget.h"

#include <limits>

namespace pdf_export {
namespace {

constexpr std::uint64_t kMaximum = std::numeric_limits<std::uint64_t>::max();

std::uint64_t scaledAdd(std::uint64_t base, std::uint64_t count, std::uint64_t factor) {
  // Saturates instead of wrapping: with base 1000000 and factor 256, any count above (2^64 - 1 -
  // 1000000) / 256 yields the maximum as the limit. The factor must be nonzero.
  if (count > (kMaximum - base) / factor) return kMaximum;
  return base + count * factor;
}

}  // namespace

WorkBudget WorkBudget::forDrawing(std::uint64_t entities, std::uint64_t units) {
  return WorkBudget(scaledAdd(kBaseVisits, entities, kVisitsPerStoredEntity),
                    scaledAdd(kBaseContentBytes, units, kContentBytesPerStoredUnit));
}

bool WorkBudget::take(std::uint64_t count) {
  // m_visits never exceeds m_visitLimit, so the subtraction cannot wrap, and a failed take adds
  // nothing.
  if (m_spent || count > m_visitLimit - m_visits) {
    m_spent = true;
    return false;
  }
  m_visits += count;
  return true;
}

bool WorkBudget::spent(std::uint64_t pageBytes) {
  // The pageBytes >= limit test comes first so that limit - pageBytes cannot wrap.
  if (!m_spent && (pageBytes >= m_byteLimit || m_closedBytes >= m_byteLimit - pageBytes)) m_spent = true;
  return m_spent;
}

}  // namespace pdf_export
