// libFuzzer target of the whole conversion: the first bytes of an input choose the request
// (conversion_options.h), the rest is written as the drawing file, and the exported call reads
// it and writes the PDF. Any input must end in a result code, never a crash, a hang or memory
// exhausted; a code of 0 must come with a PDF file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "conversion_options.h"
#include "scratch_files.h"
#include "sheetcast_api.h"

namespace {

const conversion_fuzz::ScratchFiles& scratchFiles() {
  static const conversion_fuzz::ScratchFiles files;
  return files;
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

void writeDrawing(const std::string& path, std::string_view drawing) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(drawing.data(), static_cast<std::streamsize>(drawing.size()));
  if (!file.flush()) {
    std::fprintf(stderr, "conversion fuzzer: cannot write %s\n", path.c_str());
    std::abort();
  }
}

bool startsAsPdf(const std::string& path) {
  char head[5] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(head, sizeof head) && std::string(head, sizeof head) == "%PDF-";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const conversion_fuzz::ScratchFiles& files = scratchFiles();
  const conversion_fuzz::ConversionInput input = conversion_fuzz::decodeConversionInput(data, size);
  writeDrawing(files.drawingPath(), input.drawing);
  std::remove(files.pdfPath().c_str());
  const sheetcast::ExportResult result = sheetcast::ExportPdfWithParams(
      wide(files.drawingPath()).c_str(), wide(files.pdfPath()).c_str(), input.params);
  // Success reported without a document is a fault of its own.
  if (result == sheetcast::kExportOk && !startsAsPdf(files.pdfPath())) __builtin_trap();
  return 0;
}
