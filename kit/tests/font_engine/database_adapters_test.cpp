/*
 * Checks the adapters between the database and the font engine. HostAppFontServices forwards file
 * lookups and font substitution to an OdDbHostAppServices, with the kit's hints and font types
 * passed as integers and the drawing passed on. FontEngine resolves fonts through that adapter and
 * falls back when the host finds nothing. singleLineTextInput and mtextInput turn a text entity
 * and its style into layout input, taking unset entity values from the style, and styleFontName
 * derives the style's font name. RecordingServices logs each call as a string so order and
 * arguments can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ft_database_adapters.h"
#include "test_fonts.h"

using namespace TD_FONT;

namespace {

// Converts to a narrow string so calls can be logged as std::string.
std::string narrow(const OdString& text) { return OdAnsiString(text).c_str(); }

// Records what reaches the host services.
class RecordingServices : public OdDbHostAppServices {
 public:
  std::vector<std::string> calls;
  OdRxObject* lastDatabase = nullptr;

  // Logs the name and the hint number and keeps the drawing pointer. Only arial.ttf is found, as
  // the Liberation Sans path; any other name gives an empty string.
  OdString findFile(const OdString& file, OdRxObject* pDb, FindFileHint hint) override {
    calls.push_back("find " + narrow(file) + " " + std::to_string(static_cast<int>(hint)));
    lastDatabase = pDb;
    return file == OdString("arial.ttf") ? OdString(font_test::kLiberationSans.c_str()) : OdString();
  }
  // Logs the request and returns an empty string, so no substitute is ever offered.
  OdString getSubstituteFont(const OdString& fontName, OdTagFontType fontType) override {
    calls.push_back("substitute " + narrow(fontName) + " " + std::to_string(static_cast<int>(fontType)));
    return OdString();
  }
};

// The expected strings fix the integer each kit hint and font type is passed as: shape fonts 1 and
// big fonts 4. An adapter with no services gives empty results instead of calling through.
TEST(DatabaseAdapters, HostServicesReceiveTheKitsHintsAndTypesAndTheDrawing) {
  OdStaticRxObject<RecordingServices> services;
  OdRxObject* drawing = &services;  // any object stands for the drawing here
  HostAppFontServices adapter(&services, drawing);
  adapter.findFile(OdString("txt.shx"), FontFileHint::kFontFile);
  adapter.findFile(OdString("a.shx"), FontFileHint::kCompiledShapeFile);
  adapter.findFile(OdString("arial.ttf"), FontFileHint::kTrueTypeFontFile);
  adapter.getSubstituteFont(OdString("txt.shx"), FontType::kFontTypeShx);
  adapter.getSubstituteFont(OdString("big.shx"), FontType::kFontTypeBig);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"find txt.shx 1", "find a.shx 2", "find arial.ttf 3",
                                                      "substitute txt.shx 1", "substitute big.shx 4"}));
  EXPECT_EQ(services.lastDatabase, drawing);

  HostAppFontServices none(nullptr, nullptr);
  EXPECT_TRUE(none.findFile(OdString("arial.ttf"), FontFileHint::kTrueTypeFontFile).isEmpty());
  EXPECT_TRUE(none.getSubstituteFont(OdString("arial.ttf"), FontType::kFontTypeTrueType).isEmpty());
}

// Skipped when the font file is missing, since arial.ttf resolves to that path. txt.shx is not
// found and gets no substitute, so the engine falls back; the log shows substitution is asked only
// after a failed lookup.
TEST(DatabaseAdapters, EngineResolvesThroughTheHostServices) {
  if (!font_test::haveFont(font_test::kLiberationSans)) GTEST_SKIP() << "Liberation Sans is not installed";
  OdStaticRxObject<RecordingServices> services;
  HostAppFontServices adapter(&services, nullptr);
  FontEngine engine(&adapter);
  EXPECT_EQ(engine.resolveFont(OdString("arial.ttf")).face->filePath(), font_test::kLiberationSans);
  EXPECT_EQ(engine.resolveFont(OdString("txt.shx")).source, FontSource::kFallback);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"find arial.ttf 3", "find txt.shx 1", "substitute txt.shx 1"}));
}

// The entity sets no height and a width factor of 0, so input takes the style's size 3.5 and X
// scale 0.7. mirrorInX sets backward but not upside down. Later, the entity's own height and width
// factor win, and a null style leaves the font file name empty.
TEST(DatabaseAdapters, TextEntityAndStyleBecomeLayoutInput) {
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdRxObjectImpl<OdDbTextStyleTableRecord>::createObject();
  style->setFileName(OdString("simplex.shx"));
  style->setBigFontFileName(OdString("gbcbig.shx"));
  style->setXScale(0.7);
  style->setTextSize(3.5);
  OdSmartPtr<OdDbText> text = OdRxObjectImpl<OdDbText>::createObject();
  text->setTextString(OdString("%%c20"));
  text->setPosition(OdGePoint3d(1, 2, 3));
  text->setAlignmentPoint(OdGePoint3d(4, 5, 6));
  text->setRotation(0.5);
  text->setOblique(0.25);
  text->setWidthFactor(0.0);  // not set: the style's
  text->setHorizontalMode(OdDb::kTextFit);
  text->setVerticalMode(OdDb::kTextTop);
  text->mirrorInX(true);
  text->setNormal(OdGeVector3d(0, 0, -1));

  SingleLineTextInput input = singleLineTextInput(*text, style.get());
  EXPECT_EQ(input.text, OdString("%%c20"));
  EXPECT_EQ(input.fontFileName, OdString("simplex.shx"));
  EXPECT_EQ(input.bigFontFileName, OdString("gbcbig.shx"));
  EXPECT_EQ(input.height, 3.5);  // the entity has none: the style's fixed height
  EXPECT_EQ(input.widthFactor, 0.7);
  EXPECT_EQ(input.obliqueAngle, 0.25);
  EXPECT_EQ(input.rotation, 0.5);
  EXPECT_EQ(input.position, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(input.alignmentPoint, OdGePoint3d(4, 5, 6));
  EXPECT_EQ(input.normal, OdGeVector3d(0, 0, -1));
  EXPECT_EQ(input.horizontalMode, TextHorizontalMode::kFit);
  EXPECT_EQ(input.verticalMode, TextVerticalMode::kTop);
  EXPECT_TRUE(input.backward);
  EXPECT_FALSE(input.upsideDown);

  text->setHeight(2.0);
  text->setWidthFactor(1.5);
  input = singleLineTextInput(*text, nullptr);
  EXPECT_EQ(input.height, 2.0);
  EXPECT_EQ(input.widthFactor, 1.5);
  EXPECT_TRUE(input.fontFileName.isEmpty());
}

TEST(DatabaseAdapters, StyleFontNames) {
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdRxObjectImpl<OdDbTextStyleTableRecord>::createObject();
  // With a face name set, styleFontName returns that face name.
  style->setFont(OdString("SimSun"), false, false, 134, 2);
  EXPECT_EQ(styleFontName(style.get()), OdString("SimSun"));  // a face name stays as it is
  const struct {
    const char* fileName;
    const char* expected;
  } cases[] = {
      {"simsun.ttc", "simsun.ttc"},
      {"txt", "txt.shx"},  // a font file without extension is a shape font
      {"romans.shx", "romans.shx"},
      {"C:\\fonts.d\\txt", "C:\\fonts.d\\txt.shx"},
      {"/fonts.d/arial.ttf", "/fonts.d/arial.ttf"},
  };
  // A file name without an extension gets ".shx", and a dot in a directory name does not count as
  // an extension.
  for (const auto& c : cases) {
    style->setFileName(OdString(c.fileName));
    EXPECT_EQ(styleFontName(style.get()), OdString(c.expected)) << c.fileName;
  }
  EXPECT_TRUE(styleFontName(nullptr).isEmpty());
}

// Height, location, width and direction come from the entity, while the width factor and oblique
// angle come from the style. The style has no big font, so that name stays empty, and
// kMiddleCenter arrives as the integer attachment 5.
TEST(DatabaseAdapters, MTextEntityAndStyleBecomeLayoutInput) {
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdRxObjectImpl<OdDbTextStyleTableRecord>::createObject();
  style->setFileName(OdString("arial.ttf"));
  style->setXScale(0.8);
  style->setObliquingAngle(0.1);
  OdSmartPtr<OdDbMText> mtext = OdRxObjectImpl<OdDbMText>::createObject();
  mtext->setContents(OdString("a\\Pb"));
  mtext->setLocation(OdGePoint3d(7, 8, 0));
  mtext->setTextHeight(2.5);
  mtext->setWidth(40.0);
  mtext->setAttachment(OdDbMText::kMiddleCenter);
  mtext->setLineSpacingFactor(1.5);
  mtext->setDirection(OdGeVector3d(0, 1, 0));

  MTextInput input = mtextInput(*mtext, style.get());
  EXPECT_EQ(input.contents, OdString("a\\Pb"));
  EXPECT_EQ(input.fontFileName, OdString("arial.ttf"));
  EXPECT_TRUE(input.bigFontFileName.isEmpty());
  EXPECT_EQ(input.height, 2.5);
  EXPECT_EQ(input.widthFactor, 0.8);
  EXPECT_EQ(input.obliqueAngle, 0.1);
  EXPECT_EQ(input.location, OdGePoint3d(7, 8, 0));
  EXPECT_EQ(input.direction, OdGeVector3d(0, 1, 0));
  EXPECT_EQ(input.referenceWidth, 40.0);
  EXPECT_EQ(input.attachment, 5);
  EXPECT_EQ(input.lineSpacingFactor, 1.5);
}

}  // namespace
