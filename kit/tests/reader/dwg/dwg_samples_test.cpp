// The real R14 and 2000 drawings of ../shared/dwg/samples: each reads, and where the same
// drawing was also saved as DXF, both give the same database summary (layouts and tab order,
// plot settings, header variables, tables, entity counts per block record and type). Damaged
// copies read or give null, never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db_block_table.h"
#include "db_leader.h"
#include "db_sortents_table.h"
#include "db_table.h"
#include "drawing_summary.h"
#include "dwg_object_location.h"
#include "dwg_reader.h"
#include "dxf_reader.h"
#include "reader_test_support.h"

namespace {

using nlohmann::json;

using reader_test::readBytes;
using reader_test::samplePath;

// Anonymous blocks ("*D3", "*U17"...) are numbered by whichever program wrote the file: they
// are compared as a sorted list of their entity counts, other blocks by name.
json normalized(json summary) {
  summary.erase("reader");
  json& blocks = summary["block_entity_counts"];
  json named = json::object();
  std::vector<std::string> anonymous;
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    const json& counts = it.value();
    const std::string& name = it.key();
    const bool isAnonymous = name.size() > 2 && name[0] == '*' && std::string("DTUXAE").find(name[1]) != std::string::npos &&
                             std::isdigit(static_cast<unsigned char>(name[2]));
    if (isAnonymous) {
      anonymous.push_back(counts.dump());
    } else {
      named[name] = counts;
    }
  }
  std::sort(anonymous.begin(), anonymous.end());
  blocks = named;
  summary["anonymous_blocks"] = anonymous;
  return summary;
}

void expectSameValues(const json& dwg, const json& dxf, const std::string& where) {
  if (dxf.is_number() && dwg.is_number()) {
    const double a = dxf.get<double>(), b = dwg.get<double>();
    // Reals of DXF files are written with 16 significant digits at most.
    EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(1.0, std::fabs(a))) << where;
    return;
  }
  ASSERT_EQ(dwg.type(), dxf.type()) << where << ": " << dwg.dump() << " / " << dxf.dump();
  if (dxf.is_object()) {
    for (auto it = dxf.begin(); it != dxf.end(); ++it) {
      ASSERT_TRUE(dwg.contains(it.key())) << where << "/" << it.key() << " missing from the DWG";
      expectSameValues(dwg.at(it.key()), it.value(), where + "/" + it.key());
    }
    for (auto it = dwg.begin(); it != dwg.end(); ++it) {
      EXPECT_TRUE(dxf.contains(it.key())) << where << "/" << it.key() << " only in the DWG";
    }
    return;
  }
  if (dxf.is_array()) {
    ASSERT_EQ(dwg.size(), dxf.size()) << where << "\nDWG " << dwg.dump() << "\nDXF " << dxf.dump();
    for (std::size_t i = 0; i < dxf.size(); ++i) expectSameValues(dwg[i], dxf[i], where + "[" + std::to_string(i) + "]");
    return;
  }
  EXPECT_EQ(dwg, dxf) << where;
}

struct Twin {
  const char* dwg;
  const char* dxf;
};

TEST(DwgSamples, TwinsGiveTheSameSummaryAsTheirDxf) {
  const std::vector<Twin> twins = {
      {"libredwg_2000_entities-2d.dwg", "libredwg_2000_entities-2d.dxf"},
      {"libredwg_2000_entities-3d.dwg", "libredwg_2000_entities-3d.dxf"},
      {"libredwg_2000_Leader.dwg", "libredwg_2000_Leader.dxf"},
      {"sample_AC1015.dwg", "sample_AC1015_ascii.dxf"},
  };
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.dwg);
    std::string dwgBytes, dxfBytes;
    if (!readBytes(samplePath(twin.dwg), dwgBytes) || !readBytes(samplePath(twin.dxf), dxfBytes)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(twin.dwg);
    }
    OdDwgReadStatistics figures;
    OdDbDatabasePtr fromDwg = odDwgReadBytes(dwgBytes, &reader_test::services(), nullptr, &figures);
    OdDbDatabasePtr fromDxf = odDxfReadBytes(dxfBytes, &reader_test::services());
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    expectSameValues(normalized(summarizeDrawing(*fromDwg)), normalized(summarizeDrawing(*fromDxf)), "");
  }
}

TEST(DwgSamples, EveryDrawingReads) {
  const char* samples[] = {"libredwg_2000_Arc.dwg",    "libredwg_2000_Leader.dwg",      "libredwg_2000_Line.dwg",
                           "libredwg_2000_Polyline.dwg", "libredwg_2000_Text.dwg",      "libredwg_2000_entities-2d.dwg",
                           "libredwg_2000_entities-3d.dwg", "libredwg_r14_Leader.dwg", "libredwg_r14_v.dwg",
                           "sample_AC1014.dwg",        "sample_AC1015.dwg",
                           "libredwg_2004_HatchG.dwg", "libredwg_2004_Line.dwg",   "libredwg_2007_Arc.dwg",
                           "libredwg_2007_Leader.dwg", "libredwg_2007_Line.dwg",   "libredwg_2007_Polyline.dwg",
                           "libredwg_2007_Text.dwg",   "libredwg_2010_Line.dwg",   "libredwg_2013_Line.dwg",
                           "libredwg_2018_Arc.dwg",    "libredwg_2018_Leader.dwg", "libredwg_2018_Line.dwg",
                           "libredwg_2018_Polyline.dwg", "libredwg_2018_Text.dwg"};
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    std::string bytes;
    if (!readBytes(samplePath(sample), bytes)) GTEST_SKIP() << "sample drawings missing: " << samplePath(sample);
    OdDwgReadStatistics figures;
    OdDbDatabasePtr database = odDwgReadBytes(bytes, &reader_test::services(), nullptr, &figures);
    ASSERT_FALSE(database.isNull());
    EXPECT_GT(figures.entitiesRead, 0u);
    EXPECT_EQ(figures.objectsSkipped, figures.entitiesSkipped) << "only entities of types not read yet are left out";
  }
}

// Cut-off copies at many lengths and copies with bytes flipped all over: each reads to a
// database or to null (run under the sanitizers this also proves no read outside the bytes).
void readDamagedCopies(const std::string& bytes);

TEST(DwgSamples, DamagedCopiesReadOrGiveNull) {
  // An R2000 file, and paged ones (2007, 2018) whose damaged pages read as zeros.
  for (const char* sample : {"libredwg_2000_entities-2d.dwg", "libredwg_2007_Line.dwg", "libredwg_2018_Text.dwg"}) {
    SCOPED_TRACE(sample);
    std::string bytes;
    if (!readBytes(samplePath(sample), bytes)) GTEST_SKIP() << "sample drawings missing: " << samplePath(sample);
    readDamagedCopies(bytes);
  }
  SUCCEED();
}

void readDamagedCopies(const std::string& bytes) {
  std::vector<std::string> damaged;
  for (std::size_t length : {std::size_t{6}, std::size_t{0x15}, std::size_t{0x40}, std::size_t{200}, bytes.size() / 4,
                             bytes.size() / 2, bytes.size() - 100, bytes.size() - 1}) {
    damaged.push_back(bytes.substr(0, length));
  }
  std::uint32_t state = 12345;
  for (int copy = 0; copy < 40; ++copy) {
    std::string flipped = bytes;
    for (int flip = 0; flip < 8; ++flip) {
      state = state * 1103515245u + 12345u;
      flipped[(state >> 8) % flipped.size()] ^= static_cast<char>(1 + (state & 0x7F));
    }
    damaged.push_back(std::move(flipped));
  }
  for (const std::string& copy : damaged) {
    OdDbDatabasePtr database = odDwgReadBytes(copy, &reader_test::services());
    if (!database.isNull()) summarizeDrawing(*database);
  }
}

}  // namespace

namespace {

// The drawings of 2004 to 2018 (the paged containers): the one drawing saved in every version
// gives its DXF's summary. Left out of the comparison: the extents of the small 2007 drawings,
// whose DXF was saved with others.
TEST(DwgSamples, PagedVersionsMatchTheirDxf) {
  struct PagedTwin {
    const char* dwg;
    const char* dxf;
    bool extentsDiffer = false;
  };
  const std::vector<PagedTwin> twins = {
      {"sample_AC1018.dwg", "sample_AC1018_ascii.dxf"},
      {"sample_AC1021.dwg", "sample_AC1021_ascii.dxf"},
      {"sample_AC1024.dwg", "sample_AC1024_ascii.dxf"},
      {"sample_AC1027.dwg", "sample_AC1027_ascii.dxf"},
      {"sample_AC1032.dwg", "sample_AC1032_ascii.dxf"},
      {"libredwg_2007_Arc.dwg", "libredwg_2007_Arc.dxf", true},
      {"libredwg_2007_Leader.dwg", "libredwg_2007_Leader.dxf", true},
      {"libredwg_2007_Line.dwg", "libredwg_2007_Line.dxf", true},
      {"libredwg_2007_Polyline.dwg", "libredwg_2007_Polyline.dxf", true},
      {"libredwg_2007_Text.dwg", "libredwg_2007_Text.dxf", true},
      {"libredwg_2018_Leader.dwg", "libredwg_2018_Leader.dxf"},
  };
  const auto comparable = [](json summary, const PagedTwin& twin) {
    if (twin.extentsDiffer) {
      summary["header"].erase("$EXTMIN");
      summary["header"].erase("$EXTMAX");
    }
    return normalized(summary);
  };
  for (const PagedTwin& twin : twins) {
    SCOPED_TRACE(twin.dwg);
    OdDbDatabasePtr fromDwg, fromDxf;
    if (!reader_test::readSampleTwins(twin.dwg, twin.dxf, fromDwg, fromDxf)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(twin.dwg);
    }
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    expectSameValues(comparable(summarizeDrawing(*fromDwg), twin),
                     comparable(summarizeDrawing(*fromDxf), twin), "");
  }
}

}  // namespace

namespace {

using Box = std::array<double, 4>;  // x and y of the lower and upper corners

// The model-space extents of the entities of `types`, per type, sorted: handles differ between
// a DWG and its DXF, the geometry does not.
std::map<std::string, std::vector<Box>> modelExtentsByType(OdDbDatabase& database, const std::set<std::string>& types) {
  std::map<std::string, std::vector<Box>> boxes;
  OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    const std::string type = drawingEntityTypeName(*entity);
    if (types.count(type) == 0) continue;
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) != eOk) {
      boxes[type].push_back({0.0, 0.0, 0.0, 0.0});
      continue;
    }
    boxes[type].push_back({extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y});
  }
  for (auto& entry : boxes) std::sort(entry.second.begin(), entry.second.end());
  return boxes;
}

// The one drawing saved by every version from 2000 to 2018, with a DXF twin for each.
constexpr const char* kVersionSamples[] = {"sample_AC1015", "sample_AC1018", "sample_AC1021",
                                           "sample_AC1024", "sample_AC1027", "sample_AC1032"};

// `sample` read from its DWG and from its DXF twin (either may be null); false when the files are
// missing.
bool readVersionTwins(const std::string& sample, OdDbDatabasePtr& fromDwg, OdDbDatabasePtr& fromDxf) {
  return reader_test::readSampleTwins(sample + ".dwg", sample + "_ascii.dxf", fromDwg, fromDxf);
}

// What each leader of a drawing takes from its dimension style, in every block: the arrow's size
// (DIMASZ times DIMSCALE) and block (DIMLDRBLK), sorted.
std::vector<std::string> leaderStyles(OdDbDatabase& database) {
  std::vector<std::string> leaders;
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull()) continue;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      const auto* leader = dynamic_cast<const OdDbLeader*>(entity.get());
      if (!leader) continue;
      std::string arrow = "closed filled";
      if (!leader->dimldrblk().isNull()) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(leader->dimldrblk().object());
        arrow = block.isNull() ? "?" : OdAnsiString(block->getName()).str();
      }
      char size[32];
      std::snprintf(size, sizeof size, "%.9g", leader->dimasz());
      leaders.push_back(std::string(size) + " " + arrow + (leader->hasArrowHead() ? "" : " (no arrow)"));
    }
  }
  std::sort(leaders.begin(), leaders.end());
  return leaders;
}

// Leaders take arrow size, scale and arrow block from the dimension style the DWG names, and
// from the overrides in their extended data, as from the DXF (the R14 saves against the DXF of
// their R2000 saves).
TEST(DwgSamples, LeadersTakeTheirDimensionStyleAsTheirDxf) {
  const std::vector<Twin> twins = {
      {"libredwg_r14_Leader.dwg", "libredwg_r14_Leader.dxf"},   {"libredwg_2000_Leader.dwg", "libredwg_2000_Leader.dxf"},
      {"libredwg_2007_Leader.dwg", "libredwg_2007_Leader.dxf"}, {"libredwg_2018_Leader.dwg", "libredwg_2018_Leader.dxf"},
      {"sample_AC1014.dwg", "sample_AC1015_ascii.dxf"},         {"sample_AC1015.dwg", "sample_AC1015_ascii.dxf"},
      {"sample_AC1018.dwg", "sample_AC1018_ascii.dxf"},         {"sample_AC1021.dwg", "sample_AC1021_ascii.dxf"},
      {"sample_AC1024.dwg", "sample_AC1024_ascii.dxf"},         {"sample_AC1027.dwg", "sample_AC1027_ascii.dxf"},
      {"sample_AC1032.dwg", "sample_AC1032_ascii.dxf"},
  };
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.dwg);
    OdDbDatabasePtr fromDwg, fromDxf;
    if (!reader_test::readSampleTwins(twin.dwg, twin.dxf, fromDwg, fromDxf)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(twin.dwg);
    }
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    const std::vector<std::string> expected = leaderStyles(*fromDxf);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(leaderStyles(*fromDwg), expected);
  }
}

// Every entity of these types lies where its DXF twin's does (a field read at the wrong place
// by version moves an entity, sometimes far away, without changing any count).
TEST(DwgSamples, PagedVersionsPlaceEntitiesAsTheirDxf) {
  const std::set<std::string> types = {"LINE",  "CIRCLE", "ARC",   "ELLIPSE", "LWPOLYLINE", "POLYLINE", "SPLINE",
                                       "HATCH", "TEXT",   "POINT", "SOLID",   "3DFACE",     "LEADER",   "RAY",
                                       "XLINE", "MLINE", "MULTILEADER", "MTEXT"};
  for (const char* version : kVersionSamples) {
    SCOPED_TRACE(version);
    OdDbDatabasePtr fromDwg, fromDxf;
    if (!readVersionTwins(version, fromDwg, fromDxf)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(std::string(version) + ".dwg");
    }
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    const auto dwgBoxes = modelExtentsByType(*fromDwg, types);
    const auto dxfBoxes = modelExtentsByType(*fromDxf, types);
    ASSERT_EQ(dwgBoxes.size(), dxfBoxes.size());
    for (const auto& [type, expected] : dxfBoxes) {
      SCOPED_TRACE(type);
      const auto found = dwgBoxes.find(type);
      ASSERT_TRUE(found != dwgBoxes.end());
      ASSERT_EQ(found->second.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        for (int corner = 0; corner < 4; ++corner) {
          EXPECT_NEAR(found->second[i][corner], expected[i][corner], 1e-6 * std::max(1.0, std::fabs(expected[i][corner])));
        }
      }
    }
  }
}

}  // namespace

namespace {

// What places each table of model space: position, direction, normal and what its block holds,
// sorted by position (handles and anonymous block numbers differ between a DWG and its DXF). A
// table kept as a proxy has no block and so no entry.
struct TablePlacement {
  OdGePoint3d position;
  double rotation = 0.0;
  OdGeVector3d normal;
  json blockCounts;
};

std::vector<TablePlacement> modelTables(OdDbDatabase& database) {
  std::vector<TablePlacement> tables;
  OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbObject* object = it->objectId().object();
    if (!object || !object->isKindOf(OdDbTable::desc())) continue;
    OdDbTablePtr table = OdDbTable::cast(object);
    TablePlacement placement{table->position(), table->rotation(), table->normal(), json::object()};
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(table->blockTableRecord().object());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr inner = block->newIterator(); !inner->done(); inner->step()) {
      OdDbEntityPtr entity = inner->entity();
      if (entity.isNull()) continue;
      const std::string type = drawingEntityTypeName(*entity);
      placement.blockCounts[type] = placement.blockCounts.value(type, 0) + 1;
    }
    tables.push_back(placement);
  }
  std::sort(tables.begin(), tables.end(), [](const TablePlacement& a, const TablePlacement& b) {
    return a.position.x != b.position.x ? a.position.x < b.position.x : a.position.y < b.position.y;
  });
  return tables;
}

// Tables are references of their anonymous blocks in every version that has them (2000 as a
// custom class; 2010+ keep the table content inside the entity), placed as their DXF twin's.
TEST(DwgSamples, TablesReferenceTheirBlocksAsInTheirDxf) {
  for (const char* version : kVersionSamples) {
    SCOPED_TRACE(version);
    OdDbDatabasePtr fromDwg, fromDxf;
    if (!readVersionTwins(version, fromDwg, fromDxf)) {
      GTEST_SKIP() << "sample drawings missing: " << samplePath(std::string(version) + ".dwg");
    }
    ASSERT_FALSE(fromDwg.isNull());
    ASSERT_FALSE(fromDxf.isNull());
    const std::vector<TablePlacement> expected = modelTables(*fromDxf);
    const std::vector<TablePlacement> found = modelTables(*fromDwg);
    ASSERT_EQ(expected.size(), 2u) << "the sample's DXF has two tables";
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_LT(found[i].position.distanceTo(expected[i].position), 1e-9);
      EXPECT_NEAR(found[i].rotation, expected[i].rotation, 1e-12);
      EXPECT_LT((found[i].normal - expected[i].normal).length(), 1e-12);
      EXPECT_EQ(found[i].blockCounts, expected[i].blockCounts);
      EXPECT_FALSE(found[i].blockCounts.empty());
    }
  }
}

// A table whose block record cannot be found (its handle made null, the object's CRC made right
// again) is kept as a proxy with the graphics the file stores for it, and reaches as far as the
// table it stands for; the other table and the rest of the drawing read as before.
TEST(DwgSamples, ATableThatDoesNotDecodeKeepsItsGraphics) {
  std::string bytes;
  if (!readBytes(samplePath("sample_AC1015.dwg"), bytes)) {
    GTEST_SKIP() << "sample drawings missing: " << samplePath("sample_AC1015.dwg");
  }
  OdDwgReadStatistics intact, damaged;
  OdDbDatabasePtr original = odDwgReadBytes(bytes, &reader_test::services(), nullptr, &intact);
  ASSERT_FALSE(original.isNull());
  dwg_test::ObjectSpot spot;
  ASSERT_TRUE(dwg_test::findObject(bytes, "ACAD_TABLE", spot));
  // The block record's handle: a code and a byte count in one byte, then the bytes. A count of
  // 0 makes it the null handle.
  const std::size_t handle = spot.objectOffset * 8 + spot.handleBit;
  for (std::size_t i = handle + 4; i < handle + 8; ++i) bytes[i / 8] &= static_cast<char>(~(0x80 >> (i % 8)));
  dwg_test::sealObject(bytes, spot.objectOffset);
  OdDbDatabasePtr database = odDwgReadBytes(bytes, &reader_test::services(), nullptr, &damaged);
  ASSERT_FALSE(database.isNull());
  EXPECT_EQ(damaged.entitiesRead, intact.entitiesRead);
  EXPECT_EQ(damaged.objectsSkipped, intact.objectsSkipped);
  const std::vector<TablePlacement> tables = modelTables(*original);
  ASSERT_EQ(tables.size(), 2u);
  ASSERT_EQ(modelTables(*database).size(), 1u);
  const std::vector<OdDbProxyEntityPtr> proxies = reader_test::modelProxiesOf(*database, L"ACAD_TABLE");
  ASSERT_EQ(proxies.size(), 1u);
  const OdDbProxyEntity& proxy = *proxies.front();
  EXPECT_GT(proxy.graphicsData().size(), 0u);
  OdGeExtents3d extents;
  ASSERT_EQ(proxy.getGeomExtents(extents), eOk);
  const bool nearOne = std::any_of(tables.begin(), tables.end(), [&](const TablePlacement& table) {
    return std::fabs(extents.minPoint().x - table.position.x) < 1e-6 &&
           std::fabs(extents.maxPoint().y - table.position.y) < 1e-6;
  });
  EXPECT_TRUE(nearOne) << "a table's box starts at its insertion point, the top left corner";
}

// For each block record with a draw-order table: the types of its entities in drawing order.
json drawOrders(OdDbDatabase& database) {
  json orders = json::object();
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull() || record->sortentsTableId().isNull()) continue;
    OdDbSortentsTablePtr sortents = OdDbSortentsTable::cast(record->sortentsTableId().object());
    if (sortents.isNull()) continue;
    OdDbObjectIdArray entities, ordered;
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
      entities.append(it->objectId());
    }
    sortents->getFullDrawOrder(entities, ordered);
    json types = json::array();
    for (OdDbObjectId id : ordered) {
      OdDbEntityPtr entity = OdDbEntity::cast(id.object());
      types.push_back(entity.isNull() ? std::string("?") : drawingEntityTypeName(*entity));
    }
    orders[OdAnsiString(record->getName()).str()] = types;
  }
  return orders;
}

TEST(DwgSamples, DrawOrderIsTheDxfs) {
  OdDbDatabasePtr fromDwg, fromDxf;
  if (!reader_test::readSampleTwins("sample_AC1015.dwg", "sample_AC1015_ascii.dxf", fromDwg, fromDxf)) {
    GTEST_SKIP() << "sample drawings missing: " << samplePath("sample_AC1015.dwg");
  }
  ASSERT_FALSE(fromDwg.isNull());
  ASSERT_FALSE(fromDxf.isNull());
  const json expected = drawOrders(*fromDxf);
  ASSERT_FALSE(expected.empty()) << "the DXF has draw-order tables";
  EXPECT_EQ(drawOrders(*fromDwg), expected);
}

}  // namespace

namespace {

// The one drawing saved in every version gives one summary (beyond the version it names) where
// the saves hold the same: R14 files name the spaces' blocks in capitals, and the 2010 and later
// saves keep a dynamic block under its own name where the earlier ones have an anonymous block.
TEST(DwgSamples, EveryVersionOfOneDrawingGivesOneSummary) {
  const auto summaryOf = [](const std::string& name, json& summary) {
    std::string bytes;
    if (!readBytes(samplePath(name), bytes)) return false;
    OdDbDatabasePtr database = odDwgReadBytes(bytes, &reader_test::services());
    if (database.isNull()) return false;
    summary = normalized(summarizeDrawing(*database));
    summary["header"].erase("$ACADVER");
    summary.erase("dxfversion");
    return true;
  };
  const std::vector<std::vector<const char*>> sameSaves = {{"AC1015", "AC1018", "AC1021"}, {"AC1024", "AC1027", "AC1032"}};
  for (const auto& versions : sameSaves) {
    json reference;
    const std::string first = std::string("sample_") + versions[0] + ".dwg";
    if (!summaryOf(first, reference)) GTEST_SKIP() << "sample drawings missing: " << samplePath(first);
    for (std::size_t i = 1; i < versions.size(); ++i) {
      SCOPED_TRACE(versions[i]);
      json summary;
      ASSERT_TRUE(summaryOf(std::string("sample_") + versions[i] + ".dwg", summary));
      expectSameValues(summary, reference, "");
    }
  }
}

}  // namespace
