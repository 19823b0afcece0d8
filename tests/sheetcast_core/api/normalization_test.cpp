/*
 * Pins the repair rules of ExportParams: NormalizeDpiValue alone, then NormalizeInvalidValues
 * field by field. Table cases name their field through a pointer to member, so one loop writes any
 * int or double field of a default-constructed ExportParams, normalizes it and reads the same
 * field back. Each case starts from fresh defaults, so only the one field differs. The last two
 * tests pin what normalization leaves untouched and that the defaults pass through it unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "sheetcast_core/export_params.h"

namespace {

using sheetcast::ExportParams;

// Non-finite inputs check that each double field treats NaN and both infinities as out of range.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NormalizationTest, DpiKeepsTheListedValuesAndMapsTheRestTo400) {
  for (int kept : {72, 150, 200, 300, 600, 1200}) EXPECT_EQ(ExportParams::NormalizeDpiValue(kept), kept);
  // Near misses such as 299 and 401, and the int extremes, all map to 400; nothing is rounded to
  // the nearest listed value.
  for (int other : {0, -300, 96, 299, 400, 401, 2400, INT_MIN, INT_MAX}) {
    EXPECT_EQ(ExportParams::NormalizeDpiValue(other), 400) << other;
  }
  // Each dpi field is normalized on its own: 96 and -1 become 400, while 1200 is kept.
  ExportParams params;
  params.m_geom_dpi = 96;
  params.m_color_dpi = 1200;
  params.m_bw_dpi = -1;
  params.NormalizeInvalidValues();
  EXPECT_EQ(params.m_geom_dpi, 400);
  EXPECT_EQ(params.m_color_dpi, 1200);
  EXPECT_EQ(params.m_bw_dpi, 400);
}

struct IntCase {
  // Pointer to the int member under test, so one loop can set and read any such field.
  int ExportParams::*field;
  int input;
  int expected;
};

TEST(NormalizationTest, IntegerFields) {
  // Background keeps 0 and 255 while -1, 256 and INT_MIN become 7; layout scope keeps -8, -1, 0
  // and 1000 while -9 and INT_MIN become -1; lineweight style mode keeps 0 and 2 while -1 and 3
  // become 1; a margin of -1 becomes 0.
  const IntCase cases[] = {
      {&ExportParams::m_background, 0, 0},
      {&ExportParams::m_background, 255, 255},
      {&ExportParams::m_background, -1, 7},
      {&ExportParams::m_background, 256, 7},
      {&ExportParams::m_background, INT_MIN, 7},
      {&ExportParams::m_layout_scope, -8, -8},
      {&ExportParams::m_layout_scope, -1, -1},
      {&ExportParams::m_layout_scope, 0, 0},
      {&ExportParams::m_layout_scope, 1000, 1000},
      {&ExportParams::m_layout_scope, -9, -1},
      {&ExportParams::m_layout_scope, INT_MIN, -1},
      {&ExportParams::m_lineweight_style_mode, 0, 0},
      {&ExportParams::m_lineweight_style_mode, 2, 2},
      {&ExportParams::m_lineweight_style_mode, -1, 1},
      {&ExportParams::m_lineweight_style_mode, 3, 1},
      {&ExportParams::m_margin, -1, 0},
      {&ExportParams::m_margin, 0, 0},
      {&ExportParams::m_margin, 25, 25},
  };
  for (const IntCase& c : cases) {
    ExportParams params;
    // Writes through the member pointer into a fresh object, so earlier cases cannot carry over.
    params.*c.field = c.input;
    params.NormalizeInvalidValues();
    EXPECT_EQ(params.*c.field, c.expected) << "input " << c.input;
  }
}

struct DoubleCase {
  const char* name;
  double ExportParams::*field;
  double input;
  double expected;
};

TEST(NormalizationTest, FloatingPointFieldsIncludingNonFiniteValues) {
  // Scale: -0.5 and -inf become 0.1, while 0, -0.0, NaN and +inf become 0.99, so -0.0 is treated
  // as zero rather than as negative; 1e-12 and 2.5 stay. Lineweight scale: 0, -2 and the
  // non-finite inputs become 1.0. Max paper area and min rect size: the negative and non-finite
  // inputs become 0. Paper width and height fall back to 420 and 297, yet 1e-9 stays.
  const DoubleCase cases[] = {
      {"scale", &ExportParams::m_scale, -0.5, 0.1},
      {"scale", &ExportParams::m_scale, 0.0, 0.99},
      {"scale", &ExportParams::m_scale, -0.0, 0.99},
      {"scale", &ExportParams::m_scale, kNaN, 0.99},
      {"scale", &ExportParams::m_scale, kInf, 0.99},
      {"scale", &ExportParams::m_scale, -kInf, 0.1},
      {"scale", &ExportParams::m_scale, 1e-12, 1e-12},
      {"scale", &ExportParams::m_scale, 2.5, 2.5},
      {"lineweight scale", &ExportParams::m_lineweight_scale, 0.0, 1.0},
      {"lineweight scale", &ExportParams::m_lineweight_scale, -2.0, 1.0},
      {"lineweight scale", &ExportParams::m_lineweight_scale, 0.5, 0.5},
      {"lineweight scale", &ExportParams::m_lineweight_scale, kNaN, 1.0},
      {"lineweight scale", &ExportParams::m_lineweight_scale, kInf, 1.0},
      {"lineweight scale", &ExportParams::m_lineweight_scale, -kInf, 1.0},
      {"max paper area", &ExportParams::m_max_paper_area, -1.0, 0.0},
      {"max paper area", &ExportParams::m_max_paper_area, 5e5, 5e5},
      {"max paper area", &ExportParams::m_max_paper_area, kNaN, 0.0},
      {"max paper area", &ExportParams::m_max_paper_area, kInf, 0.0},
      {"min rect size", &ExportParams::m_min_export_rect_size, -3.0, 0.0},
      {"min rect size", &ExportParams::m_min_export_rect_size, 12.0, 12.0},
      {"min rect size", &ExportParams::m_min_export_rect_size, kNaN, 0.0},
      {"min rect size", &ExportParams::m_min_export_rect_size, -kInf, 0.0},
      {"paper width", &ExportParams::m_paper_width, 0.0, 420.0},
      {"paper width", &ExportParams::m_paper_width, 1e-9, 1e-9},
      {"paper width", &ExportParams::m_paper_width, kNaN, 420.0},
      {"paper width", &ExportParams::m_paper_width, kInf, 420.0},
      {"paper height", &ExportParams::m_paper_height, -1.0, 297.0},
      {"paper height", &ExportParams::m_paper_height, 210.0, 210.0},
      {"paper height", &ExportParams::m_paper_height, -kInf, 297.0},
  };
  for (const DoubleCase& c : cases) {
    ExportParams params;
    params.*c.field = c.input;
    params.NormalizeInvalidValues();
    EXPECT_EQ(params.*c.field, c.expected) << c.name << " " << c.input;
  }
}

TEST(NormalizationTest, TextsFlagsEnumerationsAndSwitchesStay) {
  ExportParams params;
  // Flags with every bit set and enumeration values outside their lists are left as given.
  params.m_export_flags = static_cast<ExportParams::PDFExportFlags>(0xFFFFFFFFu);
  params.m_color_policy = static_cast<ExportParams::ColorPolicy>(42);
  params.m_solid_hatches_type = static_cast<ExportParams::ExportHatchesType>(9);
  params.m_title = L"T";
  params.m_frame_block_config_path = L"/x.xml";
  params.m_treat_inches_as_mm = true;
  params.m_enable_log_output = true;
  params.NormalizeInvalidValues();
  EXPECT_EQ(params.m_export_flags, 0xFFFFFFFFu);
  EXPECT_EQ(params.m_color_policy, 42u);
  EXPECT_EQ(params.m_solid_hatches_type, 9u);
  EXPECT_EQ(params.m_title, L"T");
  EXPECT_EQ(params.m_frame_block_config_path, L"/x.xml");
  EXPECT_TRUE(params.m_treat_inches_as_mm);
  EXPECT_TRUE(params.m_enable_log_output);
}

TEST(NormalizationTest, DefaultsAreAlreadyNormal) {
  ExportParams params;
  EXPECT_EQ(params.m_export_flags, ExportParams::kDefault);
  // The numeric value of kDefault is pinned, so a change to the default flags shows here.
  EXPECT_EQ(static_cast<unsigned>(ExportParams::kDefault), 2822u);
  EXPECT_EQ(params.m_scale, 1.0);
  EXPECT_EQ(params.m_lineweight_scale, 1.0);
  EXPECT_EQ(params.m_paper_width, 420.0);
  EXPECT_EQ(params.m_paper_height, 297.0);
  EXPECT_EQ(params.m_progress_meter_callback, nullptr);
  EXPECT_FALSE(params.m_enable_log_output);
  // Normalizing a copy of the defaults must change none of the ranged fields.
  ExportParams normalized = params;
  normalized.NormalizeInvalidValues();
  EXPECT_EQ(normalized.m_geom_dpi, params.m_geom_dpi);
  EXPECT_EQ(normalized.m_color_dpi, params.m_color_dpi);
  EXPECT_EQ(normalized.m_bw_dpi, params.m_bw_dpi);
  EXPECT_EQ(normalized.m_background, params.m_background);
  EXPECT_EQ(normalized.m_layout_scope, params.m_layout_scope);
  EXPECT_EQ(normalized.m_lineweight_style_mode, params.m_lineweight_style_mode);
}

}  // namespace
