#include "impl/ortho_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "impl/tolerant_sort.h"
#include "utils/radix_sort.h"

namespace sheetcast {
namespace impl {

namespace {

const double kRowTolerance = 0.01;

bool ExactlyLess(const OrthoLine& a, const OrthoLine& b) {
  if (a.commonCoord != b.commonCoord) {
    return a.commonCoord < b.commonCoord;
  }
  return a.minCoord < b.minCoord || (a.minCoord == b.minCoord && a.maxCoord < b.maxCoord);
}

bool SameLine(const OrthoLine& a, const OrthoLine& b) {
  return a.commonCoord == b.commonCoord && a.minCoord == b.minCoord && a.maxCoord == b.maxCoord;
}

// Strict weak orders, handed to the standard sorts as lambdas so that they are inlined.
const auto kExactlyLess = [](const OrthoLine& a, const OrthoLine& b) { return ExactlyLess(a, b); };

// Joins line into the last of the merged lines lines[0, merged) when it continues it, else
// makes it the next merged line.
void MergeInto(OrthoLineList& lines, std::size_t& merged, const OrthoLine& line) {
  if (merged > 0) {
    OrthoLine& last = lines[merged - 1];
    const double paraTol = std::max((last.maxCoord - last.minCoord) * 0.01, 5.0);
    if (std::fabs(last.commonCoord - line.commonCoord) <= kRowTolerance &&
        line.minCoord <= last.maxCoord + paraTol) {
      last.maxCoord = std::max(last.maxCoord, line.maxCoord);
      return;
    }
  }
  lines[merged++] = line;
}

// Sorts lines exactly: by common coordinate in linear time, then the lines of one common
// coordinate, mostly few, by their ends.
void SortExactly(OrthoLineList& lines, std::vector<OrthoLine>& scratch) {
  utils::StableSortByKey(lines, scratch, [](const OrthoLine& line) { return line.commonCoord; });
  std::size_t start = 0;
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    if (k < lines.size() && lines[k].commonCoord == lines[start].commonCoord) {
      continue;
    }
    if (k - start > 1) {
      std::sort(lines.begin() + start, lines.begin() + k, kExactlyLess);
    }
    start = k;
  }
}

}  // namespace

void ClassifySegment(const OdGePoint2d& s, const OdGePoint2d& e, double minSize, OrthoLineSet& lines) {
  const double dx = e.x - s.x;
  const double dy = e.y - s.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(len) || len < minSize) {
    return;
  }
  const double tol = std::max(len * 0.001, 1e-6);
  if (std::fabs(dy) < tol) {
    lines.hLines.push_back(OrthoLine{s.y * 0.5 + e.y * 0.5, std::min(s.x, e.x), std::max(s.x, e.x)});
  } else if (std::fabs(dx) < tol) {
    lines.vLines.push_back(OrthoLine{s.x * 0.5 + e.x * 0.5, std::min(s.y, e.y), std::max(s.y, e.y)});
  }
}

bool OrthoLineLess(const OrthoLine& a, const OrthoLine& b) {
  if (std::fabs(a.commonCoord - b.commonCoord) > kRowTolerance) {
    return a.commonCoord < b.commonCoord;
  }
  return a.minCoord < b.minCoord;
}

void DropRepeatedLines(OrthoLineList& lines, std::vector<OrthoLine>& scratch) {
  SortExactly(lines, scratch);
  lines.erase(std::unique(lines.begin(), lines.end(), SameLine), lines.end());
}

// Lines whose common coordinates differ by more than the row tolerance are ordered by it, so in
// the exact order only runs of lines chained within the tolerance need the tolerant order; each
// run is sorted on its own (a copy, as the merged lines are written over the list) and merged
// on, the lines between runs are merged as they stand.
void MergeLines(OrthoLineList& lines) {
  std::vector<OrthoLine> run;
  std::vector<OrthoLine> scratch;
  std::size_t merged = 0;
  std::size_t start = 0;
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    if (k < lines.size() && lines[k].commonCoord - lines[k - 1].commonCoord <= kRowTolerance) {
      continue;
    }
    if (k - start == 1) {
      MergeInto(lines, merged, OrthoLine(lines[start]));
    } else {
      run.assign(lines.begin() + start, lines.begin() + k);
      SortWithTolerantOrder(run, OrthoLineLess, scratch);
      for (const OrthoLine& line : run) {
        MergeInto(lines, merged, line);
      }
    }
    start = k;
  }
  lines.resize(merged);
}

OrthoLineIndex::OrthoLineIndex(OrthoLineList lines) : m_lines(std::move(lines)) {
  if (!std::is_sorted(m_lines.begin(), m_lines.end(), kExactlyLess)) {
    std::vector<OrthoLine> scratch;
    SortExactly(m_lines, scratch);
  }
  m_blockLongest.assign((m_lines.size() + kBlockSize - 1) / kBlockSize, -std::numeric_limits<double>::infinity());
  for (std::size_t k = 0; k < m_lines.size(); ++k) {
    double& longest = m_blockLongest[k / kBlockSize];
    longest = std::max(longest, m_lines[k].maxCoord - m_lines[k].minCoord);
  }
}

std::size_t OrthoLineIndex::LowerBound(double value) const {
  const auto found = std::lower_bound(m_lines.begin(), m_lines.end(), value,
                                      [](const OrthoLine& line, double v) { return line.commonCoord < v; });
  return static_cast<std::size_t>(found - m_lines.begin());
}

}  // namespace impl
}  // namespace sheetcast
