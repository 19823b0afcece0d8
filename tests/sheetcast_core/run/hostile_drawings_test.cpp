// Small hand-made drawings that ask for endless or enormous work: huge angles, hatch patterns
// from far away or with thousands of families, arrays of arrays. Each converts to a readable PDF
// or ends with a clean code; the test's time limit guards against a hang.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "conversion_fixture.h"
#include "hostile_drawings.h"
#include "sheetcast_api.h"
#include "stdout_capture.h"

namespace {

bool qpdfAccepts(const std::string& path) {
  return std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()) == 0;
}

TEST(HostileDrawingsTest, EachConvertsToAReadablePdfOfBoundedSize) {
  ScratchDirectory scratch;
  for (const hostile::Drawing& drawing : hostile::drawings()) {
    const std::string input = scratch.path("drawing.dxf");
    const std::string output = scratch.path("drawing.pdf");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << drawing.text;
    std::remove(output.c_str());
    sheetcast::ExportParams params;
    params.m_enable_log_output = true;
    StdoutCapture capture;
    const sheetcast::ExportResult result =
        sheetcast::ExportPdfWithParams(wide(input).c_str(), wide(output).c_str(), params);
    const std::string trace = capture.text();
    ASSERT_EQ(result, 0) << drawing.what << "\n" << trace;
    EXPECT_TRUE(qpdfAccepts(output)) << drawing.what;
    EXPECT_EQ(trace.find("[WARN] PDF export: the drawing asks for more work than its size allows") !=
                  std::string::npos,
              drawing.cutShort)
        << drawing.what << "\n" << trace;
    // Whatever the drawing asks for, the document stays within the export's content budget.
    EXPECT_LT(readFile(output).size(), 40u << 20) << drawing.what;
  }
}

// One text style per entry of fontFiles, naming that font file, and one text "A" in each style.
std::string textStylesDrawing(const std::vector<std::string>& fontFiles) {
  std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n" + std::to_string(fontFiles.size()) + "\n";
  std::string texts;
  for (std::size_t i = 0; i < fontFiles.size(); ++i) {
    const std::string style = "S" + std::to_string(i);
    tables += "0\nSTYLE\n2\n" + style + "\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\n" + fontFiles[i] + "\n4\n\n";
    texts += "0\nTEXT\n8\n0\n10\n" + std::to_string(i % 50 * 4) + "\n20\n" + std::to_string(i / 50 * 4) +
             "\n30\n0\n40\n2\n1\nA\n7\n" + style + "\n";
  }
  tables += "0\nENDTAB\n0\nENDSEC\n";
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n" + tables + "0\nSECTION\n2\nENTITIES\n" +
         texts + "0\nENDSEC\n0\nEOF\n";
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// Text is drawn as one form per glyph and face, so the uncompressed document shows how many faces
// drew the letter: one, however many spellings of the file the styles use.
TEST(HostileDrawingsTest, TextStylesNamingOneFontFileInManySpellingsShareOneFace) {
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fileExists(font)) GTEST_SKIP() << font << " is not installed";
  ScratchDirectory scratch;
  std::filesystem::create_directory_symlink(std::filesystem::path(font).parent_path(), scratch.path("fonts"));
  const std::string folder = std::filesystem::path(font).parent_path().string();
  std::vector<std::string> spellings;
  std::string dots;
  for (int i = 0; i < 400; ++i) {
    const int kind = i % 4;
    if (kind == 0) dots += "/.";
    if (kind == 0) spellings.push_back(folder + dots + "/DejaVuSans.ttf");
    if (kind == 1) spellings.push_back(dots + font);
    if (kind == 2) spellings.push_back(scratch.path("fonts") + dots + "/DejaVuSans.ttf");
    if (kind == 3) spellings.push_back(folder + "/.." + dots + "/dejavu/DejaVuSans.ttf");
  }
  const std::string input = scratch.path("styles.dxf");
  const std::string output = scratch.path("styles.pdf");
  std::ofstream(input, std::ios::binary) << textStylesDrawing(spellings);
  sheetcast::ExportParams params;
  params.m_export_flags = static_cast<sheetcast::ExportParams::PDFExportFlags>(
      params.m_export_flags & ~sheetcast::ExportParams::kFlateCompression);
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(input).c_str(), wide(output).c_str(), params), 0);
  EXPECT_TRUE(qpdfAccepts(output));
  EXPECT_EQ(occurrences(readFile(output), "/Subtype /Form"), 1u);
}

}  // namespace
