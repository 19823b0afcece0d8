// The font-mapping file reader: which texts load, what each leaves in the tables, and that no
// input makes it throw.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "impl/font_scheme_manager_json.h"

namespace sheetcast {
namespace {

using Targets = std::vector<std::string>;
using Mappings = std::map<std::string, Targets>;
// Region -> {shx, bigfont, truetype}.
using Fallbacks = std::map<RegionCode, std::vector<std::string>>;

// Preloaded into both tables by Read. A case that expects these back shows that the reader left
// the tables alone, and a case that expects empty tables shows that it cleared them. The KR
// strings are in shx, bigfont, truetype order.
const Mappings kSentinelMappings = {{"before", {"before.ttf"}}};
const Fallbacks kSentinelFallbacks = {{RegionCode::KR, {"s", "b", "t"}}};

// A plain-map copy of the reader's return value and tables, so each case can be compared with
// EXPECT_EQ.
struct ReadOutcome {
  bool loaded;
  Mappings mappings;
  Fallbacks fallbacks;
};

// Reads text into tables that already hold an entry, so "untouched" and "cleared" differ.
ReadOutcome Read(const std::string& text) {
  FontMappingTable mappings;
  for (const auto& entry : kSentinelMappings) mappings[entry.first] = entry.second;
  FontFallbackTable fallbacks;
  for (const auto& entry : kSentinelFallbacks) {
    fallbacks[entry.first] = FontFallbackEntry{entry.first, entry.second[0], entry.second[1], entry.second[2]};
  }
  std::istringstream input(text);
  ReadOutcome outcome;
  // The tables are copied out whatever the return value, so a false return still shows how much
  // the reader added before it stopped.
  outcome.loaded = impl::ReadFontMappingJson(input, mappings, fallbacks);
  // Copying into std::map makes the comparison independent of how FontMappingTable orders its
  // entries.
  outcome.mappings = Mappings(mappings.begin(), mappings.end());
  for (const auto& entry : fallbacks) {
    // This check runs inside Read, so it applies to every case and test that calls Read, not only
    // the parameterised ones.
    EXPECT_EQ(entry.first, entry.second.region) << "an entry's region equals its key";
    outcome.fallbacks[entry.first] = {entry.second.shx_fallback, entry.second.bigfont_fallback,
                                      entry.second.truetype_fallback};
  }
  return outcome;
}

// One row of the table-driven test. The name is used both for printing and as the generated test
// name, so each name must be unique and usable as an identifier.
struct ReaderCase {
  const char* name;
  std::string text;
  bool loaded;
  Mappings mappings;
  Fallbacks fallbacks;
};

// gtest finds this through argument-dependent lookup, so a failing case is reported by its name
// rather than by a dump of its text and tables.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class FontMappingJsonTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(FontMappingJsonTable, LoadsAndLeavesTheTablesAsDescribed) {
  const ReaderCase& c = GetParam();
  ReadOutcome outcome;
  // The whole read, including the copying, runs under ASSERT_NO_THROW, so an exception ends the
  // case before any comparison is made.
  ASSERT_NO_THROW(outcome = Read(c.text));
  EXPECT_EQ(c.loaded, outcome.loaded);
  EXPECT_EQ(c.mappings, outcome.mappings);
  EXPECT_EQ(c.fallbacks, outcome.fallbacks);
}

// Covers each accepted shape of "targets" (array, single string, null and object) along with
// elements the reader skips without failing: no targets, no source, or not an object. The unlisted
// members "comment" and "other" are ignored.
const std::string kGoodFile = R"({
  "font_mappings": [
    {"source": "TXT.shx", "targets": ["LiberationSans-Regular.ttf", "sub/DejaVuSans.ttf"]},
    {"source": "宋体", "targets": ["NotoSerifCJK-Regular.ttc"]},
    {"source": "arial", "targets": "Arial.ttf"},
    {"source": "none", "targets": null},
    {"source": "byKey", "targets": {"b": "second.ttf", "a": "first.ttf"}},
    {"source": "ignored: no targets"},
    {"targets": ["ignored: no source"]},
    "ignored: not an object",
    {"source": "extra", "targets": [], "comment": "members not listed are ignored"}
  ],
  "font_fallbacks": [
    {"region": "CN", "shx_fallback": "s.ttf", "bigfont_fallback": "b.ttc", "truetype_fallback": "t.ttf"},
    {"region": "Tw", "truetype_fallback": "tw.ttf"},
    {"region": "jp"},
    {"region": "kr", "shx_fallback": "kr.ttf"}
  ],
  "other": 1
})";

// Sources are lower-cased ("TXT.shx" to "txt.shx", "byKey" to "bykey"). A string target becomes a
// one-element list and null becomes an empty one. Object values come out in key order, so "a"
// gives first.ttf ahead of "b". The sentinel "before" is absent, so a successful load clears the
// map first.
const Mappings kGoodMappings = {
    {"txt.shx", {"LiberationSans-Regular.ttf", "sub/DejaVuSans.ttf"}},
    {"宋体", {"NotoSerifCJK-Regular.ttc"}},
    {"arial", {"Arial.ttf"}},
    {"none", {}},
    {"bykey", {"first.ttf", "second.ttf"}},
    {"extra", {}},
};
// Region names match regardless of case. A missing member becomes an empty string, so "jp" with no
// members still yields three empty names. KR holds only kr.ttf, which shows that the sentinel
// entry was replaced rather than merged.
const Fallbacks kGoodFallbacks = {
    {RegionCode::CN, {"s.ttf", "b.ttc", "t.ttf"}},
    {RegionCode::TW, {"", "", "tw.ttf"}},
    {RegionCode::JP, {"", "", ""}},
    {RegionCode::KR, {"kr.ttf", "", ""}},
};

// Text after the first JSON value is not read. Syntax errors, including comments and invalid
// UTF-8, return false with the sentinels intact. A top-level value that is not an object returns
// true with both tables cleared. A wrongly typed member returns false, keeps earlier entries and
// adds nothing after the failure: in SourceNumber, "c" and the later fallbacks are absent. A
// fallback without a region, or with an unknown region, lands on CN.
INSTANTIATE_TEST_SUITE_P(
    Files, FontMappingJsonTable,
    ::testing::Values(
        ReaderCase{"GoodFile", kGoodFile, true, kGoodMappings, kGoodFallbacks},
        ReaderCase{"TrailingTextNotRead", R"({"font_mappings":[{"source":"a","targets":["b"]}]} {{{ not json)",
                   true, {{"a", {"b"}}}, {}},
        // Syntax errors: nothing changes.
        ReaderCase{"Empty", "", false, kSentinelMappings, kSentinelFallbacks},
        ReaderCase{"WhiteSpaceOnly", " \n\t ", false, kSentinelMappings, kSentinelFallbacks},
        ReaderCase{"LineComment", "// fonts\n{}", false, kSentinelMappings, kSentinelFallbacks},
        ReaderCase{"BlockCommentInside", R"({"font_mappings": /* none */ []})", false,
                   kSentinelMappings, kSentinelFallbacks},
        ReaderCase{"Truncated", R"({"font_mappings": [{"source": "a", "targets": [)", false,
                   kSentinelMappings, kSentinelFallbacks},
        ReaderCase{"BadUtf8", "{\"font_mappings\": [{\"source\": \"\xff\", \"targets\": []}]}", false,
                   kSentinelMappings, kSentinelFallbacks},
        // Not an object: read, nothing usable.
        ReaderCase{"TopLevelArray", R"([{"source":"a","targets":["b"]}])", true, {}, {}},
        ReaderCase{"TopLevelNull", "null", true, {}, {}},
        ReaderCase{"TopLevelString", R"("font_mappings")", true, {}, {}},
        ReaderCase{"TopLevelNumber", "42", true, {}, {}},
        ReaderCase{"TopLevelBoolean", "true", true, {}, {}},
        ReaderCase{"EmptyObject", "{}", true, {}, {}},
        ReaderCase{"MembersNotArrays", R"({"font_mappings": {"source":"a","targets":["b"]}, "font_fallbacks": "cn"})",
                   true, {}, {}},
        ReaderCase{"KeysAreCaseSensitive", R"({"Font_Mappings": [{"source":"a","targets":["b"]}]})", true, {}, {}},
        // Wrong member types: what came before stays, the failing element adds nothing.
        ReaderCase{"SourceNumber",
                   R"({"font_mappings": [{"source":"a","targets":["a.ttf"]}, {"source":1,"targets":["x"]}, {"source":"c","targets":["c.ttf"]}],
                       "font_fallbacks": [{"region":"cn","shx_fallback":"s"}]})",
                   false, {{"a", {"a.ttf"}}}, {}},
        ReaderCase{"TargetsNumber", R"({"font_mappings": [{"source":"a","targets":["a.ttf"]}, {"source":"b","targets":7}]})",
                   false, {{"a", {"a.ttf"}}}, {}},
        ReaderCase{"TargetsBoolean", R"({"font_mappings": [{"source":"b","targets":false}]})", false, {}, {}},
        ReaderCase{"TargetElementNotString", R"({"font_mappings": [{"source":"b","targets":["b.ttf", 3]}]})",
                   false, {}, {}},
        ReaderCase{"TargetObjectValueNotString", R"({"font_mappings": [{"source":"b","targets":{"a":null}}]})",
                   false, {}, {}},
        ReaderCase{"FallbackNotObject",
                   R"({"font_mappings": [{"source":"a","targets":["a.ttf"]}, {"source":"b","targets":["b.ttf"]}],
                       "font_fallbacks": [{"region":"jp","shx_fallback":"j"}, "cn", {"region":"cn"}]})",
                   false, {{"a", {"a.ttf"}}, {"b", {"b.ttf"}}}, {{RegionCode::JP, {"j", "", ""}}}},
        ReaderCase{"FallbackMemberNumber", R"({"font_fallbacks": [{"region":"cn","shx_fallback":1}]})", false, {}, {}},
        ReaderCase{"FallbackMemberNull", R"({"font_fallbacks": [{"region":null}]})", false, {}, {}},
        ReaderCase{"FallbackRegionNumber", R"({"font_fallbacks": [{"region":2,"shx_fallback":"s"}]})", false, {}, {}},
        // Later entries replace earlier ones.
        ReaderCase{"SourcesDifferingInCaseReplace",
                   R"({"font_mappings": [{"source":"SimSun","targets":["a.ttc","b.ttc"]}, {"source":"simsun","targets":["c.ttc"]},
                                         {"source":"Arial","targets":["a.ttf"]}, {"source":"ARIAL","targets":[]}]})",
                   true, {{"simsun", {"c.ttc"}}, {"arial", {}}}, {}},
        ReaderCase{"NonAsciiCaseKept", R"({"font_mappings": [{"source":"ÄRIAL","targets":["a.ttf"]}]})", true,
                   {{"Ärial", {"a.ttf"}}}, {}},
        ReaderCase{"FallbackWithoutRegionReplacesCn",
                   R"({"font_fallbacks": [{"region":"cn","shx_fallback":"s","bigfont_fallback":"b"}, {"truetype_fallback":"t"}]})",
                   true, {}, {{RegionCode::CN, {"", "", "t"}}}},
        ReaderCase{"UnknownRegionIsCn", R"({"font_fallbacks": [{"region":"de","shx_fallback":"d"}]})", true, {},
                   {{RegionCode::CN, {"d", "", ""}}}},
        ReaderCase{"SameRegionLaterWins",
                   R"({"font_fallbacks": [{"region":"jp","shx_fallback":"a"}, {"region":"JP","bigfont_fallback":"b"}]})",
                   true, {}, {{RegionCode::JP, {"", "b", ""}}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Matching ignores case and does no trimming. Anything not recognised, including the empty string
// and "kr " with its trailing space, maps to CN.
TEST(FontMappingJson, RegionCodes) {
  EXPECT_EQ(RegionCode::CN, impl::ParseRegionCode("cn"));
  EXPECT_EQ(RegionCode::TW, impl::ParseRegionCode("TW"));
  EXPECT_EQ(RegionCode::JP, impl::ParseRegionCode("Jp"));
  EXPECT_EQ(RegionCode::KR, impl::ParseRegionCode("kR"));
  EXPECT_EQ(RegionCode::CN, impl::ParseRegionCode(""));
  EXPECT_EQ(RegionCode::CN, impl::ParseRegionCode("kr "));
}

// The last key shows that "Font99999" was lower-cased to "font99999" and that none of the 100000
// entries was dropped.
TEST(FontMappingJson, ManyMappingsLoad) {
  std::string text = R"({"font_mappings": [)";
  const int count = 100000;
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += R"({"source":"Font)" + std::to_string(i) + R"(","targets":["f)" + std::to_string(i) + R"(.ttf"]})";
  }
  text += "]}";
  FontMappingTable mappings;
  FontFallbackTable fallbacks;
  std::istringstream input(text);
  ASSERT_TRUE(impl::ReadFontMappingJson(input, mappings, fallbacks));
  EXPECT_EQ(static_cast<std::size_t>(count), mappings.size());
  EXPECT_EQ(Targets{"f99999.ttf"}, mappings.at("font99999"));
}

TEST(FontMappingJson, DeepNestingNeitherCrashesNorThrows) {
  const std::size_t depth = 200000;
  // Nesting this deep could exhaust the stack under unbounded recursion. A balanced array is a
  // non-object top level (true, tables cleared), the unclosed one is a syntax error, and the
  // nested element inside font_mappings is skipped while the entry before it stays.
  const std::string balanced = std::string(depth, '[') + std::string(depth, ']');
  const std::string unbalanced = std::string(depth, '[');
  const std::string nestedInMember = R"({"font_mappings": [{"source":"a","targets":["a.ttf"]}, )" +
                                     std::string(depth, '[') + std::string(depth, ']') + "]}";
  EXPECT_TRUE(Read(balanced).loaded);  // an array: read, nothing usable
  EXPECT_FALSE(Read(unbalanced).loaded);
  ReadOutcome outcome = Read(nestedInMember);
  EXPECT_TRUE(outcome.loaded);
  EXPECT_EQ((Mappings{{"a", {"a.ttf"}}}), outcome.mappings);
}

TEST(FontMappingJson, HugeStringValue) {
  const std::string longName(8 * 1024 * 1024, 'x');
  // An 8 MiB source made only of lower-case 'x' comes back as the same key, since lower-casing
  // leaves it unchanged.
  ReadOutcome outcome = Read(R"({"font_mappings":[{"source":")" + longName + R"(","targets":["a.ttf"]}]})");
  EXPECT_TRUE(outcome.loaded);
  EXPECT_EQ(1u, outcome.mappings.count(longName));
}

}  // namespace
}  // namespace sheetcast
