// Every bad-input case of the reader's table (dxf_reader.h): refused with an error, rejected with
// a null database, or read with the bad part skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db_block_table.h"
#include "db_layer_table.h"
#include "db_polyline.h"
#include "db_proxy_entity.h"
#include "db_viewport.h"
#include "drawing_summary.h"
#include "dxf_reader.h"
#include "ge_extents3d.h"
#include "od_error.h"
#include "reader_test_support.h"

namespace {

using reader_test::minimalDxf;

// A LINE on layer 0 from 0,0,0 to 10,10,0. Cases append it after a bad entity so one good entity
// always remains to count, and its x of 10 is what the extents checks allow for.
const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n10\n31\n0\n";

// Reads the whole fixture into a string; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& name) {
  std::ifstream in(reader_test::fixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

OdDbBlockTableRecordPtr modelSpace(OdDbDatabase& db) {
  return OdDbBlockTableRecord::cast(db.getModelSpaceId().object());
}

// Opens each model-space entity id in turn. The tests index the result on the assumption that it
// follows the order in which the entities were read.
std::vector<OdDbEntityPtr> modelEntities(OdDbDatabase& db) {
  std::vector<OdDbEntityPtr> out;
  for (OdDbObjectIteratorPtr it = modelSpace(db)->newIterator(true, true, false); !it->done(); it->step()) {
    out.push_back(OdDbEntity::cast(it->objectId().object()));
  }
  return out;
}

TEST(DxfReaderBadInput, FilesThatCannotBeOpenedRaise) {
  try {
    reader_test::services().readFile(OdString(L"/tmp/no/such/drawing.dxf"));
    FAIL() << "no error";
  } catch (const OdError& error) {
    // Both the enum and its number 57 are checked, so a change to the numeric code is caught as
    // well as a change of kind.
    EXPECT_EQ(error.code(), eFileNotFound);
    EXPECT_EQ(static_cast<int>(error.code()), 57);
  }
  // Not regular files: a directory, an endless device, a pipe nobody writes to.
  const std::string pipe = "/tmp/kit_reader_test_pipe_" + std::to_string(getpid());
  // A FIFO with no writer would block a plain open for reading, so the reader has to refuse it as
  // not a regular file instead of waiting.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // All three paths must give eCantOpenFile, which keeps them apart from the eFileNotFound case
  // above.
  for (const std::string& path : {std::string("/tmp"), std::string("/dev/zero"), pipe}) {
    SCOPED_TRACE(path);
    try {
      reader_test::services().readFile(OdString(path.c_str()));
      ADD_FAILURE() << "no error";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eCantOpenFile);
    }
  }
  std::remove(pipe.c_str());
}

TEST(DxfReaderBadInput, DwgVersionsNotReadRaiseAnErrorNamingThem) {
  // Each version string is followed by padding and 200 filler bytes. readFile must give
  // eDwgNotSupported with the version named in its description.
  for (const char* version : {"AC1009", "AC1.50", "AC1099"}) {
    SCOPED_TRACE(version);
    std::string dwg = std::string(version) + std::string("\0\0\0\0\0\0\x1F\x00", 8);
    dwg += std::string(200, '\x5A');
    reader_test::TemporaryFile file(dwg);
    try {
      reader_test::services().readFile(OdString(file.path().c_str()));
      ADD_FAILURE() << "no error";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eDwgNotSupported);
      const std::wstring text = error.description().str();
      EXPECT_NE(text.find(OdString(version).str()), std::wstring::npos) << OdAnsiString(error.description()).str();
    }
    // The DXF reader given DWG bytes says what it reads.
    try {
      odDxfReadBytes(dwg, &reader_test::services());
      ADD_FAILURE() << "no error";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eDwgNotSupported);
      EXPECT_NE(error.description().str().find(L"DXF"), std::wstring::npos);
    }
  }
}

struct RejectedCase {
  const char* name;
  std::string bytes;
};

TEST(DxfReaderBadInput, FilesThatAreNotDrawingsGiveNull) {
  const std::string r2010 = fileBytes("layouts_r2010.dxf");
  const std::string binary = fileBytes("layouts_r2010_binary.dxf");
  // The minimal file cut just before its final ENDSEC and EOF, so the ENTITIES section never ends.
  std::string unterminated = minimalDxf(kLine);
  unterminated.resize(unterminated.find("0\nENDSEC\n0\nEOF"));
  // Group codes that are not numbers or are out of range, a file with no ENTITIES section, a LINE
  // before any SECTION, and ASCII or binary fixtures cut short all count as no drawing.
  const std::vector<RejectedCase> cases = {
      {"empty", ""},
      {"text that is not DXF", "hello\nthis is not a drawing\n"},
      {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"group code that is not a number", minimalDxf(kLine + "abc\n1\n")},
      {"group code out of range", minimalDxf(kLine + "99999\n1\n")},
      {"unterminated section", unterminated},
      {"no ENTITIES section", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nEOF\n"},
      {"record between sections", "0\nLINE\n" + minimalDxf(kLine)},
      {"ASCII file cut in its middle", r2010.substr(0, r2010.size() / 2)},
      {"ASCII file cut before the entities end", r2010.substr(0, r2010.find("ENTITIES") + 400)},
      {"binary file cut in its middle", binary.substr(0, binary.size() / 2)},
  };
  // Each case is written to a real file and read through readFile. No exception may escape, and
  // the database must be null.
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.name);
    reader_test::TemporaryFile file(c.bytes);
    OdDbDatabasePtr database;
    EXPECT_NO_THROW(database = reader_test::services().readFile(OdString(file.path().c_str())));
    EXPECT_TRUE(database.isNull());
  }
}

struct SkippedCase {
  const char* name;
  std::string entities;
  std::size_t modelEntities;  // what model space holds after the read
  std::size_t skipped;
};

// Each case puts a bad entity before kLine in the minimal file. The bad entity is dropped and
// counted in entitiesSkipped, while the LINE is kept. A polyline with one NaN vertex is dropped
// whole, not trimmed. Stray SEQEND and VERTEX records are passed over without counting as skipped.
TEST(DxfReaderBadInput, BadEntitiesAreSkippedAndTheRestIsRead) {
  const std::vector<SkippedCase> cases = {
      {"NaN coordinate", "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n" + kLine, 1, 1},
      {"infinite coordinate", "0\nCIRCLE\n8\n0\n10\ninf\n20\n0\n40\n1\n" + kLine, 1, 1},
      {"absurd coordinate", "0\nPOINT\n8\n0\n10\n1e250\n20\n0\n" + kLine, 1, 1},
      {"integer that does not parse", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nx\n72\nleft\n" + kLine, 1, 1},
      {"oversize string", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + std::string(70000, 'x') + "\n" + kLine, 1, 1},
      {"negative radius", "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n-5\n" + kLine, 1, 1},
      {"spline degree out of range", "0\nSPLINE\n8\n0\n71\n99\n10\n0\n20\n0\n" + kLine, 1, 1},
      {"bad vertex refuses its polyline",
       "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\nnan\n20\n1\n0\nSEQEND\n" + kLine,
       1, 1},
      {"stray SEQEND and VERTEX are ignored", "0\nSEQEND\n0\nVERTEX\n10\n0\n20\n0\n" + kLine, 1, 0},
  };
  for (const SkippedCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDxfReadStatistics figures;
    // figures receives the reader's counts for this read.
    OdDbDatabasePtr database = odDxfReadBytes(minimalDxf(c.entities), &reader_test::services(), nullptr, &figures);
    ASSERT_FALSE(database.isNull());
    EXPECT_EQ(modelEntities(*database).size(), c.modelEntities);
    EXPECT_EQ(figures.entitiesSkipped, c.skipped);
  }
}

TEST(DxfReaderBadInput, CountsAreHintsNotAllocations) {
  // Group 90 claims 2147483647 vertices but only three follow. The reader must keep the three it
  // sees and not size anything by the claimed count, and the closed flag in group 70 still
  // applies.
  const std::string polyline = "0\nLWPOLYLINE\n8\n0\n90\n2147483647\n70\n1\n10\n0\n20\n0\n10\n5\n20\n0\n10\n5\n20\n5\n";
  // The hatch gives huge values in groups 91 and 93 but only one boundary, whose points reach x =
  // 1, and the extents must show exactly that.
  const std::string hatch =
      "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n91\n1000000000\n92\n2\n72\n0\n73\n1\n93\n999999999\n"
      "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n97\n0\n75\n0\n76\n1\n98\n0\n";
  OdDbDatabasePtr database = odDxfReadBytes(minimalDxf(polyline + hatch), &reader_test::services());
  ASSERT_FALSE(database.isNull());
  std::vector<OdDbEntityPtr> entities = modelEntities(*database);
  ASSERT_EQ(entities.size(), 2u);
  // The LWPOLYLINE comes first and the HATCH second, as in the file.
  OdDbPolylinePtr lightweight = OdDbPolyline::cast(entities[0].get());
  EXPECT_EQ(lightweight->numVerts(), 3u);
  EXPECT_TRUE(lightweight->isClosed());
  OdGeExtents3d extents;
  EXPECT_EQ(entities[1]->getGeomExtents(extents), eOk);
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 1.0);
}

// A BLOCK to ENDBLK definition named `name`, with its base point at the origin, holding `content`.
std::string blockDefinition(const std::string& name, const std::string& content) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" + content + "0\nENDBLK\n8\n0\n";
}

// std::to_string writes x with six decimals, so 1.0 becomes 1.000000 in group 10.
std::string insertOf(const std::string& name, double x = 0.0) {
  return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + std::to_string(x) + "\n20\n0\n30\n0\n";
}

struct NestingCase {
  const char* name;
  std::string blocks;
  std::string entities;
  std::size_t erased;
};

TEST(DxfReaderBadInput, SelfInsertingAndRunawayNestingAreCut) {
  // Blocks B0 to B39 each hold kLine and insert the next block at x = 1. B40 holds only the line,
  // so the chain has 41 blocks and 40 references.
  std::string chain;
  const int depth = 40;
  for (int i = 0; i < depth; ++i) {
    chain += blockDefinition("B" + std::to_string(i), kLine + insertOf("B" + std::to_string(i + 1), 1.0));
  }
  chain += blockDefinition("B" + std::to_string(depth), kLine);
  const std::vector<NestingCase> cases = {
      {"block inserting itself", blockDefinition("SELF", kLine + insertOf("SELF", 5.0)), insertOf("SELF"), 1},
      {"two blocks inserting each other",
       blockDefinition("A", kLine + insertOf("B")) + blockDefinition("B", kLine + insertOf("A")), insertOf("A"), 1},
      // Heights are counted from the bottom: a reference is cut where what hangs below it would
      // pass the bound, so a chain of 41 blocks loses one reference every 17 levels.
      {"nesting deeper than the bound", chain, insertOf("B0"), 2},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDxfReadStatistics figures;
    OdDbDatabasePtr database =
        odDxfReadBytes(minimalDxf(c.entities, c.blocks), &reader_test::services(), nullptr, &figures);
    ASSERT_FALSE(database.isNull());
    // referencesErased counts the INSERT records removed: one breaks each cycle, and two cut the
    // long chain.
    EXPECT_EQ(figures.referencesErased, c.erased);
    OdGeExtents3d extents;
    EXPECT_EQ(modelSpace(*database)->getGeomExtents(extents), eOk);
    // Unbroken cycles would have no end. With the cuts in place, every copy of kLine that is left
    // must lie within x ≤ 100.
    EXPECT_LE(extents.maxPoint().x, 100.0);
  }
}

// A type the reader does not model becomes a proxy that keeps its DXF name and takes its extents
// from its points, here a minimum x of 3. Its layer, found in no table, must still exist in the
// layer table after the read.
TEST(DxfReaderBadInput, UnknownTypesAndLayersAreKept) {
  const std::string wipeout = "0\nWIPEOUT\n8\nMISSING_LAYER\n10\n3\n20\n4\n30\n0\n11\n1\n21\n0\n31\n0\n";
  OdDbDatabasePtr database = odDxfReadBytes(minimalDxf(wipeout), &reader_test::services());
  ASSERT_FALSE(database.isNull());
  std::vector<OdDbEntityPtr> entities = modelEntities(*database);
  ASSERT_EQ(entities.size(), 1u);
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(entities[0].get());
  EXPECT_EQ(proxy->originalDxfName(), OdString(L"WIPEOUT"));
  OdGeExtents3d extents;
  EXPECT_EQ(proxy->getGeomExtents(extents), eOk);
  EXPECT_DOUBLE_EQ(extents.minPoint().x, 3.0);
  EXPECT_EQ(proxy->layer(), OdString(L"MISSING_LAYER"));
  OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(layers->has(OdString(L"MISSING_LAYER")));
}

// A viewport's clip entity is named by its file handle and may come after the viewport: it is
// found among the entities read, never among the database's own handles (another numbering).
TEST(DxfReaderBadInput, ViewportClipEntityIsFoundByItsFileHandle) {
  // The VIEWPORT with handle 30 names 31 in group 340 before the LWPOLYLINE with handle 31 has
  // been read. The check compares against the object id of the second entity read.
  const std::string entities =
      "0\nVIEWPORT\n5\n30\n8\n0\n10\n50\n20\n50\n40\n40\n41\n40\n68\n2\n69\n2\n12\n0\n22\n0\n"
      "45\n40\n90\n65536\n340\n31\n"
      "0\nLWPOLYLINE\n5\n31\n8\n0\n90\n3\n70\n1\n10\n30\n20\n30\n10\n70\n20\n30\n10\n50\n20\n70\n"
      "0\nLINE\n5\n32\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
  OdDbDatabasePtr database = odDxfReadBytes(minimalDxf(entities), &reader_test::services());
  ASSERT_FALSE(database.isNull());
  std::vector<OdDbEntityPtr> read = modelEntities(*database);
  ASSERT_EQ(read.size(), 3u);
  OdDbViewportPtr viewport = OdDbViewport::cast(read[0].get());
  ASSERT_FALSE(viewport.isNull());
  EXPECT_TRUE(viewport->isNonRectClipOn());
  EXPECT_EQ(viewport->nonRectClipEntityId(), read[1]->objectId());
}

// The proxy graphics are the 310 chunks after the size group, not the entity data after 93; a
// chunk that is no hexadecimal text drops them.
TEST(DxfReaderBadInput, ProxyGraphicsAreTheChunksAfterTheirSize) {
  struct Case {
    const char* name;
    std::string chunks;
    std::vector<OdUInt8> expected;
  };
  const std::vector<Case> cases = {
      {"two chunks", "310\n0102\n310\nA0ff\n", {0x01, 0x02, 0xA0, 0xFF}},
      {"odd length", "310\n0102\n310\nA0f\n", {}},
      {"not hexadecimal", "310\n01G2\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 92 group holding 4 right after AcDbEntity is the graphics size, and the chunks follow
    // it. After AcDbProxyEntity, a 93 size and an EEEE chunk form entity data, which must stay out
    // of graphicsData. An odd digit count or a letter that is not hexadecimal empties the graphics
    // instead of keeping part of them.
    const std::string proxy = "0\nACAD_PROXY_ENTITY\n8\n0\n92\n7\n100\nAcDbEntity\n92\n4\n" + c.chunks +
                              "100\nAcDbProxyEntity\n90\n498\n91\n500\n93\n16\n310\nEEEE\n";
    OdDbDatabasePtr database = odDxfReadBytes(minimalDxf(proxy), &reader_test::services());
    ASSERT_FALSE(database.isNull());
    std::vector<OdDbEntityPtr> entities = modelEntities(*database);
    ASSERT_EQ(entities.size(), 1u);
    OdDbProxyEntityPtr read = OdDbProxyEntity::cast(entities[0].get());
    ASSERT_FALSE(read.isNull());
    const OdBinaryData& graphics = read->graphicsData();
    EXPECT_EQ(std::vector<OdUInt8>(graphics.begin(), graphics.end()), c.expected);
  }
}

}  // namespace

namespace {

// Every fixture cut short at many places, and with bytes changed at random (fixed seed), reads
// to a database or to null: no crash and no error other than the DWG one.
TEST(DxfReaderBadInput, DamagedFixturesNeverBreakTheReader) {
  const char* names[] = {"layouts_r12.dxf", "layouts_r12_binary.dxf", "layouts_r2000_binary.dxf", "layouts_r2018.dxf",
                         "blocks_nested.dxf", "complex_entities.dxf", "text_styles.dxf", "codepage_936.dxf"};
  // A fixed linear congruential generator that returns 15-bit values, so every run damages the
  // same bytes.
  unsigned seed = 12345;
  auto random = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string bytes = fileBytes(name);
    std::vector<std::string> variants;
    // 39 prefixes from 1/40 to 39/40 of the length, plus 40 copies with 8 random bytes overwritten
    // in each: 79 variants per fixture.
    for (int cut = 1; cut < 40; ++cut) variants.push_back(bytes.substr(0, bytes.size() * cut / 40));
    for (int round = 0; round < 40; ++round) {
      std::string damaged = bytes;
      for (int change = 0; change < 8; ++change) {
        damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
      }
      variants.push_back(damaged);
    }
    // A null result is accepted. Only an OdError escaping the read fails the test, which reports
    // the error's code and description.
    for (const std::string& variant : variants) {
      try {
        odDxfReadBytes(variant, &reader_test::services());
      } catch (const OdError& error) {
        ADD_FAILURE() << "error " << error.code() << ": " << OdAnsiString(error.description()).c_str();
      }
    }
  }
}

}  // namespace

namespace {

TEST(DxfReaderBadInput, RepeatedNamesKeepTheFirst) {
  // The two LAYER records differ only in letter case. The checks expect a single layer WALLS with
  // colour 1, the first record's, not the second record's colour 3.
  const std::string tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
      "0\nLAYER\n2\nWALLS\n70\n0\n62\n1\n"
      "0\nLAYER\n2\nwalls\n70\n0\n62\n3\n"
      "0\nENDTAB\n0\nENDSEC\n";
  // Builds a LAYOUT with handle 100 + tab, a group 44 value of 100 × tab, and tab order `tab` in
  // group 71. The summary reports the group 44 value as its first paper figure.
  auto layout = [](const std::string& name, int tab) {
    return "0\nLAYOUT\n5\n" + std::to_string(100 + tab) + "\n100\nAcDbPlotSettings\n1\n\n2\nnone_device\n44\n" +
           std::to_string(100 * tab) + "\n45\n100\n70\n0\n100\nAcDbLayout\n1\n" + name + "\n70\n1\n71\n" +
           std::to_string(tab) + "\n";
  };
  const std::string objects = "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n3\nACAD_LAYOUT\n350\nD\n" +
                              layout("Sheet", 2) + layout("SHEET", 1) + "0\nENDSEC\n";
  std::string dxf = reader_test::minimalDxf(kLine);
  // The tables go in before ENTITIES and the objects before EOF, so both sections sit in their
  // places within the minimal file.
  dxf.insert(dxf.find("0\nSECTION\n2\nENTITIES"), tables);
  dxf.insert(dxf.find("0\nEOF"), objects);
  OdDbDatabasePtr database = odDxfReadBytes(dxf, &reader_test::services());
  ASSERT_FALSE(database.isNull());
  OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::cast(layers->getAt(OdString(L"WALLS")).object());
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(walls->getName(), OdString(L"WALLS"));
  EXPECT_EQ(walls->colorIndex(), 1);
  nlohmann::json summary = summarizeDrawing(*database);
  ASSERT_EQ(summary["layouts"].size(), 2u);
  EXPECT_EQ(summary["layouts"][0]["name"], "Model");
  // Sheet comes first in the file with tab 2, and SHEET second with tab 1. The summary keeps only
  // SHEET beside Model, and its paper figure of 100 = 100 × 1 shows that the record with tab 1 was
  // the one kept.
  EXPECT_EQ(summary["layouts"][1]["name"], "SHEET");
  EXPECT_EQ(summary["layouts"][1]["paper"][0], 100.0);
}

}  // namespace
