/*
 * Loads a font file either as a scalable FreeType face paired with a HarfBuzz font, or as a shape
 * font read through ShapeFont, and serves both through one FontFace: glyph indices, advances,
 * outlines and shaped runs. TrueType values are multiplied by the inverse of the cap height, so a
 * cap-height letter measures 1. Glyph indices, outlines and shape advances are cached per face and
 * filled on first request, while shaped strings live in a two-generation cache. For shape fonts,
 * characters become shape numbers by font kind and, when a code page is given, through an iconv
 * encoder, and damaged shapes count as missing. Both loaders return null on any failure, so a
 * FontFace exists only once loading succeeded.
 */
#include "ft_font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <hb.h>
#include <iconv.h>

#include "ft_shape_font.h"

#include <algorithm>
#include <unordered_map>

namespace TD_FONT {

namespace {

// Made-up bold thickens glyphs by this fraction of the em, as FreeType's own emboldening does.
constexpr double kEmboldenFraction = 24.0;

// Shaped strings per generation of a face's cache by default (see setShapeCacheLimit).
constexpr std::size_t kDefaultShapeCacheLimit = 65536;

// Deleters that let unique_ptr release FreeType and HarfBuzz handles.
struct FreeTypeLibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct HarfBuzzFontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
// Characters to the bytes of a code page (iconv), for shape fonts numbered by them.
class CodePageEncoder {
 public:
  // An empty code page leaves the converter at the (iconv_t)-1 mark, which iconv_open also returns
  // on failure, so encode then yields empty bytes.
  explicit CodePageEncoder(const std::string& codePage) {
    if (!codePage.empty()) m_converter = iconv_open(codePage.c_str(), "UTF-32LE");
  }
  ~CodePageEncoder() {
    if (valid()) iconv_close(m_converter);
  }
  CodePageEncoder(const CodePageEncoder&) = delete;
  CodePageEncoder& operator=(const CodePageEncoder&) = delete;

  bool valid() const { return m_converter != reinterpret_cast<iconv_t>(-1); }
  // The bytes of character (at most 4); empty when the code page has none for it.
  std::string encode(char32_t character) {
    if (!valid()) return std::string();
    // Resets the shift state so that a stateful encoding starts fresh for each character.
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    // Little-endian byte order to match the UTF-32LE source; the four bytes are exactly one
    // character.
    char input[4] = {static_cast<char>(character & 0xFF), static_cast<char>((character >> 8) & 0xFF),
                     static_cast<char>((character >> 16) & 0xFF), static_cast<char>((character >> 24) & 0xFF)};
    // Room for multi-byte and shift sequences; running out of room also counts as failure and
    // yields empty bytes.
    char output[8];
    char* in = input;
    char* out = output;
    std::size_t inLeft = sizeof input, outLeft = sizeof output;
    // (size_t)-1 means the character has no mapping in the code page or could not be converted.
    if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return std::string();
    return std::string(output, static_cast<std::size_t>(out - output));
  }

 private:
  iconv_t m_converter = reinterpret_cast<iconv_t>(-1);
};

struct HarfBuzzBufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

using FreeTypeLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeFaceDeleter>;
using HarfBuzzFont = std::unique_ptr<hb_font_t, HarfBuzzFontDeleter>;
using HarfBuzzBuffer = std::unique_ptr<hb_buffer_t, HarfBuzzBufferDeleter>;

// Collects an outline in font units (FreeType gives 26.6 values at a size of one unit per
// pixel, hence the division by 64) scaled to glyph space.
struct OutlineBuilder {
  GlyphOutline* outline;
  double scale;
  bool open = false;

  // Example: x = 640 in 26.6 is 10 font units, and with a cap height of 700 the scale 1/700 gives
  // about 0.0143.
  OdGePoint2d point(const FT_Vector* vector) const {
    return OdGePoint2d(vector->x / 64.0 * scale, vector->y / 64.0 * scale);
  }
  // Emits kClose only for a contour that is still open, so neither a later moveTo nor the final
  // call adds a second close.
  void closeContour() {
    if (!open) return;
    PathCommand command;
    command.kind = PathCommandKind::kClose;
    outline->commands.push_back(command);
    open = false;
  }
  // Points fill in order; callers pass at most three vectors, the number a cubic needs.
  void add(PathCommandKind kind, std::initializer_list<const FT_Vector*> vectors) {
    PathCommand command;
    command.kind = kind;
    int index = 0;
    for (const FT_Vector* vector : vectors) command.points[index++] = point(vector);
    outline->commands.push_back(command);
  }

  // FreeType callbacks: user is the builder handed to FT_Outline_Decompose, and returning 0 lets
  // decomposition go on. moveTo closes the previous contour because FreeType sends no close event.
  static int moveTo(const FT_Vector* to, void* user) {
    auto* self = static_cast<OutlineBuilder*>(user);
    self->closeContour();
    self->add(PathCommandKind::kMoveTo, {to});
    self->open = true;
    ++self->outline->contourCount;
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    static_cast<OutlineBuilder*>(user)->add(PathCommandKind::kLineTo, {to});
    return 0;
  }
  // FreeType conics are quadratic Béziers, stored as kQuadTo with the control point first and the
  // end point second.
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<OutlineBuilder*>(user)->add(PathCommandKind::kQuadTo, {control, to});
    return 0;
  }
  static int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    static_cast<OutlineBuilder*>(user)->add(PathCommandKind::kCubicTo, {control1, control2, to});
    return 0;
  }
};

}  // namespace

// Bounds include curve control points, so they can exceed the drawn curve; an outline with no
// points leaves min and max untouched.
void computeOutlineBounds(GlyphOutline& outline) {
  bool first = true;
  for (const PathCommand& command : outline.commands) {
    int count = 0;
    switch (command.kind) {
      case PathCommandKind::kMoveTo:
      case PathCommandKind::kLineTo: count = 1; break;
      case PathCommandKind::kQuadTo: count = 2; break;
      case PathCommandKind::kCubicTo: count = 3; break;
      case PathCommandKind::kClose: count = 0; break;
    }
    for (int i = 0; i < count; ++i) {
      const OdGePoint2d& p = command.points[i];
      if (first) {
        outline.minX = outline.maxX = p.x;
        outline.minY = outline.maxY = p.y;
        first = false;
        continue;
      }
      outline.minX = std::min(outline.minX, p.x);
      outline.maxX = std::max(outline.maxX, p.x);
      outline.minY = std::min(outline.minY, p.y);
      outline.maxY = std::max(outline.maxY, p.y);
    }
  }
}

struct FontFace::Impl {
  std::string path;
  int index = 0;
  // Declared before face: members are destroyed in reverse order, so the face is freed before its
  // library.
  FreeTypeLibrary library;
  FreeTypeFace face;
  HarfBuzzFont hbFont;
  HarfBuzzBuffer hbBuffer;
  double unitsPerEm = 1000.0;
  double capHeight = 700.0;  // font units
  // 1 / capHeight, multiplying font units into glyph space.
  double toGlyphSpace = 1.0 / 700.0;
  double ascender = 1.0;
  double descender = -0.3;
  double emboldenStrength = 0.0;  // font units added to each glyph's thickness and advance
  // Keyed by glyph id for TrueType and by shape number for shape fonts.
  std::unordered_map<unsigned, GlyphOutline> outlines;
  // Current generation of shaped strings; previousShaped is the one before it (see shape).
  std::unordered_map<std::u32string, ShapedRun> shaped;
  std::unordered_map<std::u32string, ShapedRun> previousShaped;
  std::size_t shapeCacheLimit = kDefaultShapeCacheLimit;
  // Caches glyphIndex answers, zeros included, so a missing character is looked up only once.
  std::unordered_map<char32_t, unsigned> glyphIndices;
  std::unique_ptr<ShapeFont> shapes;                // set for a shape font (no FreeType face then)
  std::unique_ptr<CodePageEncoder> encoder;          // the drawing's code page, for shape numbers
  // Advance and damage of one shape, recorded by shapeOutline together with its strokes.
  struct ShapeRun {
    double advance = 0.0;
    bool damaged = false;
  };
  std::unordered_map<unsigned, ShapeRun> shapeRuns;

  // The shape a character is drawn with: its code point in a unicode font; in a normal font its
  // code, the degree, plus-minus and diameter signs taking the shapes kept for them.
  unsigned shapeNumber(char32_t character) {
    unsigned number = 0;
    switch (shapes->kind()) {
      case ShapeFontKind::kUnicode:
        // Unicode shape fonts are numbered by code point, so characters beyond 16 bits get 0, the
        // missing number.
        number = character <= 0xFFFF ? static_cast<unsigned>(character) : 0;
        if (character == 0x2300 && !shapes->hasShape(0x2300)) number = 0x2205;  // the diameter as kept there
        break;
      case ShapeFontKind::kNormal: {
        // Example: U+00B0 takes shape 256 when the font has it; otherwise it goes to the encoder
        // or to its own code.
        const unsigned special = character == 0x00B0 ? 256 : character == 0x00B1 ? 257
                                 : (character == 0x2300 || character == 0x2205) ? 258 : 0;
        if (special && shapes->hasShape(special)) {
          number = special;
        } else if (encoder && encoder->valid()) {
          const std::string bytes = encoder->encode(character);
          number = bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
        } else {
          // Without a converter, code points up to 0xFF stand for themselves.
          number = character <= 0xFF ? static_cast<unsigned>(character) : 0;
        }
        break;
      }
      case ShapeFontKind::kBig: {
        // Without an encoder only ASCII passes through, and every other character becomes byte 0.
        const std::string bytes = encoder ? encoder->encode(character)
                                          : std::string(1, static_cast<char>(character <= 0x7F ? character : 0));
        const unsigned lead = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
        // A single byte is a number only if it is not an escape byte, and two bytes only if the
        // lead is one, giving lead * 256 + trail; for example 0x81, 0x40 gives 0x8140.
        if (bytes.size() == 1 && !shapes->isEscapeByte(lead)) number = lead;
        if (bytes.size() == 2 && shapes->isEscapeByte(lead)) number = lead << 8 | static_cast<unsigned char>(bytes[1]);
        break;
      }
    }
    // Numbers the font lacks become 0, the missing-glyph number.
    if (!shapes->hasShape(number)) return 0;
    // A broken shape counts as missing, so another font draws its character.
    shapeOutline(number);
    // damaged is read only after shapeOutline has filled shapeRuns for this number.
    return shapeRuns[number].damaged ? 0 : number;
  }

  // Runs the shape once: its strokes and advance are kept.
  const GlyphOutline& shapeOutline(unsigned number) {
    auto found = outlines.find(number);
    if (found != outlines.end()) return found->second;
    ShapeGlyph glyph = shapes->glyph(number);
    // Recorded before the strokes are moved out of glyph.
    shapeRuns[number] = ShapeRun{glyph.advanceX, glyph.damaged};
    return outlines.emplace(number, std::move(glyph.strokes)).first->second;
  }

  // Unhinted and without embedded bitmaps, so each glyph comes out as a vector outline at the
  // one-unit-per-pixel size.
  bool loadGlyph(unsigned glyphId) const {
    return FT_Load_Glyph(face.get(), glyphId, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }

  // Top or bottom of a letter's outline in font units; fallback when the face lacks it.
  double letterExtent(char32_t letter, bool top, double fallback) const {
    unsigned glyphId = FT_Get_Char_Index(face.get(), letter);
    // Glyph 0 is the missing glyph, and a glyph that loads as something other than an outline also
    // yields fallback.
    if (glyphId == 0 || !loadGlyph(glyphId)) return fallback;
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    double value = (top ? box.yMax : box.yMin) / 64.0;
    // A top at or below the baseline is not a usable letter height.
    if (top && value <= 0.0) return fallback;
    return value;
  }

  // Cap height comes from OS/2 version 2 or later, else from the top of 'H', else from 70% of the
  // ascent. Ascender and descender are the top of 'd' and the bottom of 'p' in glyph space.
  // Example: sCapHeight 1456 gives toGlyphSpace 1/1456, and a 'd' top of 1556 gives an ascender of
  // about 1.069.
  void measure() {
    unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    double ascent = face->ascender > 0 ? face->ascender : 0.8 * unitsPerEm;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    capHeight = 0.0;
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) capHeight = os2->sCapHeight;
    if (capHeight <= 0.0) capHeight = letterExtent(U'H', true, 0.0);
    if (capHeight <= 0.0) capHeight = 0.7 * ascent;
    toGlyphSpace = 1.0 / capHeight;
    ascender = letterExtent(U'd', true, ascent) * toGlyphSpace;
    double descent = face->descender < 0 ? face->descender : -0.2 * unitsPerEm;
    // Clamped so that a face whose 'p' sits above the baseline never reports a positive descender.
    descender = std::min(0.0, letterExtent(U'p', false, descent) * toGlyphSpace);
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const std::string& utf8Path, int faceIndex, bool emboldened) {
  auto impl = std::make_unique<Impl>();
  impl->path = utf8Path;
  impl->index = faceIndex;
  // Negative indices, such as the engine's shape-font slot, never load as TrueType; impl is freed
  // on this and every later early return.
  if (faceIndex < 0) return nullptr;

  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  // Owned by impl from here on, so each later failure also releases the library.
  impl->library.reset(library);
  // FreeType and HarfBuzz each map the file; nothing is read that a glyph does not need.
  FT_Face face = nullptr;
  if (FT_New_Face(library, utf8Path.c_str(), faceIndex, &face) != 0) return nullptr;
  impl->face.reset(face);
  // Faces without scalable outlines have nothing to draw.
  if (!FT_IS_SCALABLE(face)) return nullptr;
  // One unit per pixel, so 26.6 outline values are font units times 64 (also for fonts that
  // need their instructions to assemble glyphs).
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(face->units_per_EM) * 64, 72, 72) != 0) {
    return nullptr;
  }
  // The result is not checked, so a face without a Unicode charmap keeps its current one.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  // HarfBuzz opens the file separately, with the same face index, so both sides agree on which
  // member of a collection is used.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(utf8Path.c_str());
  if (!blob) return nullptr;
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // hb_face_create keeps its own reference to the blob and hb_font_create keeps one to the face,
  // so the local references can be dropped at once.
  hb_blob_destroy(blob);
  impl->hbFont.reset(hb_font_create(hbFace));
  hb_face_destroy(hbFace);
  int upem = static_cast<int>(face->units_per_EM);
  // A scale equal to units per em makes HarfBuzz advances and offsets come out in font units, the
  // same as the FreeType side.
  hb_font_set_scale(impl->hbFont.get(), upem, upem);
  impl->hbBuffer.reset(hb_buffer_create());
  // This one buffer per face is reset and reused by shape for every string.
  if (!hb_buffer_allocation_successful(impl->hbBuffer.get())) return nullptr;

  impl->measure();
  // Example: 2048 units per em gives a strength of 2048 / 24 ≈ 85.3 font units.
  if (emboldened) impl->emboldenStrength = impl->unitsPerEm / kEmboldenFraction;
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::unique_ptr<FontFace> FontFace::loadShapeFont(const std::string& utf8Path, const std::string& codePage) {
  auto impl = std::make_unique<Impl>();
  impl->path = utf8Path;
  impl->shapes = ShapeFont::load(utf8Path);
  if (!impl->shapes) return nullptr;
  // Unicode shape fonts are numbered by code point and need no encoder.
  if (!codePage.empty() && impl->shapes->kind() != ShapeFontKind::kUnicode) {
    impl->encoder = std::make_unique<CodePageEncoder>(codePage);
  }
  // The shape font's height above the baseline serves as both em and cap height.
  impl->unitsPerEm = impl->capHeight = impl->shapes->above();
  impl->toGlyphSpace = 1.0 / impl->capHeight;
  impl->ascender = 1.0;
  // Example: above 9 and below 3 give a descender of -3 / 9 ≈ -0.333.
  impl->descender = -impl->shapes->below() * impl->toGlyphSpace;
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

const std::string& FontFace::filePath() const { return m_impl->path; }
bool FontFace::isShapeFont() const { return m_impl->shapes != nullptr; }
int FontFace::faceIndex() const { return m_impl->index; }

std::string FontFace::familyName() const {
  if (m_impl->shapes) return m_impl->shapes->name();
  const char* name = m_impl->face->family_name;
  return name ? std::string(name) : std::string();
}

// Shape fonts have no style flags and report neither bold nor italic.
bool FontFace::isBold() const { return !m_impl->shapes &&  (m_impl->face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool FontFace::isItalic() const { return !m_impl->shapes &&  (m_impl->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }
bool FontFace::isEmboldened() const { return m_impl->emboldenStrength > 0.0; }

double FontFace::unitsPerEm() const { return m_impl->unitsPerEm; }
double FontFace::capHeightInFontUnits() const { return m_impl->capHeight; }
double FontFace::ascender() const { return m_impl->ascender; }
double FontFace::descender() const { return m_impl->descender; }

// Const, yet it fills the cache through m_impl; for a shape font the look-up may also run the
// shape and keep its strokes.
unsigned FontFace::glyphIndex(char32_t character) const {
  auto found = m_impl->glyphIndices.find(character);
  if (found != m_impl->glyphIndices.end()) return found->second;
  unsigned glyphId = m_impl->shapes ? m_impl->shapeNumber(character) : FT_Get_Char_Index(m_impl->face.get(), character);
  m_impl->glyphIndices.emplace(character, glyphId);
  return glyphId;
}

double FontFace::glyphAdvance(unsigned glyphId) const {
  if (m_impl->shapes) {
    // Number 0 means missing in a shape font and has no advance.
    if (glyphId == 0) return 0.0;
    // Runs the shape first if it never ran, so shapeRuns has an entry for it.
    m_impl->shapeOutline(glyphId);
    return m_impl->shapeRuns[glyphId].advance;
  }
  hb_position_t advance = hb_font_get_glyph_h_advance(m_impl->hbFont.get(), glyphId);
  // Emboldening widens every advance; example: an advance of 1200 with strength 85.3 at a cap
  // height of 1456 gives about 0.883.
  return (advance + m_impl->emboldenStrength) * m_impl->toGlyphSpace;
}

bool FontFace::isEmbeddable() const {
  // Only unemboldened faces with TrueType outlines (a non-empty glyf table) whose fsType allows
  // more than restricted or bitmap-only embedding.
  if (isShapeFont() || isEmboldened()) return false;
  FT_Face face = m_impl->face.get();
  FT_ULong length = 0;
  // A null buffer makes FT_Load_Sfnt_Table report only the table's length.
  if (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) != 0 || length == 0) {
    return false;
  }
  const FT_UShort licence = FT_Get_FSType_Flags(face);
  return (licence & (FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING | FT_FSTYPE_BITMAP_EMBEDDING_ONLY)) == 0;
}

// Metrics in font units taken from the FreeType face, except cap height, which comes from measure.
FontDescription FontFace::description() const {
  FT_Face face = m_impl->face.get();
  FontDescription result;
  if (const char* name = FT_Get_Postscript_Name(face)) result.postScriptName = name;
  result.unitsPerEm = m_impl->unitsPerEm;
  result.minX = face->bbox.xMin;
  result.minY = face->bbox.yMin;
  result.maxX = face->bbox.xMax;
  result.maxY = face->bbox.yMax;
  result.ascent = face->ascender;
  result.descent = std::min<double>(0.0, face->descender);
  result.capHeight = m_impl->capHeight;
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  // The post table stores the angle in 16.16 fixed point; for example -12 degrees is stored as
  // -786432.
  if (post) result.italicAngle = post->italicAngle / 65536.0;
  result.fixedPitch = FT_IS_FIXED_WIDTH(face) != 0;
  result.italic = isItalic();
  return result;
}

// Raw font units: no embolden strength and no scaling, unlike glyphAdvance.
double FontFace::glyphAdvanceInFontUnits(unsigned glyphId) const {
  return hb_font_get_glyph_h_advance(m_impl->hbFont.get(), glyphId);
}

hb_face_t* FontFace::harfBuzzFace() const { return hb_font_get_face(m_impl->hbFont.get()); }

std::size_t FontFace::glyphCount() const {
  // Guards against a negative glyph count turning into a huge unsigned value.
  return m_impl->face->num_glyphs > 0 ? static_cast<std::size_t>(m_impl->face->num_glyphs) : 0;
}

const GlyphOutline& FontFace::glyphOutline(unsigned glyphId) {
  if (m_impl->shapes) return m_impl->shapeOutline(glyphId);
  auto found = m_impl->outlines.find(glyphId);
  if (found != m_impl->outlines.end()) return found->second;
  // The entry is created before loading, so a glyph that fails or is out of range stays cached as
  // an empty outline.
  GlyphOutline& outline = m_impl->outlines[glyphId];
  if (glyphId >= static_cast<unsigned>(m_impl->face->num_glyphs) || !m_impl->loadGlyph(glyphId)) {
    return outline;
  }
  FT_Outline* source = &m_impl->face->glyph->outline;
  // Thickens the glyph slot's outline in place; the strength is in font units and the outline in
  // 26.6, hence × 64.
  if (m_impl->emboldenStrength > 0.0) {
    FT_Outline_Embolden(source, static_cast<FT_Pos>(m_impl->emboldenStrength * 64.0));
  }
  // The scale is 1 / capHeight, and the builder's own division by 64 turns 26.6 values back into
  // font units.
  OutlineBuilder builder{&outline, m_impl->toGlyphSpace};
  FT_Outline_Funcs functions{};
  functions.move_to = &OutlineBuilder::moveTo;
  functions.line_to = &OutlineBuilder::lineTo;
  functions.conic_to = &OutlineBuilder::conicTo;
  functions.cubic_to = &OutlineBuilder::cubicTo;
  // A failed decompose drops the partial commands, and the emptied outline stays cached.
  if (FT_Outline_Decompose(source, &functions, &builder) != 0) {
    outline = GlyphOutline();
    return outline;
  }
  // FreeType ends the last contour without another move, so it is closed here.
  builder.closeContour();
  computeOutlineBounds(outline);
  return outline;
}

const ShapedRun& FontFace::shape(const std::u32string& text) {
  auto found = m_impl->shaped.find(text);
  if (found != m_impl->shaped.end()) return found->second;
  // Two generations: a string used again comes back into the current one, and a full current
  // generation becomes the previous one, dropping the strings not used since the last turn.
  auto previous = m_impl->previousShaped.find(text);
  if (previous != m_impl->previousShaped.end()) {
    // extract and insert move the node between maps without copying the run.
    auto moved = m_impl->shaped.insert(m_impl->previousShaped.extract(previous));
    return moved.position->second;
  }
  // Example: with a limit of 2, a third new string moves the two cached strings into the previous
  // generation, and the older previous generation is dropped.
  if (m_impl->shaped.size() >= m_impl->shapeCacheLimit) {
    m_impl->previousShaped = std::move(m_impl->shaped);
    // A moved-from unordered_map is valid but unspecified, so it is cleared before reuse.
    m_impl->shaped.clear();
  }

  if (m_impl->shapes) {
    // One shape per character, each advanced by where its pen ends.
    ShapedRun& run = m_impl->shaped[text];
    run.glyphs.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      ShapedGlyph glyph;
      glyph.glyphId = glyphIndex(text[i]);
      glyph.cluster = static_cast<unsigned>(i);
      glyph.xAdvance = glyphAdvance(glyph.glyphId);
      run.width += glyph.xAdvance;
      run.glyphs.push_back(glyph);
    }
    return run;
  }

  hb_buffer_t* buffer = m_impl->hbBuffer.get();
  // The shared buffer still holds the previous string's glyphs until it is reset.
  hb_buffer_reset(buffer);
  // The whole text is both content and item range, so shaping sees no context before or after it.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      0, static_cast<int>(text.size()));
  // Direction and script from the text: a right-to-left run comes back in visual order, which
  // the layout places from left to right.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(m_impl->hbFont.get(), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  // Both calls write the same glyph count into count.
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  ShapedRun& run = m_impl->shaped[text];
  run.glyphs.reserve(count);
  const double scale = m_impl->toGlyphSpace;
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    // After shaping, codepoint holds the glyph id and cluster holds the index of the source
    // character.
    glyph.glyphId = infos[i].codepoint;
    glyph.cluster = infos[i].cluster;
    glyph.xAdvance = (positions[i].x_advance + m_impl->emboldenStrength) * scale;
    // Offsets get no embolden strength; only advances widen.
    glyph.xOffset = positions[i].x_offset * scale;
    glyph.yOffset = positions[i].y_offset * scale;
    run.width += glyph.xAdvance;
    run.glyphs.push_back(glyph);
  }
  return run;
}

// Takes effect at the next new string; the current generation is not trimmed now.
void FontFace::setShapeCacheLimit(std::size_t limit) { m_impl->shapeCacheLimit = limit; }

std::size_t FontFace::outlineCacheSize() const { return m_impl->outlines.size(); }
// Counts both generations.
std::size_t FontFace::shapeCacheSize() const { return m_impl->shaped.size() + m_impl->previousShaped.size(); }

}  // namespace TD_FONT
