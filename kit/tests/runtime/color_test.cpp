// The standard palette, colour look-up and entity colours.
#include <gtest/gtest.h>

#include "od_cm_color.h"

namespace {

// The palette is chosen from the background colour and returned as one of two fixed tables, so
// pointers can be compared. Entry 7 is the contrast colour: white on a dark background, black on a
// light one.
TEST(Palette, BackgroundChoosesTheContrastColour) {
  const OdUInt32* dark = odcmAcadPalette(0x000000);
  const OdUInt32* light = odcmAcadPalette(0xFFFFFF);
  ASSERT_NE(dark, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(dark[7], 0xFFFFFFu);
  EXPECT_EQ(light[7], 0x000000u);
  EXPECT_EQ(odcmAcadPalette(ODRGB(0, 0, 128)), dark) << "dark blue is a dark background";
  EXPECT_EQ(odcmAcadPalette(ODRGB(255, 255, 200)), light);
}

TEST(Palette, StandardEntriesInByteOrderRrGgBb) {
  struct Entry {
    int index;
    OdUInt32 rgb;
  };
  const Entry entries[] = {{1, 0xFF0000}, {2, 0xFFFF00}, {3, 0x00FF00}, {4, 0x00FFFF}, {5, 0x0000FF},
                           {6, 0xFF00FF}, {8, 0x808080}, {9, 0xC0C0C0}, {10, 0xFF0000}, {11, 0xFF7F7F},
                           {20, 0xFF3F00}, {30, 0xFF7F00}, {50, 0xFFFF00}, {90, 0x00FF00}, {130, 0x00FFFF},
                           {170, 0x0000FF}, {210, 0xFF00FF}, {250, 0x333333}, {255, 0xFFFFFF}};
  // Every listed index holds the same value in both palettes.
  for (const OdUInt32* palette : {odcmAcadDarkPalette(), odcmAcadLightPalette()}) {
    for (const Entry& entry : entries) EXPECT_EQ(palette[entry.index], entry.rgb) << "index " << entry.index;
  }
}

// Hue groups start at every tenth index from 10 to 240. Offsets 0, 2, 4, 6 are each compared with
// the offset two higher, up to offset 8. The sum of the three channels must not grow, so index 248
// is the last one read.
TEST(Palette, ShadesOfAHueDarkenInPairs) {
  const OdUInt32* palette = odcmAcadDarkPalette();
  for (int hue = 10; hue < 250; hue += 10) {
    for (int shade = 0; shade < 8; shade += 2) {
      const OdUInt32 brighter = palette[hue + shade];
      const OdUInt32 darker = palette[hue + shade + 2];
      EXPECT_GE(ODGETRED(brighter) + ODGETGREEN(brighter) + ODGETBLUE(brighter),
                ODGETRED(darker) + ODGETGREEN(darker) + ODGETBLUE(darker))
          << hue + shade;
    }
  }
}

TEST(Palette, LookUpByIndexAndNearestIndex) {
  EXPECT_EQ(odcmLookupRGB(1), 0xFF0000u);
  EXPECT_EQ(odcmLookupRGB(7, odcmAcadLightPalette()), 0u);
  // An index outside 0 to 255 yields the palette's contrast entry: white for the default palette,
  // black for the light one, as on the next line.
  EXPECT_EQ(odcmLookupRGB(-1), 0xFFFFFFu) << "out of range gives the contrast colour";
  EXPECT_EQ(odcmLookupRGB(256, odcmAcadLightPalette()), 0u);
  EXPECT_EQ(odcmLookupACI(0xFF0000), 1);
  // odcmLookupACI returns the nearest index, so 0x0000FE, one step from index 5's 0x0000FF, maps
  // to 5.
  EXPECT_EQ(odcmLookupACI(0x0000FE), 5);
  // ODRGB packs red into the highest byte: (1, 2, 3) becomes 0x010203.
  EXPECT_EQ(ODRGB(1, 2, 3), 0x010203u);
  EXPECT_EQ(ODGETRED(0x010203), 1);
  EXPECT_EQ(ODGETGREEN(0x010203), 2);
  EXPECT_EQ(ODGETBLUE(0x010203), 3);
}

// A colour index of 0 means by block, 1 to 255 a palette colour whose rgb comes from the palette,
// and 256 by layer. 300 gives none. setRGB switches the method to by colour. color() returns the
// whole packed value, so copying it makes two equal colours.
TEST(EntityColor, MethodsAndIndexes) {
  OdCmEntityColor color;
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(color.colorIndex(), 256);
  color.setColorIndex(0);
  EXPECT_TRUE(color.isByBlock());
  color.setColorIndex(3);
  EXPECT_TRUE(color.isByACI());
  EXPECT_EQ(color.colorIndex(), 3);
  EXPECT_EQ(color.rgb(), 0x00FF00u);
  color.setColorIndex(256);
  EXPECT_TRUE(color.isByLayer());
  color.setColorIndex(300);
  EXPECT_TRUE(color.isNone());
  color.setRGB(10, 20, 30);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.rgb(), 0x0A141Eu);
  EXPECT_EQ(color.red(), 10);
  OdCmEntityColor copy;
  copy.setColor(color.color());
  EXPECT_EQ(copy, color);
  EXPECT_NE(copy, OdCmEntityColor());
}

}  // namespace
