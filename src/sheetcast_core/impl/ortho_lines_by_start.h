#pragma once
// Horizontal lines ordered by where they start, for finding the lines that start close to a
// given one.

#include <cstddef>
#include <vector>

#include "impl/ortho_lines.h"

namespace sheetcast {
namespace impl {

// Where a line starts and ends, with its position in the list it came from.
struct LineStart {
  double start;  // minCoord
  double end;    // maxCoord
  std::size_t index;
};

// The lines by increasing start (minCoord), then position, each with its ends at hand.
class LinesByStart {
 public:
  explicit LinesByStart(const OrthoLineList& lines);

  std::size_t size() const { return m_lines.size(); }
  const LineStart& operator[](std::size_t position) const { return m_lines[position]; }

 private:
  // From the heap, not in huge pages: made after the drawing has been read, a list this size is
  // mostly served from memory the heap already holds, which costs no page faults at all, where
  // fresh huge pages must still be cleared.
  std::vector<LineStart> m_lines;
};

// A coarse table over LinesByStart of where each band of starts begins, so that finding the
// first line of a start window takes a look-up and a short search instead of a search over all
// lines. Starts must be finite.
class StartBands {
 public:
  explicit StartBands(const LinesByStart& lines);

  // The first position of lines whose start is at least value.
  std::size_t LowerBound(double value) const;

 private:
  // A band number that never decreases as value grows, so every start of a lower band lies
  // below value and every start of a higher band above it.
  std::size_t BandOf(double value) const;

  const LinesByStart& m_lines;
  std::vector<std::size_t> m_bandStarts;  // the first position of each band or a higher one
  std::size_t m_bands = 1;
  double m_lowest = 0.0;
  double m_bandsPerUnit = 0.0;
};

}  // namespace impl
}  // namespace sheetcast
