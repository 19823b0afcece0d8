// The reader's view of every fixture (through the inspector's summary) matches what ezdxf
// reported for the same file when the generator wrote it: layouts in tab order with their plot
// settings, header variables and entity counts per block record.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "drawing_summary.h"
#include "reader_test_support.h"

namespace {

using nlohmann::json;

// Compares the values ezdxf gave (expected) with ours; keys ezdxf did not report are ignored,
// keys it reported must be there.
void expectMatches(const json& expected, const json& actual, const std::string& where) {
  if (expected.is_object()) {
    ASSERT_TRUE(actual.is_object()) << where;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      ASSERT_TRUE(actual.contains(it.key())) << where << "/" << it.key();
      expectMatches(it.value(), actual.at(it.key()), where + "/" + it.key());
    }
    return;
  }
  if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array()) << where;
    ASSERT_EQ(expected.size(), actual.size()) << where << "\nexpected " << expected.dump() << "\nactual " << actual.dump();
    for (std::size_t i = 0; i < expected.size(); ++i) expectMatches(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
    return;
  }
  if (expected.is_number()) {
    ASSERT_TRUE(actual.is_number()) << where << " is " << actual.dump();
    const double a = expected.get<double>(), b = actual.get<double>();
    EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(1.0, std::fabs(a))) << where;
    return;
  }
  EXPECT_EQ(expected, actual) << where;
}

json loadSummary(const std::string& dxfName) {
  std::string path = reader_test::fixturePath(dxfName);
  path.replace(path.size() - 4, 4, ".json");
  std::ifstream in(path);
  return json::parse(in);
}

class FixtureSummary : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureSummary, MatchesWhatEzdxfReported) {
  const json expected = loadSummary(GetParam());
  OdDbDatabasePtr database = reader_test::readFixture(GetParam());
  ASSERT_FALSE(database.isNull());
  const json actual = summarizeDrawing(*database);
  expectMatches(expected.at("dxfversion"), actual.at("dxfversion"), "dxfversion");
  expectMatches(expected.at("header"), actual.at("header"), "header");
  expectMatches(expected.at("layouts"), actual.at("layouts"), "layouts");
  // Every block record, no more and no fewer, with the same counts per type.
  EXPECT_EQ(expected.at("block_entity_counts"), actual.at("block_entity_counts"));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FixtureSummary,
    ::testing::Values("layouts_r12.dxf", "layouts_r12_binary.dxf", "layouts_r2000.dxf", "layouts_r2000_binary.dxf",
                      "layouts_r2010.dxf", "layouts_r2010_binary.dxf", "layouts_r2018.dxf", "layouts_r2018_binary.dxf"),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(0, info.param.size() - 4); });

INSTANTIATE_TEST_SUITE_P(
    Drawings, FixtureSummary,
    ::testing::Values("model_basic.dxf", "colors_lineweights.dxf", "text_styles.dxf", "codepage_936.dxf",
                      "blocks_nested.dxf", "frames_model.dxf", "inch_units.dxf", "limits_check.dxf",
                      "complex_entities.dxf", "frames_six_polylines.dxf", "frames_six_lines.dxf",
                      "frames_edge_to_edge.dxf", "frame_blocks_scaled.dxf", "frames_r12.dxf", "leaders.dxf",
                      "table.dxf", "arc_dimension.dxf", "multileaders.dxf", "construction_lines.dxf", "meshes.dxf",
                      "mlines.dxf", "wide_arcs_r12.dxf"),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(0, info.param.size() - 4); });

}  // namespace
