/*
 * Builds text pieces of an embedded composite font. The ToUnicode CMap maps each two-byte code to
 * the UTF-16BE hex of its characters, in bfchar blocks. A six-letter subset tag is hashed from the
 * font program.
 */
#include "writer/embedded_font.h"

#include <algorithm>
#include <cstdio>

namespace pdf_writer {
namespace {

// bfchar blocks hold at most 100 entries.
constexpr std::size_t kEntriesPerBlock = 100;

void appendHex16(std::string& out, unsigned value) {
  char text[8];
  // Masking to 16 bits keeps the output at exactly four hex digits.
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  out += text;
}

// UTF-16BE hex of the characters; characters outside Unicode become U+FFFD.
void appendUtf16Hex(std::string& out, const std::u32string& characters) {
  for (char32_t character : characters) {
    // Code points above U+10FFFF and surrogate values are replaced before encoding.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = 0xFFFD;
    if (character >= 0x10000) {
      // Surrogate pair: U+1F600 gives offset 0xF600, a high unit of 0xD83D and a low unit of
      // 0xDE00.
      const char32_t offset = character - 0x10000;
      appendHex16(out, 0xD800 + (offset >> 10));
      appendHex16(out, 0xDC00 + (offset & 0x3FF));
    } else {
      appendHex16(out, character);
    }
  }
}

}  // namespace

std::string toUnicodeCMap(const std::vector<std::pair<unsigned, std::u32string>>& characters) {
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::size_t index = 0;
  std::vector<const std::pair<unsigned, std::u32string>*> entries;
  for (const auto& entry : characters) {
    // Entries without characters, or with codes outside the 0000–FFFF codespace, are dropped
    // before the blocks are counted, so each block's count matches its lines.
    if (!entry.second.empty() && entry.first <= 0xFFFF) entries.push_back(&entry);
  }
  while (index < entries.size()) {
    // For example, 250 entries give blocks of 100, 100 and 50.
    const std::size_t count = std::min(kEntriesPerBlock, entries.size() - index);
    out += std::to_string(count) + " beginbfchar\n";
    for (std::size_t i = index; i < index + count; ++i) {
      const auto& entry = *entries[i];
      out += '<';
      appendHex16(out, entry.first);
      out += "> <";
      appendUtf16Hex(out, entry.second);
      out += ">\n";
    }
    out += "endbfchar\n";
    index += count;
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

std::string subsetTag(const std::string& program) {
  // FNV-1a over the program, spelled in base 26.
  std::uint64_t hash = 1469598103934665603ull;
  for (char byte : program) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  std::string tag(6, 'A');
  // Letters are taken from the low base-26 digits: letter i is (hash / 26^i) % 26, so equal
  // programs always get equal tags.
  for (char& letter : tag) {
    letter = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

}  // namespace pdf_writer
