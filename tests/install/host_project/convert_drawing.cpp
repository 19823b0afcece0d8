// A minimal host of libsheetcast_core, built against the installed package:
//   convert_drawing INPUT OUTPUT.pdf
// It converts every paper layout of the drawing, each fitted to an A3 landscape page.
#include <sheetcast_core/sheetcast_api.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Paths reach the library as wide strings; the C library converts them from the locale's
// multibyte form (UTF-8 here).
std::wstring widen(const char* text) {
  std::wstring wide(std::mbstowcs(nullptr, text, 0) + 1, L'\0');
  wide.resize(std::mbstowcs(&wide[0], text, wide.size()));
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT.pdf\n", argv[0]);
    return 2;
  }
  std::setlocale(LC_ALL, "C.UTF-8");

  sheetcast::ExportParams params;
  params.m_layout_scope = -3;  // the model layout, then every paper layout
  params.m_paper_width = 420.0;
  params.m_paper_height = 297.0;
  params.m_margin = 10;

  const sheetcast::ExportResult result =
      sheetcast::ExportPdfWithParams(widen(argv[1]).c_str(), widen(argv[2]).c_str(), params);
  std::printf("libsheetcast_core %s: result %d\n", sheetcast::GetSheetcastCoreVersion(), result);
  return result == sheetcast::kExportOk ? 0 : 1;
}
