// The plot-style table reader: good colour-dependent and named tables, and every kind of broken
// file giving no table.
#include <gtest/gtest.h>

#include <string>

#include "plot_style_file.h"
#include "render/plot_style_table.h"

namespace {

using pdf_export::PlotStyleTable;
using namespace plot_style_test;

// Each case builds the 255-style table and checks indices 1, 7 and 255, where index n maps to the
// style named Color_n. Lineweight 13 reads weights[13], which is 0.5 mm. Lineweight 0 reads 0.0 mm
// and still counts as a weight set by the style. Both 255 and 99, past the 27 listed weights, fall
// back to the object's weight.
TEST(PlotStyleTableReader, ColourDependentTableGivesColourAndLineweightPerIndex) {
  struct Case {
    std::int32_t color;
    int lineweight;
    bool objectColor;
    std::uint32_t rgb;
    bool objectLineweight;
    double millimetres;
  } cases[] = {
      {trueColor(0x000000), 255, false, 0x000000, true, 0.0},
      {trueColor(0x12AB34), 13, false, 0x12AB34, false, 0.5},
      {kObjectColor, 0, true, 0, false, 0.0},
      {kObjectColor, 255, true, 0, true, 0.0},
      {trueColor(0xFFFFFF), 99, false, 0xFFFFFF, true, 0.0},  // index beyond the weights: the object's
  };
  for (const Case& c : cases) {
    const auto table = PlotStyleTable::parse(tableFile(colorDependentText(c.color, c.lineweight)));
    ASSERT_TRUE(table) << c.color;
    EXPECT_EQ(table->kind(), PlotStyleTable::Kind::kColorDependent);
    ASSERT_EQ(table->styles().size(), 255u);
    for (int index : {1, 7, 255}) {
      const pdf_export::PlotStyle* style = table->styleForColorIndex(index);
      ASSERT_NE(style, nullptr) << index;
      EXPECT_EQ(style->name, "Color_" + std::to_string(index));
      EXPECT_EQ(style->useObjectColor, c.objectColor) << c.color;
      // rgb is checked only when the style does not take the object's colour.
      if (!c.objectColor) {
        EXPECT_EQ(style->rgb, c.rgb);
      }
      EXPECT_EQ(style->useObjectLineweight, c.objectLineweight) << c.lineweight;
      if (!c.objectLineweight) {
        EXPECT_DOUBLE_EQ(style->lineweightMillimetres, c.millimetres);
      }
    }
    EXPECT_EQ(table->styleForColorIndex(0), nullptr);    // ByBlock has no style
    EXPECT_EQ(table->styleForColorIndex(256), nullptr);  // nor ByLayer
  }
}

// Both styles of the named table are kept in file order, and the second one's colour is its own.
// styleForColorIndex still gives null for this table.
TEST(PlotStyleTableReader, NamedTableIsReadButMapsNoColourIndex) {
  const std::string text =
      "description=\"\naci_table_available=FALSE\nplot_style{\n 0{\n  name=\"Normal\n  color=-1006632960\n"
      "  lineweight=255\n }\n 1{\n  name=\"Black\n  color=-1040187392\n  lineweight=255\n }\n}\n";
  const auto table = PlotStyleTable::parse(tableFile(text, "STBVER1"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->kind(), PlotStyleTable::Kind::kNamed);
  ASSERT_EQ(table->styles().size(), 2u);
  EXPECT_EQ(table->styles()[1].name, "Black");
  EXPECT_FALSE(table->styles()[1].useObjectColor);
  EXPECT_EQ(table->styleForColorIndex(1), nullptr);
}

// bytes is a copy, so `good` stays intact. The four bytes at `at` are overwritten least
// significant first, the same order appendLittleEndian uses.
std::string withNumber(std::string bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(PlotStyleTableReader, BrokenFilesGiveNoTable) {
  const std::string good = tableFile(colorDependentText(trueColor(0)));
  // 11 is the length of pmzlibcodec, so `sizes` is where the three four-byte numbers start. The
  // check value is at +0, the text size at +4, the compressed size at +8, and the zlib stream
  // begins at +12.
  const std::size_t sizes = good.find("pmzlibcodec") + 11;  // check value, text size, compressed size
  std::string badStream = good;
  // The flipped bytes begin at +14, past the two-byte zlib header, so it is the deflate data
  // itself that is corrupt.
  for (std::size_t i = sizes + 14; i < sizes + 40; ++i) badStream[i] = static_cast<char>(badStream[i] ^ 0x5A);
  std::string deep;
  // 64 braces are opened and never closed. deepClosed closes all of them and adds a valid
  // plot_style section, yet it too is expected to give no table, so depth alone is enough to
  // reject a file.
  for (int i = 0; i < 64; ++i) deep += "a{\n";
  std::string deepClosed = deep;
  for (int i = 0; i < 64; ++i) deepClosed += "}\n";
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, sizes)},
      {"no codec", "PIAFILEVERSION_2.0,CTBVER1,compress\r\nsomecodec" + good.substr(sizes)},
      {"unknown kind", "PIAFILEVERSION_2.0,XYZVER1,compress\r\npmzlibcodec" + good.substr(sizes)},
      {"not a table", std::string("plot_style{\n}\n")},
      {"bad zlib", badStream},
      {"huge text size", withNumber(good, sizes + 4, 0xFFFFFFFFu)},
      {"text size too small", withNumber(good, sizes + 4, 100)},
      {"zero text size", withNumber(good, sizes + 4, 0)},
      {"compressed size past the end", withNumber(good, sizes + 8, 0x7FFFFFFFu)},
      {"zero compressed size", withNumber(good, sizes + 8, 0)},
      {"runaway nesting", tableFile(deep)},
      {"deep but closed nesting", tableFile(deepClosed + "plot_style{\n}\n")},
      {"unbalanced close", tableFile("}\nplot_style{\n}\n")},
      {"unclosed section", tableFile("plot_style{\n 0{\n  color=1\n")},
      {"no plot_style section", tableFile("description=\"\nscale_factor=1.0\n")},
      {"style index out of range", tableFile("plot_style{\n 99999999{\n }\n}\n")},
      {"colour not a number", tableFile("plot_style{\n 0{\n  color=red\n }\n}\n")},
      {"colour out of 32 bits", tableFile("plot_style{\n 0{\n  color=99999999999\n }\n}\n")},
      {"weight not a number", tableFile("plot_style{\n}\ncustom_lineweight_table{\n 0=wide\n}\n")},
  };
  // parse must give something that tests false for every case; the message names any case that did
  // parse.
  for (const Case& c : cases) EXPECT_FALSE(PlotStyleTable::parse(c.bytes)) << c.what;
}

TEST(PlotStyleTableReader, EveryTruncationGivesNoTable) {
  const std::string good = tableFile(colorDependentText(trueColor(0x00FF00), 7));
  ASSERT_TRUE(PlotStyleTable::parse(good));
  // Every third prefix length, from 0 up to less than the full size, must fail, whether the cut
  // falls in the header or in the stream. The full file is checked first, so a failure here comes
  // from the cut alone.
  for (std::size_t length = 0; length < good.size(); length += 3) {
    EXPECT_FALSE(PlotStyleTable::parse(good.substr(0, length))) << length;
  }
}

TEST(PlotStyleTableReader, MissingFilesAndDirectoriesGiveNoTable) {
  // readFile gives no table for a path that does not exist, nor for a path that is a directory.
  EXPECT_FALSE(PlotStyleTable::readFile("/nonexistent/plot/style.ctb"));
  EXPECT_FALSE(PlotStyleTable::readFile("/"));
}

}  // namespace
