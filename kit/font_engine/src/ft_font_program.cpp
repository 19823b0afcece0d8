/*
 * Turns a face into font-program bytes for embedding. When no subset is asked for and the face is
 * index 0 of a file that is not a "ttcf" collection, the file's own bytes are returned unchanged.
 * Every other case goes through the HarfBuzz subsetter. A subset keeps glyph 0 and the requested
 * glyphs, drops hinting and the layout tables, and records where each old glyph id landed. A
 * collection face keeps all its glyphs at their original ids. Any subsetter failure returns an
 * empty program.
 */
#include "ft_font_program.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace TD_FONT {
namespace {

struct SubsetInputDeleter {
  void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct SubsetPlanDeleter {
  void operator()(hb_subset_plan_t* plan) const { hb_subset_plan_destroy(plan); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};

// Copies the blob's data into a string; when HarfBuzz hands back null data the result is empty.
std::string blobBytes(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  return data ? std::string(data, length) : std::string();
}

constexpr const char* kLayoutTables[] = {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH",
                                         "kern", "kerx", "morx", "mort", "feat", "trak"};

// The bytes of a font file as it is, when it holds exactly this one face.
bool isWholeSingleFontFile(hb_face_t* face, const std::string& bytes) {
  // Files shorter than four bytes fail this test and are sent through the subsetter instead of
  // being copied.
  return hb_face_get_index(face) == 0 && bytes.size() >= 4 && bytes.compare(0, 4, "ttcf") != 0;
}

}  // namespace

FontProgram buildFontProgram(const FontFace& face, const std::vector<unsigned>& glyphIds, bool subset) {
  FontProgram program;
  hb_face_t* source = face.harfBuzzFace();
  if (!subset) {
    std::unique_ptr<hb_blob_t, BlobDeleter> file(hb_face_reference_blob(source));
    std::string bytes = blobBytes(file.get());
    if (isWholeSingleFontFile(source, bytes)) {
      program.bytes = std::move(bytes);
      return program;
    }
  }
  // From here on, both a requested subset and a collection face that cannot be copied take this
  // path.
  std::unique_ptr<hb_subset_input_t, SubsetInputDeleter> input(hb_subset_input_create_or_fail());
  if (!input) return program;
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  // Glyph 0 is the notdef glyph and is kept in either mode.
  hb_set_add(glyphs, 0);
  if (subset) {
    for (unsigned glyphId : glyphIds) hb_set_add(glyphs, glyphId);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    // The page places every glyph itself: substitution, positioning and kerning tables are
    // never read, so they are neither cut down nor written.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : kLayoutTables) hb_set_add(dropped, hb_tag_from_string(tag, 4));
  } else {
    // A face of a collection, written whole as a font of its own.
    if (face.glyphCount() > 0) hb_set_add_range(glyphs, 0, static_cast<hb_codepoint_t>(face.glyphCount() - 1));
    // RETAIN_GIDS keeps every glyph at its id, so this path fills no newGlyphIds.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NAME_LEGACY);
  }
  std::unique_ptr<hb_subset_plan_t, SubsetPlanDeleter> plan(hb_subset_plan_create_or_fail(source, input.get()));
  if (!plan) return program;
  if (subset) {
    const hb_map_t* oldToNew = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    unsigned largest = 0;
    for (unsigned glyphId : glyphIds) largest = std::max(largest, glyphId);
    // The table is indexed by old id up to the largest one requested. For glyphIds {3, 7} it has 8
    // entries. Ids that are not kept, or that map above 0xFFFF, stay 0.
    program.newGlyphIds.assign(largest + 1, 0);
    for (unsigned glyphId = 0; glyphId <= largest; ++glyphId) {
      const hb_codepoint_t mapped = hb_map_get(oldToNew, glyphId);
      if (mapped != HB_MAP_VALUE_INVALID && mapped <= 0xFFFF) program.newGlyphIds[glyphId] = static_cast<std::uint16_t>(mapped);
    }
  }
  std::unique_ptr<hb_face_t, FaceDeleter> result(hb_subset_plan_execute_or_fail(plan.get()));
  if (!result) {
    // Resets the program so the mapping filled above is not returned without bytes.
    program = FontProgram();
    return program;
  }
  std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_face_reference_blob(result.get()));
  program.bytes = blobBytes(blob.get());
  // Empty output also clears the mapping, so callers see both fields empty together.
  if (program.bytes.empty()) program.newGlyphIds.clear();
  return program;
}

}  // namespace TD_FONT
