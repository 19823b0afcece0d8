// The character mapper's mapping file and its lifetime.
#include <gtest/gtest.h>

#include "od_char_mapper.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace {

// KIT_RUNTIME_FIXTURES is a path prefix macro. One file parses and one is rejected by initialize.
const OdString kGood(KIT_RUNTIME_FIXTURES "/codepages.map");
const OdString kBad(KIT_RUNTIME_FIXTURES "/codepages_bad.map");

// The mapping is process-wide state reached through static calls. TearDown resets it so one test's
// file mapping cannot leak into the next.
class CharMapperTest : public ::testing::Test {
 protected:
  void TearDown() override { OdCharMapper::reset(); }

  // Returns CP_UNDEFINED both for an unknown name and for any non-eOk result.
  static OdCodePageId lookUp(const wchar_t* name) {
    OdCodePageId id = CP_UNDEFINED;
    return OdCharMapper::codepageDescToId(OdString(name), id) == eOk ? id : CP_UNDEFINED;
  }
};

// Built-in names match regardless of letter case, as "ansi_936" shows. BIG5 is not built in.
TEST_F(CharMapperTest, BuiltInNamesWorkWithoutAFile) {
  EXPECT_EQ(lookUp(L"ANSI_1252"), CP_ANSI_1252);
  EXPECT_EQ(lookUp(L"ansi_936"), CP_ANSI_936);
  EXPECT_EQ(lookUp(L"UTF-8"), CP_UTF_8);
  EXPECT_EQ(lookUp(L"BIG5"), CP_UNDEFINED);
}

// The path object dies at the closing brace before any lookup. The file adds BIG5 and remaps
// ANSI_1252 to CP_8859_1.
TEST_F(CharMapperTest, FileAddsAndOverridesAndOutlivesTheCall) {
  {
    const OdString path = kGood;  // the mapping must not depend on the argument staying alive
    ASSERT_EQ(OdCharMapper::initialize(path), eOk);
  }
  EXPECT_EQ(lookUp(L"BIG5"), CP_ANSI_950);
  EXPECT_EQ(lookUp(L"ANSI_1252"), CP_8859_1);
  EXPECT_EQ(lookUp(L"ANSI_1251"), CP_ANSI_1251) << "built-in entries stay";
}

// Each failure has its own code: a malformed file gives eCharacterMapping, a missing file
// eFileNotFound, a directory eCantOpenFile. None of them replaces the mapping loaded first.
TEST_F(CharMapperTest, FailuresLeaveTheMappingInForce) {
  ASSERT_EQ(OdCharMapper::initialize(kGood), eOk);
  EXPECT_EQ(OdCharMapper::initialize(kBad), eCharacterMapping);
  EXPECT_EQ(OdCharMapper::initialize(OdString(KIT_RUNTIME_FIXTURES "/absent.map")), eFileNotFound);
  EXPECT_EQ(OdCharMapper::initialize(OdString(KIT_RUNTIME_FIXTURES)), eCantOpenFile);
  EXPECT_EQ(lookUp(L"BIG5"), CP_ANSI_950);
  EXPECT_EQ(lookUp(L"GB2312"), CP_UNDEFINED) << "part of a bad file was applied";
}

// Cleaning static data while the run time is up keeps the file mapping. Once the run time is down,
// constructing and destroying a services object is expected to drop it.
TEST_F(CharMapperTest, StaticDataCleanUpDropsTheFileMappingOnlyWhileDown) {
  ASSERT_EQ(OdCharMapper::initialize(kGood), eOk);
  OdStaticRxObject<ExSystemServices> services;
  odInitialize(&services);
  odrxCleanUpStaticData();
  EXPECT_EQ(lookUp(L"BIG5"), CP_ANSI_950) << "cleaned while the run time was up";
  odUninitialize();
  {
    OdStaticRxObject<ExSystemServices> temporary;
  }
  EXPECT_EQ(lookUp(L"BIG5"), CP_UNDEFINED) << "services destructor kept the static data";
}

TEST_F(CharMapperTest, KitNamesResolve) {
  OdCodePageId id = CP_UNDEFINED;
  // These names are the kit's own enumerator names, not code-page descriptions. An unknown name
  // gives eKeyNotFound.
  EXPECT_EQ(OdCharMapper::codepageNameToId(OdString(L"CP_ANSI_1250"), id), eOk);
  EXPECT_EQ(id, CP_ANSI_1250);
  EXPECT_EQ(OdCharMapper::codepageNameToId(OdString(L"CP_NOPE"), id), eKeyNotFound);
}

}  // namespace
