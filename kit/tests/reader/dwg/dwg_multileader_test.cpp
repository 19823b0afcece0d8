// Multileaders decoded from DWG: every version's multileaders equal those its DXF twin gives
// (leaders and their points, content, sizes, colours), and a multileader whose data does not
// decode is kept as a proxy with its graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db_block_table.h"
#include "db_mleader.h"
#include "db_proxy_entity.h"
#include "dwg_object_context.h"
#include "dwg_object_location.h"
#include "dwg_record_writer.h"
#include "dwg_reader.h"
#include "dxf_reader.h"
#include "reader_test_support.h"

namespace {

using nlohmann::json;

using reader_test::readBytes;
using reader_test::samplePath;

// Rounded so that a DXF's printed digits and the DWG's stored double compare equal.
double rounded(double value) { return std::round(value * 1e6) / 1e6; }
json point(const OdGePoint3d& p) { return {rounded(p.x), rounded(p.y), rounded(p.z)}; }
json vector(const OdGeVector3d& v) { return {rounded(v.x), rounded(v.y), rounded(v.z)}; }
json color(const OdCmEntityColor& c) { return {static_cast<int>(c.colorMethod()), c.color()}; }

// The name of a table record (block, text style), empty when there is none.
std::string recordName(OdDbObjectId id) {
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.object());
  return record.isNull() ? std::string() : OdAnsiString(record->getName()).str();
}

json describe(const OdDbMLeader& leader) {
  json j;
  j["type"] = static_cast<int>(leader.leaderLineType());
  j["color"] = color(leader.leaderLineColor());
  j["dogleg"] = leader.enableDogleg();
  j["arrowSize"] = rounded(leader.arrowSize());
  j["arrow"] = recordName(leader.arrowSymbolId());
  j["leaders"] = json::array();
  for (unsigned i = 0; i < leader.numLeaders(); ++i) {
    const OdDbMLeader::Leader& root = leader.leaderAt(i);
    json lines = json::array();
    for (const OdGePoint3dArray& line : root.lines) {
      json points = json::array();
      for (const OdGePoint3d& p : line) points.push_back(point(p));
      lines.push_back(points);
    }
    j["leaders"].push_back({{"lines", lines},
                            {"hasConnection", root.hasConnection},
                            {"connection", point(root.connection)},
                            {"hasDogleg", root.hasDogleg},
                            {"doglegDirection", vector(root.doglegDirection)},
                            {"doglegLength", rounded(root.doglegLength)}});
  }
  if (!leader.mtext().isNull()) {
    const OdDbMText& text = *leader.mtext();
    j["text"] = {{"contents", OdAnsiString(text.contents()).str()},
                 {"location", point(text.location())},
                 {"direction", vector(text.direction())},
                 {"normal", vector(text.normal())},
                 {"height", rounded(text.textHeight())},
                 {"width", rounded(text.width())},
                 {"attachment", static_cast<int>(text.attachment())},
                 {"style", recordName(text.textStyle())},
                 {"color", color(text.entityColor())}};
  }
  if (!leader.blockContent().isNull()) {
    const OdDbBlockReference& block = *leader.blockContent();
    const OdGeScale3d& scale = block.scaleFactors();
    j["block"] = {{"name", recordName(block.blockTableRecord())},
                  {"position", point(block.position())},
                  {"scale", {rounded(scale.sx), rounded(scale.sy), rounded(scale.sz)}},
                  {"rotation", rounded(block.rotation())},
                  {"color", color(block.entityColor())}};
  }
  return j;
}

// Every multileader of every block record, sorted (handles differ between the twins).
std::vector<json> multiLeadersOf(OdDbDatabase& database) {
  std::vector<json> found;
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull()) continue;
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
      OdDbObject* object = it->objectId().object();
      if (object && object->isKindOf(OdDbMLeader::desc())) found.push_back(describe(*OdDbMLeader::cast(object)));
    }
  }
  std::sort(found.begin(), found.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
  return found;
}

TEST(DwgMultiLeaders, DecodedAsTheirDxfTwins) {
  struct Twin {
    const char* dwg;
    const char* dxf;
    std::size_t count;
  };
  const Twin twins[] = {
      {"libredwg_2000_Leader.dwg", "libredwg_2000_Leader.dxf", 1},
      {"sample_AC1015.dwg", "sample_AC1015_ascii.dxf", 15},
      {"sample_AC1018.dwg", "sample_AC1018_ascii.dxf", 15},
      {"sample_AC1021.dwg", "sample_AC1021_ascii.dxf", 15},
      {"libredwg_2007_Leader.dwg", "libredwg_2007_Leader.dxf", 1},
      {"sample_AC1024.dwg", "sample_AC1024_ascii.dxf", 15},
      {"sample_AC1027.dwg", "sample_AC1027_ascii.dxf", 15},
      {"sample_AC1032.dwg", "sample_AC1032_ascii.dxf", 15},
      {"libredwg_2018_Leader.dwg", "libredwg_2018_Leader.dxf", 1},
  };
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.dwg);
    OdDbDatabasePtr fromDwg, fromDxf;
    if (!reader_test::readSampleTwins(twin.dwg, twin.dxf, fromDwg, fromDxf)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(twin.dwg);
    }
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    const std::vector<json> expected = multiLeadersOf(*fromDxf);
    ASSERT_EQ(expected.size(), twin.count);
    const std::vector<json> decoded = multiLeadersOf(*fromDwg);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(decoded[i], expected[i]) << i;
    EXPECT_TRUE(reader_test::modelProxiesOf(*fromDwg, L"MULTILEADER").empty());
  }
}

// The R2000 leader drawing with its multileader's count of leader roots made 255, and the
// object's CRC made right again, so that only the multileader's own data is wrong.
bool damageLeaderRoots(std::string& file) {
  dwg_test::ObjectSpot spot;
  if (!dwg_test::findObject(file, "MULTILEADER", spot)) return false;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&file[0]);
  const std::size_t count = spot.objectOffset * 8 + spot.dataBit;
  const auto bit = [&](std::size_t index) { return (bytes[index / 8] >> (7 - index % 8)) & 1; };
  if (bit(count) != 0 || bit(count + 1) != 1) return false;  // the count is an 8-bit BL
  for (std::size_t i = count + 2; i < count + 10; ++i) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  dwg_test::sealObject(file, spot.objectOffset);
  return true;
}

// A multileader whose data does not decode is kept as a proxy with the 600 bytes of graphics the
// file stores for it (their own first word says their size), measured by them; the rest of the
// drawing reads as before.
TEST(DwgMultiLeaders, OneThatDoesNotDecodeKeepsItsGraphics) {
  std::string bytes;
  if (!readBytes(samplePath("libredwg_2000_Leader.dwg"), bytes)) {
    GTEST_SKIP() << "sample drawings missing: " << samplePath("libredwg_2000_Leader.dwg");
  }
  OdDwgReadStatistics intact, damaged;
  ASSERT_FALSE(odDwgReadBytes(bytes, &reader_test::services(), nullptr, &intact).isNull());
  ASSERT_TRUE(damageLeaderRoots(bytes));
  OdDbDatabasePtr database = odDwgReadBytes(bytes, &reader_test::services(), nullptr, &damaged);
  ASSERT_FALSE(database.isNull());
  EXPECT_EQ(damaged.entitiesRead, intact.entitiesRead);
  EXPECT_EQ(damaged.objectsSkipped, intact.objectsSkipped);
  EXPECT_TRUE(multiLeadersOf(*database).empty());
  const std::vector<OdDbProxyEntityPtr> proxies = reader_test::modelProxiesOf(*database, L"MULTILEADER");
  ASSERT_EQ(proxies.size(), 1u);
  const OdDbProxyEntity& proxy = *proxies.front();
  const OdBinaryData& graphics = proxy.graphicsData();
  ASSERT_EQ(graphics.size(), 600u);
  EXPECT_EQ(graphics[0] | (graphics[1] << 8), 600);
  OdGeExtents3d extents;
  ASSERT_EQ(proxy.getGeomExtents(extents), eOk);
  // Its DXF twin's multileader reaches as high (the text's height), and its leader line starts
  // at 16.76.
  EXPECT_NEAR(extents.minPoint().x, 16.76, 0.01);
  EXPECT_NEAR(extents.maxPoint().y, 14.633, 0.001);
}

// Every cut of a multileader's data, in a file of each family, gives the multileader or, when
// what it needs is cut off, a proxy with the graphics: never nothing, never a read past the cut.
TEST(DwgMultiLeaders, EveryCutOfItsDataGivesTheMultiLeaderOrItsProxy) {
  for (const char* sample : {"libredwg_2000_Leader.dwg", "libredwg_2007_Leader.dwg", "libredwg_2018_Leader.dwg"}) {
    SCOPED_TRACE(sample);
    std::string bytes;
    if (!readBytes(samplePath(sample), bytes)) GTEST_SKIP() << "sample drawings missing: " << samplePath(sample);
    dwg_test::FileObjects objects;
    ASSERT_TRUE(objects.open(bytes, "MULTILEADER"));
    dwg::ObjectFrame frame;
    ASSERT_TRUE(objects.openObject(frame));
    const std::size_t start = frame.data.position(), end = frame.data.end();
    dwg::RecordWriter writer;
    ASSERT_TRUE(dwg::writeEntity(frame, objects.context(), writer));
    ASSERT_FALSE(writer.record().keepAsProxy);
    int proxies = 0;
    for (std::size_t cut = start; cut < end; ++cut) {
      ASSERT_TRUE(objects.openObject(frame));  // texts of 2007+ come from a stream read once
      frame.data.setEnd(cut);
      ASSERT_TRUE(dwg::writeEntity(frame, objects.context(), writer)) << cut;
      if (!writer.record().keepAsProxy) continue;
      ++proxies;
      const auto& groups = writer.record().groups;
      EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [](const dxf::Group& g) { return g.code == 310; })) << cut;
    }
    // Only the last bits, past what the multileader holds, can be cut without losing it.
    EXPECT_GE(proxies, static_cast<int>(end - start) - 8);
  }
}

}  // namespace
