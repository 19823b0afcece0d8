#pragma once
// Turns drawing colours into page colours: colour indexes through the export record's palette
// (else the standard palette for the page background), true colours as they are, then the
// colour policy (monochrome: black; grayscale: luminance grey). A colour equal to the page
// background (white on white paper) is drawn in the foreground colour, as index 7 is.
#include "od_types.h"
#include "pdf_export_params.h"
#include "writer/content_stream.h"

namespace pdf_export {

// A drawing colour after ByLayer/ByBlock resolution: an index 1..255 or a true colour.
struct DrawColor {
  bool isIndex = true;
  int index = 7;
  OdUInt32 rgb = 0;  // 0x00RRGGBB when !isIndex

  static DrawColor fromIndex(int index) { return DrawColor{true, index, 0}; }
  static DrawColor fromRgb(OdUInt32 rgb) { return DrawColor{false, 0, rgb}; }
};

class ColorMapper {
 public:
  // palette may be null (the standard palette is used); it is copied.
  ColorMapper(const OdUInt32* palette, OdUInt32 background,
              TD_PDF_2D_EXPORT::PDFExport2DParams::ColorPolicy policy);

  pdf_writer::Rgb map(const DrawColor& color) const;
  // The page background (no policy applied: the paper keeps its colour).
  pdf_writer::Rgb background() const { return split(m_background); }
  bool hasBackgroundFill() const { return (m_background & 0xFFFFFFu) != 0xFFFFFFu; }

 private:
  static pdf_writer::Rgb split(OdUInt32 rgb);

  OdUInt32 m_palette[256];
  OdUInt32 m_background;
  OdUInt32 m_foreground;  // index 7, or the standard one when the palette's equals the background
  TD_PDF_2D_EXPORT::PDFExport2DParams::ColorPolicy m_policy;
};

}  // namespace pdf_export
