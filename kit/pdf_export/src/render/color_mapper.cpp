/*
 * Maps drawing colours to PDF RGB. The constructor copies the caller's palette, or the standard
 * palette for the background, and picks a foreground from index 7 that differs from the
 * background. map resolves index colours and swaps any colour equal to the background for the
 * foreground. It then applies the policy: mono gives black, grayscale the weighted luminance, and
 * any other policy the colour itself.
 */
#include "render/color_mapper.h"

#include <algorithm>
#include <cmath>

#include "od_cm_color.h"

namespace pdf_export {

ColorMapper::ColorMapper(const OdUInt32* palette, OdUInt32 background,
                         TD_PDF_2D_EXPORT::PDFExport2DParams::ColorPolicy policy)
    : m_background(background & 0xFFFFFFu), m_policy(policy) {
  const OdUInt32* source = palette ? palette : odcmAcadPalette(m_background);
  std::copy(source, source + 256, m_palette);
  m_foreground = m_palette[7] & 0xFFFFFFu;
  // When the caller's index 7 equals the background, the standard palette's index 7 for that
  // background is used instead.
  if (m_foreground == m_background) m_foreground = odcmAcadPalette(m_background)[7] & 0xFFFFFFu;
}

pdf_writer::Rgb ColorMapper::split(OdUInt32 rgb) {
  return pdf_writer::Rgb{ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb)};
}

pdf_writer::Rgb ColorMapper::map(const DrawColor& color) const {
  OdUInt32 rgb = color.rgb;
  if (color.isIndex) {
    // An index outside 0 to 255 is drawn as index 7.
    const int index = (color.index >= 0 && color.index <= 255) ? color.index : 7;
    rgb = m_palette[index];
  }
  if ((rgb & 0xFFFFFFu) == m_background) rgb = m_foreground;  // never invisible on its paper
  using Params = TD_PDF_2D_EXPORT::PDFExport2DParams;
  if (m_policy == Params::kMono) return pdf_writer::Rgb{0, 0, 0};
  pdf_writer::Rgb result = split(rgb);
  if (m_policy == Params::kGrayscale) {
    // Example: pure red (255, 0, 0) gives 0.299 × 255 = 76.245, which rounds to grey 76.
    const double luminance = 0.299 * result.red + 0.587 * result.green + 0.114 * result.blue;
    const auto grey = static_cast<std::uint8_t>(std::min(255.0, std::round(luminance)));
    return pdf_writer::Rgb{grey, grey, grey};
  }
  return result;
}

}  // namespace pdf_export
