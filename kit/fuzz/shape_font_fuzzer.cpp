// libFuzzer target of the shape-font reader: any bytes must give a font or null, and every shape
// of a font must run to a bounded glyph, never crash, hang or read outside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ft_shape_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<TD_FONT::ShapeFont> font = TD_FONT::ShapeFont::parse(std::vector<std::uint8_t>(data, data + size));
  if (!font) return 0;
  for (unsigned number : font->shapeNumbers()) {
    const TD_FONT::ShapeGlyph glyph = font->glyph(number);
    if (glyph.strokes.commands.size() > TD_FONT::ShapeFont::kMaxStrokePoints) std::abort();
  }
  return 0;
}
