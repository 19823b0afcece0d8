#pragma once
// A TrueType font embedded as a composite font: a Type0 font with Identity-H encoding over a
// CIDFontType2 font, so content shows two-byte codes (CIDs) and the font program draws them.
// Here CIDs are the glyph ids of the face the text was shaped with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pdf_writer {

struct EmbeddedFont {
  std::string baseName;  // PostScript name, with the "ABCDEF+" tag of a subset
  std::string program;   // the TrueType font file
  // The glyph (in the program) of each CID (index); empty: the CID is the glyph.
  std::vector<std::uint16_t> cidToGlyph;
  // Font descriptor, in thousandths of the em.
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  double ascent = 0.0, descent = 0.0, capHeight = 0.0;
  double italicAngle = 0.0;  // degrees
  bool fixedPitch = false;
  bool italic = false;
  // Advance widths by CID, thousandths of the em, CIDs ascending.
  std::vector<std::pair<unsigned, double>> widths;
  // The characters (UTF-32) each CID stands for, CIDs ascending; CIDs without any are left out.
  std::vector<std::pair<unsigned, std::u32string>> characters;
};

// The ToUnicode CMap of a composite font with two-byte codes: each code to its characters.
std::string toUnicodeCMap(const std::vector<std::pair<unsigned, std::u32string>>& characters);

// A subset tag of six capital letters made from the subset's contents, so that different
// subsets of one font get different names and one subset always the same.
std::string subsetTag(const std::string& program);

}  // namespace pdf_writer
