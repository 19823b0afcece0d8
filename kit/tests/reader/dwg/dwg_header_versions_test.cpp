// The header variables of one drawing saved in every paged version (2004 to 2018): the values
// its DXF holds, whatever the version's layout (texts and handles in their own streams from
// 2007).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "dwg_containers.h"
#include "dwg_header_variables.h"

namespace {

// Joins the build-defined DWG_SAMPLES_DIR string and the file name with a slash.
std::string samplePath(const std::string& name) { return std::string(DWG_SAMPLES_DIR) + "/" + name; }

TEST(DwgHeaderVersions, EveryVersionGivesTheDxfValues) {
  // The five samples cover the paged versions from AC1018 to AC1032, and each must give the same
  // values.
  for (const char* name : {"sample_AC1018.dwg", "sample_AC1021.dwg", "sample_AC1024.dwg", "sample_AC1027.dwg",
                           "sample_AC1032.dwg"}) {
    SCOPED_TRACE(name);
    std::ifstream in(samplePath(name), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or empty sample skips the whole test, including the versions after it.
    if (file.empty()) GTEST_SKIP() << "shared DWG sample missing: " << samplePath(name);
    dwg::FileSections sections;
    const dwg::ContainerReader container = dwg::containerReaderFor(dwg::versionOf(file));
    // The container reader is chosen by the file's version string, and an empty reader fails here
    // before it is called.
    ASSERT_TRUE(container && container(file, sections));
    dwg::HeaderVariables variables;
    // The header is decoded with both the version and the maintenance version read from the
    // container.
    ASSERT_TRUE(dwg::readHeaderVariables(sections.header, sections.version, sections.maintenanceVersion, variables));
    EXPECT_DOUBLE_EQ(variables.textSize, 0.5);
    EXPECT_EQ(variables.pdMode, 34);
    EXPECT_EQ(variables.insUnits, 1);
    // Extents use a 1e-9 tolerance rather than exact equality.
    EXPECT_NEAR(variables.extMax.x, 1852.185633549592, 1e-9);
    EXPECT_NEAR(variables.extMin.y, -566.1685822008871, 1e-9);
    EXPECT_DOUBLE_EQ(variables.limMax.x, 12.0);
    // The control-object handles must be the same in every version.
    EXPECT_EQ(variables.blockControl, 0x1u);
    EXPECT_EQ(variables.layerControl, 0x2u);
    EXPECT_EQ(variables.styleControl, 0x3u);
    EXPECT_EQ(variables.linetypeControl, 0x5u);
    EXPECT_EQ(variables.modelSpaceBlock, 0x1Fu);
    EXPECT_EQ(variables.paperSpaceBlock, 0x259u);
  }
}

}  // namespace
