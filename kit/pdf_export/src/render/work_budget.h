#pragma once
// The work one export may do, sized by what the drawing stores. Block references, arrays,
// viewports and hatch patterns multiply a few stored entities into any number of drawn ones; the
// budget keeps the pages' work (entity visits, array cells, pattern lines) and their content bytes
// within a constant plus a multiple of the stored drawing, so a small file never runs for
// minutes or writes gigabytes. Ordinary drawings stay far below both limits.
#include <cstdint>

namespace pdf_export {

// Visits allowed whatever the drawing, and per stored entity.
constexpr std::uint64_t kBaseVisits = 1000000;
constexpr std::uint64_t kVisitsPerStoredEntity = 256;
// Bytes of page content allowed whatever the drawing, and per stored unit (an entity, a vertex,
// a character of text).
constexpr std::uint64_t kBaseContentBytes = 32ull << 20;
constexpr std::uint64_t kContentBytesPerStoredUnit = 1024;

class WorkBudget {
 public:
  WorkBudget(std::uint64_t visits, std::uint64_t contentBytes) : m_visitLimit(visits), m_byteLimit(contentBytes) {}
  // The budget of a drawing that stores `entities` entities holding `units` units in all.
  static WorkBudget forDrawing(std::uint64_t entities, std::uint64_t units);

  // Takes `count` visits; false, taking none, when fewer are left (the budget is then spent).
  bool take(std::uint64_t count);
  // True when the visits are spent or the content (earlier pages plus pageBytes of the page
  // being drawn) has reached its limit; once true it stays true.
  bool spent(std::uint64_t pageBytes);
  // Adds a finished page's content bytes.
  void closePage(std::uint64_t pageBytes) { m_closedBytes += pageBytes; }
  bool isSpent() const { return m_spent; }

 private:
  std::uint64_t m_visitLimit;
  std::uint64_t m_byteLimit;
  std::uint64_t m_visits = 0;
  std::uint64_t m_closedBytes = 0;
  bool m_spent = false;
};

}  // namespace pdf_export
