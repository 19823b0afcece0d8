#pragma once
// Colours: the 256-entry drawing colour index palette and entity colours.
//
// Colour references are OdUInt32 values 0x00RRGGBB: red in bits 16-23, green in bits 8-15, blue
// in bits 0-7, the top byte 0. So 0xFFFFFF is white and 0 black. Build and split them with
// ODRGB and ODGETRED/ODGETGREEN/ODGETBLUE.
#include "od_types.h"

constexpr OdUInt32 ODRGB(OdUInt32 red, OdUInt32 green, OdUInt32 blue) {
  return ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu);
}
constexpr OdUInt8 ODGETRED(OdUInt32 color) { return static_cast<OdUInt8>((color >> 16) & 0xFFu); }
constexpr OdUInt8 ODGETGREEN(OdUInt32 color) { return static_cast<OdUInt8>((color >> 8) & 0xFFu); }
constexpr OdUInt8 ODGETBLUE(OdUInt32 color) { return static_cast<OdUInt8>(color & 0xFFu); }

// The standard palette for a page of the given background colour: 256 colour references,
// indexes 0..255. Index 7 is the contrast colour: white on a dark background (luminance below
// 128), black on a light one; index 0 holds the background's own family (black on dark, white on
// light); 1..6 red, yellow, green, cyan, blue, magenta; 8 and 9 greys; 10..249 the hue wheel;
// 250..255 greys. The pointer is to static storage and never null.
const OdUInt32* odcmAcadPalette(OdUInt32 background);
const OdUInt32* odcmAcadDarkPalette();   // for dark backgrounds (index 7 white)
const OdUInt32* odcmAcadLightPalette();  // for light backgrounds (index 7 black)

// The colour reference of colorIndex in palette (the dark palette when palette is null). An
// index outside 0..255 gives the palette's index 7 (the contrast colour).
OdUInt32 odcmLookupRGB(int colorIndex, const OdUInt32* palette = nullptr);
// The index 1..255 whose colour is nearest to rgb (squared RGB distance; the lowest index on a
// tie), in palette (the dark palette when null).
int odcmLookupACI(OdUInt32 rgb, const OdUInt32* palette = nullptr);

// An entity colour: by layer, by block, an index colour or a true colour.
class OdCmEntityColor {
 public:
  enum ColorMethod : OdUInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,  // true colour (RGB)
    kByACI = 0xC3,    // colour index 1..255
    kForeground = 0xC5,
    kNone = 0xC8,
  };
  // Index values with a special meaning.
  enum ACIcolorMethod : OdInt16 { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256 };

  OdCmEntityColor() = default;  // by layer
  explicit OdCmEntityColor(ColorMethod method) { setColorMethod(method); }
  OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setRGB(red, green, blue); }

  ColorMethod colorMethod() const { return m_method; }
  // Sets the method; kByACI keeps a valid index (7 when there was none), kByColor keeps the
  // RGB value (black when there was none).
  void setColorMethod(ColorMethod method);
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }
  bool isForeground() const { return m_method == kForeground; }
  bool isNone() const { return m_method == kNone; }

  // The index form: 0 by block, 256 by layer, 1..255 an index colour, 7 foreground; for a true
  // colour the nearest index of the dark palette; -1 for kNone.
  OdInt16 colorIndex() const;
  // 0 sets by block, 256 by layer, 1..255 an index colour; other values kNone.
  void setColorIndex(OdInt16 index);

  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  // The colour reference (0x00RRGGBB): the true colour, or for an index colour its entry in the
  // dark palette; 0 for the other methods.
  OdUInt32 rgb() const;
  OdUInt8 red() const { return ODGETRED(rgb()); }
  OdUInt8 green() const { return ODGETGREEN(rgb()); }
  OdUInt8 blue() const { return ODGETBLUE(rgb()); }

  // The raw value: method in bits 24-31, then the RGB value or the index in the low 16 bits.
  OdUInt32 color() const;
  void setColor(OdUInt32 raw);

  static OdUInt32 lookUpRGB(OdUInt8 colorIndex) { return odcmLookupRGB(colorIndex); }
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
    return static_cast<OdUInt8>(odcmLookupACI(ODRGB(red, green, blue)));
  }

  friend bool operator==(const OdCmEntityColor& a, const OdCmEntityColor& b) { return a.color() == b.color(); }
  friend bool operator!=(const OdCmEntityColor& a, const OdCmEntityColor& b) { return a.color() != b.color(); }

 private:
  ColorMethod m_method = kByLayer;
  OdInt16 m_index = kACIbyLayer;
  OdUInt32 m_rgb = 0;
};
