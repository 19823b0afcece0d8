/*
 * Lists horizontal lines by start and finds the first one at or above a value fast. LinesByStart
 * pairs each line's ends with its list position and stable-sorts them by start. StartBands splits
 * the range of starts into count/4 + 1 equal bands and records where each begins, so LowerBound
 * looks up a band and searches only inside it. StartBands keeps a reference to its LinesByStart,
 * which must outlive it.
 */
#include "impl/ortho_lines_by_start.h"

#include <algorithm>
#include <cmath>

#include "utils/radix_sort.h"

namespace sheetcast {
namespace impl {

LinesByStart::LinesByStart(const OrthoLineList& lines) {
  m_lines.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    m_lines.push_back(LineStart{lines[k].minCoord, lines[k].maxCoord, k});
  }
  // Made in order of position, so a stable sort by start leaves equal starts by position.
  std::vector<LineStart> scratch;
  utils::StableSortByKey(m_lines, scratch, [](const LineStart& line) { return line.start; });
}

StartBands::StartBands(const LinesByStart& lines) : m_lines(lines) {
  const std::size_t count = lines.size();
  m_bands = count / 4 + 1;
  if (count > 0) {
    m_lowest = lines[0].start;
    const double range = lines[count - 1].start - m_lowest;
    // With all starts equal, the range is 0, so every value falls in band 0, which then holds
    // every line.
    m_bandsPerUnit = range > 0.0 && std::isfinite(range) ? static_cast<double>(m_bands) / range : 0.0;
  }
  // One more entry than bands ends the last band.
  m_bandStarts.assign(m_bands + 1, count);
  std::size_t band = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t lineBand = BandOf(lines[k].start);
    // Bands with no starts point to the next line that has one, and bands above the last line keep
    // count.
    for (; band <= lineBand; ++band) {
      m_bandStarts[band] = k;
    }
  }
}

std::size_t StartBands::LowerBound(double value) const {
  // For example, 8 lines with starts 0 to 10 give 3 bands at 0.3 per unit, so value 5 has offset
  // 1.5 and falls in band 1.
  const std::size_t band = BandOf(value);
  std::size_t low = m_bandStarts[band];
  std::size_t high = m_bandStarts[band + 1];
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (m_lines[middle].start < value) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::size_t StartBands::BandOf(double value) const {
  const double offset = (value - m_lowest) * m_bandsPerUnit;
  // Values below the lowest start, and NaN, fall in band 0.
  if (!(offset >= 0.0)) {
    return 0;
  }
  return offset >= static_cast<double>(m_bands - 1) ? m_bands - 1 : static_cast<std::size_t>(offset);
}

}  // namespace impl
}  // namespace sheetcast
