#pragma once
// The two questions the font engine puts to the host services. The values of the hints and
// font types are those of OdDbBaseHostAppServices::FindFileHint and OdTagFontType, so an
// adapter passes them through unchanged (see ft_host_services_adapter.h). Scoped, so their
// names never clash with the kit's global OdTagFontType enumerators.
#include "od_string.h"

namespace TD_FONT {

enum class FontFileHint : int {
  kFontFile = 1,           // a shape font (.shx) or a font of unknown kind
  kCompiledShapeFile = 2,  // a compiled shape file (.shx)
  kTrueTypeFontFile = 3,   // .ttf, .ttc, .otf or a TrueType face name
};

enum class FontType : int {
  kFontTypeUnknown = 0,
  kFontTypeShx = 1,
  kFontTypeTrueType = 2,
  kFontTypeShape = 3,
  kFontTypeBig = 4,
  kFontTypeRsc = 5,
};

class FontFileServices {
 public:
  virtual ~FontFileServices() = default;
  // Full path of the font file named fileName, or empty when it is not found.
  virtual OdString findFile(const OdString& fileName, FontFileHint hint) = 0;
  // The name of a font to use instead of fontName (a file name or a path); may be empty.
  virtual OdString getSubstituteFont(const OdString& fontName, FontType type) = 0;
};

}  // namespace TD_FONT
