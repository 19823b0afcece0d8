/*
 * Snaps an arbitrary line weight to the nearest value in the standard table, and passes the
 * by-layer, by-block and default pseudo-weights through unchanged.
 */
#include <iterator>

#include "od_db_enums.h"

namespace OdDb {

LineWeight getNearestLineWeight(int weight) {
  static const LineWeight kStandard[] = {
      kLnWt000, kLnWt005, kLnWt009, kLnWt013, kLnWt015, kLnWt018, kLnWt020, kLnWt025,
      kLnWt030, kLnWt035, kLnWt040, kLnWt050, kLnWt053, kLnWt060, kLnWt070, kLnWt080,
      kLnWt090, kLnWt100, kLnWt106, kLnWt120, kLnWt140, kLnWt158, kLnWt200, kLnWt211};
  if (weight == kLnWtByLayer || weight == kLnWtByBlock || weight == kLnWtByLwDefault) {
    return static_cast<LineWeight>(weight);
  }
  if (weight <= 0) return kLnWt000;
  if (weight >= kLnWt211) return kLnWt211;
  // Relies on kStandard being in ascending order. The first entry not below weight bounds it from
  // above, and the entry before it bounds it from below. The clamps above mean the loop always
  // returns.
  for (std::size_t i = 1; i < std::size(kStandard); ++i) {
    if (weight > kStandard[i]) continue;
    const int below = weight - kStandard[i - 1];
    const int above = kStandard[i] - weight;
    return below < above ? kStandard[i - 1] : kStandard[i];  // a tie goes up
  }
  return kLnWt211;
}

}  // namespace OdDb
