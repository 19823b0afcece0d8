/*
 * Builds two 256-entry colour-index palettes, one for a dark background and one for a light one,
 * and converts between colour indexes and RGB values in both directions. Each palette is made
 * once, on the first call of its accessor, and odcmAcadPalette picks one by the background's
 * luminance. OdCmEntityColor stores a colour method together with either an index or an RGB value.
 * color() packs the method into the top byte of a 32-bit word, and setColor unpacks it again.
 */
#include "od_cm_color.h"

#include <array>

namespace {

using Palette = std::array<OdUInt32, 256>;

// Brightness of the five shades of each hue of the wheel (indexes 10..249), brightest first.
constexpr int kShadeValue[5] = {255, 165, 127, 76, 38};
constexpr int kGreys[6] = {51, 80, 105, 130, 190, 255};  // indexes 250..255

OdUInt32 grey(int value) { return ODRGB(value, value, value); }

// One wheel colour: 24 hues 15 degrees apart; even variants fully saturated, odd ones half.
OdUInt32 wheelColor(int index) {
  // Each hue takes ten consecutive indexes. Half the variant picks the shade and its parity picks
  // the saturation, so index 47 gives hue 3, variant 7, shade kShadeValue[3] = 76 and half
  // saturation.
  const int hue = (index - 10) / 10;
  const int variant = (index - 10) % 10;
  const int value = kShadeValue[variant / 2];
  const bool half = (variant % 2) != 0;
  const double step = (hue % 4) / 4.0;
  double fractions[3] = {0, 0, 0};
  // hue / 4 picks one of six sectors. Inside a sector, step goes 0, 0.25, 0.5, 0.75 and ramps one
  // channel while another stays at full. For example, index 20 gives hue 1, case 0 and fractions
  // {1, 0.25, 0}, which makes (255, 63, 0).
  switch (hue / 4) {
    case 0: fractions[0] = 1; fractions[1] = step; break;
    case 1: fractions[0] = 1 - step; fractions[1] = 1; break;
    case 2: fractions[1] = 1; fractions[2] = step; break;
    case 3: fractions[1] = 1 - step; fractions[2] = 1; break;
    case 4: fractions[0] = step; fractions[2] = 1; break;
    default: fractions[0] = 1; fractions[2] = 1 - step; break;
  }
  // Half saturation raises every channel's floor to value / 2, and static_cast truncates. Index 11
  // has minimum 127 and gives (255, 127, 127), while index 10 gives (255, 0, 0).
  const int minimum = half ? value / 2 : 0;
  int channels[3];
  for (int c = 0; c < 3; ++c) channels[c] = minimum + static_cast<int>(fractions[c] * (value - minimum));
  return ODRGB(channels[0], channels[1], channels[2]);
}

// Index 0 holds the background and index 7 the contrasting foreground. Indexes 1 to 9 are fixed
// colours and the two loops fill the rest, so every one of the 256 entries is set.
Palette makePalette(bool darkBackground) {
  Palette palette{};
  const OdUInt32 foreground = darkBackground ? 0xFFFFFFu : 0u;
  palette[0] = darkBackground ? 0u : 0xFFFFFFu;
  palette[1] = ODRGB(255, 0, 0);
  palette[2] = ODRGB(255, 255, 0);
  palette[3] = ODRGB(0, 255, 0);
  palette[4] = ODRGB(0, 255, 255);
  palette[5] = ODRGB(0, 0, 255);
  palette[6] = ODRGB(255, 0, 255);
  palette[7] = foreground;
  palette[8] = grey(128);
  palette[9] = grey(192);
  for (int index = 10; index < 250; ++index) palette[index] = wheelColor(index);
  for (int index = 250; index < 256; ++index) palette[index] = grey(kGreys[index - 250]);
  return palette;
}

bool isDark(OdUInt32 color) {
  // Uses the weights 0.299, 0.587 and 0.114, scaled by 1000, with integer division. Pure blue
  // gives 28 and counts as dark. Pure yellow gives 225, and grey 128 gives exactly 128, so both
  // count as light.
  const int luminance = (299 * ODGETRED(color) + 587 * ODGETGREEN(color) + 114 * ODGETBLUE(color)) / 1000;
  return luminance < 128;
}

}  // namespace

const OdUInt32* odcmAcadDarkPalette() {
  // A function-local static, built on the first call. The returned pointer stays valid for the
  // rest of the program.
  static const Palette palette = makePalette(true);
  return palette.data();
}

const OdUInt32* odcmAcadLightPalette() {
  static const Palette palette = makePalette(false);
  return palette.data();
}

const OdUInt32* odcmAcadPalette(OdUInt32 background) {
  return isDark(background) ? odcmAcadDarkPalette() : odcmAcadLightPalette();
}

OdUInt32 odcmLookupRGB(int colorIndex, const OdUInt32* palette) {
  // A null palette falls back to the dark one. An index outside 0..255 yields entry 7, the
  // foreground.
  if (!palette) palette = odcmAcadDarkPalette();
  if (colorIndex < 0 || colorIndex > 255) return palette[7];
  return palette[colorIndex];
}

int odcmLookupACI(OdUInt32 rgb, const OdUInt32* palette) {
  if (!palette) palette = odcmAcadDarkPalette();
  // The search starts at 1, so index 0, the background, is never returned. bestDistance -1 means
  // no candidate yet. Only a strictly smaller distance replaces the best, so ties keep the lower
  // index: (255, 0, 0) matches both 1 and 10 and returns 1.
  int best = 1;
  long bestDistance = -1;
  for (int index = 1; index < 256; ++index) {
    const long dr = static_cast<long>(ODGETRED(rgb)) - ODGETRED(palette[index]);
    const long dg = static_cast<long>(ODGETGREEN(rgb)) - ODGETGREEN(palette[index]);
    const long db = static_cast<long>(ODGETBLUE(rgb)) - ODGETBLUE(palette[index]);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance >= 0 && distance >= bestDistance) continue;
    best = index;
    bestDistance = distance;
  }
  return best;
}

// The pseudo-methods get their reserved index. kByACI keeps the current index only if it is in
// 1..255 and otherwise falls back to the foreground. m_rgb is left untouched.
void OdCmEntityColor::setColorMethod(ColorMethod method) {
  m_method = method;
  if (method == kByLayer) m_index = kACIbyLayer;
  if (method == kByBlock) m_index = kACIbyBlock;
  if (method == kForeground) m_index = kACIforeground;
  if (method == kByACI && (m_index < 1 || m_index > 255)) m_index = kACIforeground;
}

// For kByColor the index is recomputed on each call as the nearest palette entry to m_rgb, using
// odcmLookupACI's default palette argument.
OdInt16 OdCmEntityColor::colorIndex() const {
  switch (m_method) {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    case kByACI: return m_index;
    case kForeground: return kACIforeground;
    case kByColor: return static_cast<OdInt16>(odcmLookupACI(m_rgb));
    default: return -1;
  }
}

// Any index that is not by-block, by-layer or in 1..255 leaves the colour with method kNone and
// index -1.
void OdCmEntityColor::setColorIndex(OdInt16 index) {
  if (index == kACIbyBlock) {
    setColorMethod(kByBlock);
  } else if (index == kACIbyLayer) {
    setColorMethod(kByLayer);
  } else if (index >= 1 && index <= 255) {
    m_index = index;
    m_method = kByACI;
  } else {
    m_method = kNone;
    m_index = -1;
  }
}

void OdCmEntityColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
  m_method = kByColor;
  m_rgb = ODRGB(red, green, blue);
}

// Only kByColor and kByACI have a colour of their own. By-layer, by-block, foreground and none all
// give 0.
OdUInt32 OdCmEntityColor::rgb() const {
  if (m_method == kByColor) return m_rgb;
  if (m_method == kByACI) return odcmLookupRGB(m_index);
  return 0;
}

OdUInt32 OdCmEntityColor::color() const {
  const OdUInt32 methodBits = static_cast<OdUInt32>(m_method) << 24;
  if (m_method == kByColor) return methodBits | m_rgb;
  // The index goes through OdUInt16 so that a negative value such as -1 becomes 0xFFFF instead of
  // sign-extending into the method byte.
  return methodBits | static_cast<OdUInt16>(m_index);
}

// Reverses color(). For kByACI the low 16 bits are read as signed, so 0xFFFF becomes -1 and ends
// as kNone. A top byte that matches no method falls out of the switch to kNone.
void OdCmEntityColor::setColor(OdUInt32 raw) {
  const auto method = static_cast<ColorMethod>(raw >> 24);
  switch (method) {
    case kByColor: setRGB(ODGETRED(raw), ODGETGREEN(raw), ODGETBLUE(raw)); return;
    case kByACI: setColorIndex(static_cast<OdInt16>(raw & 0xFFFF)); return;
    case kByLayer: case kByBlock: case kForeground: case kNone: setColorMethod(method); return;
  }
  setColorMethod(kNone);
}
