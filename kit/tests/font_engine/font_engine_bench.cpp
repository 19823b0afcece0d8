// Benchmark: lays out a drawing's worth of text (100,000 TEXT and 10,000 MTEXT entities) and
// reports the rates and cache figures. Run by hand; it asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "ft_text_layout.h"

using namespace TD_FONT;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  // Null services leave only the fallback face, whose cache figures are printed at the end.
  FontEngine engine(nullptr);
  if (!engine.fallbackFace()) {
    std::printf("no TrueType font on this system\n");
    return 1;
  }
  TextLayouter layouter(engine);
  const int kTexts = 100000;
  const int kMTexts = 10000;

  TextLayoutResult result;  // reused, as an exporter would
  std::size_t glyphs = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTexts; ++i) {
    SingleLineTextInput input;
    // Room labels and dimensions-like numbers: many repeats, some unique strings.
    std::wstring text =
        (i % 4 == 0) ? L"ROOM " + std::to_wstring(i % 500) : L"%%c" + std::to_wstring(i) + L" mm";
    // Every fourth text is one of 500 labels: i=4 and i=2004 both give "ROOM 4". The rest are
    // unique, such as "%%c5 mm" for i=5.
    input.text = OdString(text);
    input.height = 2.5;
    // Eight rotations, from 0 to 1.75 in steps of 0.25.
    input.rotation = (i % 8) * 0.25;
    // Positions fill a grid 1000 wide.
    input.position = OdGePoint3d(i % 1000, i / 1000, 0);
    input.alignmentPoint = input.position;
    // Cycles through the first three horizontal modes.
    input.horizontalMode = static_cast<TextHorizontalMode>(i % 3);
    layouter.layoutText(input, result);
    glyphs += result.glyphs.size();
  }
  double textSeconds = secondsSince(start);

  std::size_t mtextGlyphs = 0;
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMTexts; ++i) {
    MTextInput input;
    // There are only 100 distinct contents, each a formatted heading followed by a fixed second
    // paragraph.
    input.contents = OdString(L"{\\H1.2x;\\C1;NOTE " + std::to_wstring(i % 100) +
                              L"}\\PAll dimensions in millimetres unless stated otherwise.");
    input.height = 2.5;
    input.referenceWidth = 60.0;
    // Attachment runs from 1 to 9.
    input.attachment = 1 + i % 9;
    input.location = OdGePoint3d(i % 100, i / 100, 0);
    layouter.layoutMText(input, result);
    mtextGlyphs += result.glyphs.size();
  }
  double mtextSeconds = secondsSince(start);

  FontFace* face = engine.fallbackFace();
  std::printf("TEXT:  %d entities, %zu glyphs in %.3f s: %.0f texts/s, %.0f glyphs/s\n", kTexts, glyphs,
              textSeconds, kTexts / textSeconds, glyphs / textSeconds);
  std::printf("MTEXT: %d entities, %zu glyphs in %.3f s: %.0f texts/s, %.0f glyphs/s\n", kMTexts, mtextGlyphs,
              mtextSeconds, kMTexts / mtextSeconds, mtextGlyphs / mtextSeconds);
  // These figures cover the fallback face only.
  std::printf("distinct outlines %zu, shaped strings %zu (face %s)\n", face->outlineCacheSize(),
              face->shapeCacheSize(), face->filePath().c_str());
  return 0;
}
