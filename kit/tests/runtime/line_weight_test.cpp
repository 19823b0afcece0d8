// Snapping to the standard lineweights.
#include <gtest/gtest.h>

#include "od_db_enums.h"

namespace {

// The nearest standard weight is chosen, and a tie goes to the heavier one. 7 sits between 5 and 9
// and gives 9; 179 is 21 from both 158 and 200 and gives 200. Values above 211 clamp to 211. -1,
// -2 and -3 keep their meanings, and other negatives such as -4 give weight 0.
TEST(LineWeight, SnapsToTheNearestStandardWeight) {
  struct Case {
    int input;
    OdDb::LineWeight expected;
  };
  const Case cases[] = {
      {0, OdDb::kLnWt000},    {1, OdDb::kLnWt000},    {2, OdDb::kLnWt000},    {3, OdDb::kLnWt005},
      {5, OdDb::kLnWt005},    {7, OdDb::kLnWt009} /* tie 5|9 goes up */,      {8, OdDb::kLnWt009},
      {24, OdDb::kLnWt025},   {25, OdDb::kLnWt025},   {27, OdDb::kLnWt025},   {28, OdDb::kLnWt030},
      {51, OdDb::kLnWt050},   {52, OdDb::kLnWt053},   {103, OdDb::kLnWt106} /* tie 100|106 */,
      {102, OdDb::kLnWt100},  {179, OdDb::kLnWt200} /* tie 158|200 */,      {178, OdDb::kLnWt158},
      {211, OdDb::kLnWt211},  {212, OdDb::kLnWt211},  {100000, OdDb::kLnWt211}, {-4, OdDb::kLnWt000},
      {-1, OdDb::kLnWtByLayer}, {-2, OdDb::kLnWtByBlock}, {-3, OdDb::kLnWtByLwDefault},
  };
  for (const Case& c : cases) EXPECT_EQ(OdDb::getNearestLineWeight(c.input), c.expected) << c.input;
}

TEST(LineWeight, StandardWeightsMapToThemselves) {
  // The enum is compared with plain ints, so each standard enumerator must carry its own weight as
  // its value.
  for (int weight : {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211}) {
    EXPECT_EQ(OdDb::getNearestLineWeight(weight), weight);
  }
}

}  // namespace
