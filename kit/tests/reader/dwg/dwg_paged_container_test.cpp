// The containers of R2004-family and R2007 files on the sample drawings and on damaged copies
// made from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dwg_containers.h"
#include "dwg_page_checksum.h"
#include "dwg_paged_sections.h"
#include "dwg_r2004_file_header.h"
#include "dwg_r2004_maps.h"
#include "dwg_r2007_file_header.h"
#include "dwg_r2007_maps.h"
#include "dwg_section_assembly.h"
#include "od_error.h"

namespace {

// Start and end sentinels of the header and classes sections, compared byte for byte by framedBy.
const std::uint8_t kHeaderStart[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                       0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const std::uint8_t kHeaderEnd[16] = {0x30, 0x84, 0xE0, 0xDC, 0x02, 0x21, 0xC7, 0x56,
                                     0xA0, 0x83, 0x97, 0x47, 0xB1, 0x92, 0xCC, 0xA0};
const std::uint8_t kClassesStart[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                        0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const std::uint8_t kClassesEnd[16] = {0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A,
                                      0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};

// DWG_SAMPLES_DIR is a macro given at build time.
std::string samplePath(const std::string& name) { return std::string(DWG_SAMPLES_DIR) + "/" + name; }

// The sample's bytes; empty when the shared samples are missing.
std::string loadSample(const std::string& name) {
  // A missing file leaves the stream failed, so the iterators yield an empty string, which
  // LOAD_SAMPLE turns into a skip.
  std::ifstream in(samplePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GTEST_SKIP returns from the whole test body, so inside a loop one missing sample skips every
// sample after it too.
#define LOAD_SAMPLE(bytes, name)                                                  \
  const std::string bytes = loadSample(name);                                     \
  if (bytes.empty()) GTEST_SKIP() << "shared DWG sample missing: " << samplePath(name)

bool readContainer(const std::string& file, dwg::FileSections& sections) {
  // Only AC1021 goes to the R2007 reader; every other version, 2010 to 2018 included, goes to the
  // R2004 reader. A file shorter than six bytes compares unequal instead of throwing.
  return file.compare(0, 6, "AC1021") == 0 ? dwg::readR2007Container(file, sections)
                                          : dwg::readR2004Container(file, sections);
}

// The section starts with its start sentinel and holds its end sentinel after the data (some
// writers leave bytes after it, up to the section's declared size).
bool framedBy(std::string_view section, const std::uint8_t (&start)[16], const std::uint8_t (&end)[16]) {
  // At least 32 bytes are needed for the two sentinels. The end sentinel is searched anywhere
  // after byte 16, not only at the very end.
  const std::string_view endSentinel(reinterpret_cast<const char*>(end), 16);
  return section.size() >= 32 && std::memcmp(section.data(), start, 16) == 0 &&
         section.find(endSentinel, 16) != std::string_view::npos;
}

// The expected sizes in bytes of each assembled section for one sample file.
struct Sample {
  const char* name;
  dwg::Version version;
  std::size_t header, classes, objectMap, objects;
};

TEST(DwgPagedContainer, ReadsEverySample) {
  const Sample samples[] = {
      {"sample_AC1018.dwg", dwg::Version::kR2004, 630, 3720, 3236, 1298807},
      {"sample_AC1021.dwg", dwg::Version::kR2007, 848, 6293, 2988, 1365372},
      {"sample_AC1024.dwg", dwg::Version::kR2010, 869, 6296, 2972, 1589684},
      {"sample_AC1027.dwg", dwg::Version::kR2013, 870, 6296, 2725, 1196380},
      {"sample_AC1032.dwg", dwg::Version::kR2018, 870, 6296, 2642, 1192851},
      {"libredwg_2004_HatchG.dwg", dwg::Version::kR2004, 578, 1371, 726, 162251},
      {"libredwg_2004_Line.dwg", dwg::Version::kR2004, 578, 1422, 674, 143613},
      {"libredwg_2007_Arc.dwg", dwg::Version::kR2007, 788, 1855, 676, 197318},
      {"libredwg_2007_Leader.dwg", dwg::Version::kR2007, 792, 2843, 811, 225695},
      {"libredwg_2007_Line.dwg", dwg::Version::kR2007, 788, 2377, 676, 197309},
      {"libredwg_2007_Polyline.dwg", dwg::Version::kR2007, 804, 1855, 676, 201285},
      {"libredwg_2007_Text.dwg", dwg::Version::kR2007, 804, 1855, 680, 201741},
      {"libredwg_2010_Line.dwg", dwg::Version::kR2010, 809, 2380, 656, 137033},
      {"libredwg_2013_Line.dwg", dwg::Version::kR2013, 810, 2380, 462, 33449},
      {"libredwg_2018_Arc.dwg", dwg::Version::kR2018, 1529, 1843, 397, 32693},
      {"libredwg_2018_Leader.dwg", dwg::Version::kR2018, 1533, 2636, 511, 36723},
      {"libredwg_2018_Line.dwg", dwg::Version::kR2018, 1529, 2366, 397, 32684},
      {"libredwg_2018_Polyline.dwg", dwg::Version::kR2018, 1545, 1843, 397, 32726},
      {"libredwg_2018_Text.dwg", dwg::Version::kR2018, 1545, 1843, 400, 33048},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    LOAD_SAMPLE(file, sample.name);
    dwg::FileSections sections;
    ASSERT_TRUE(readContainer(file, sections));
    EXPECT_EQ(sections.version, sample.version);
    EXPECT_EQ(sections.codePage, 30);  // ANSI_1252
    EXPECT_EQ(sections.objectsAddressing, dwg::ObjectsAddressing::kSectionOffset);
    // Every page's checksum matched, and the sections decompressed whole: their sentinels
    // frame them.
    EXPECT_EQ(sections.damagedPages, 0u);
    EXPECT_TRUE(framedBy(sections.header, kHeaderStart, kHeaderEnd));
    EXPECT_TRUE(framedBy(sections.classes, kClassesStart, kClassesEnd));
    EXPECT_EQ(sections.header.size(), sample.header);
    EXPECT_EQ(sections.classes.size(), sample.classes);
    EXPECT_EQ(sections.objectMap.size(), sample.objectMap);
    EXPECT_EQ(sections.objects.size(), sample.objects);
  }
}

// File offsets of the structures a damaged copy breaks.
struct Landmarks {
  std::uint64_t headerBlock = 0x80;
  std::uint64_t pageMap = 0;
  std::uint64_t sectionMap = 0;
  std::uint64_t objectsPage = 0;  // the second page of AcDb:AcDbObjects
  // The page's start inside the assembled objects section and its uncompressed size: together they
  // bound the bytes that must read as zeros.
  std::uint64_t objectsPageStart = 0;
  std::uint64_t objectsPageSize = 0;
};

// The second page is taken so that the damaged range has a first page's intact bytes before it.
// at() throws when there is no such page, after the expectation has already failed.
const dwg::SectionPage& secondObjectsPage(const dwg::SectionMap& map) {
  const dwg::SectionDescription* objects = dwg::findSection(map, dwg::kObjectsSectionName);
  EXPECT_TRUE(objects && objects->pages.size() > 1);
  return objects->pages.at(1);
}

// Reads the R2004 header and both maps only to find where to flip bytes. The offsets returned are
// absolute file positions.
Landmarks r2004Landmarks(const std::string& file) {
  dwg::R2004FileHeader header;
  dwg::PageMap pages;
  dwg::SectionMap map;
  // The && stops at the first failing step. The failure is reported, but the lookups below still
  // run.
  EXPECT_TRUE(dwg::decodeR2004FileHeader(file, header) && dwg::readR2004PageMap(file, header, pages) &&
              dwg::readR2004SectionMap(file, header, pages, map));
  const dwg::SectionPage& page = secondObjectsPage(map);
  // Damage lands inside each page's data, after its header.
  return {0x80 + 0x10, header.pageMapOffset + 0x20, pages.at(header.sectionMapId).fileOffset + 0x20,
          pages.at(page.pageNumber).fileOffset + 0x40, page.startOffset, page.uncompressedSize};
}

// Same as r2004Landmarks, with the R2007 header and maps and smaller offsets into each page.
Landmarks r2007Landmarks(const std::string& file) {
  dwg::R2007FileHeader header;
  dwg::PageMap pages;
  dwg::SectionMap map;
  EXPECT_TRUE(dwg::decodeR2007FileHeader(file, header) && dwg::readR2007PageMap(file, header, pages) &&
              dwg::readR2007SectionMap(file, header, pages, map));
  const dwg::SectionPage& page = secondObjectsPage(map);
  // Byte 3k of the header block is byte k of its first codeword, within the header's data.
  return {0x80 + 3 * 40, header.pageMapOffset + 0x10, pages.at(header.sectionMapId).fileOffset + 0x10,
          pages.at(page.pageNumber).fileOffset + 0x10, page.startOffset, page.uncompressedSize};
}

// The file is taken by value, so each call damages a fresh copy. XOR with a nonzero mask always
// changes the byte.
std::string damaged(std::string file, std::uint64_t offset) {
  file[offset] = static_cast<char>(file[offset] ^ 0x5A);
  return file;
}

// The undamaged file must read first: its sections are the reference the damaged read is compared
// against.
void expectDamageHandled(const std::string& file, const Landmarks& at) {
  dwg::FileSections intact;
  ASSERT_TRUE(readContainer(file, intact));
  // A damaged header or map loses the drawing.
  for (std::uint64_t offset : {at.headerBlock, at.pageMap, at.sectionMap}) {
    SCOPED_TRACE(offset);
    dwg::FileSections sections;
    EXPECT_FALSE(readContainer(damaged(file, offset), sections));
  }
  // A damaged data page costs only its own bytes, which read as zeros.
  const std::string copy = damaged(file, at.objectsPage);
  dwg::FileSections sections;
  ASSERT_TRUE(readContainer(copy, sections));
  EXPECT_EQ(sections.damagedPages, 1u);
  EXPECT_TRUE(sections.header == intact.header);
  EXPECT_TRUE(sections.classes == intact.classes);
  ASSERT_EQ(sections.objects.size(), intact.objects.size());
  const std::size_t start = at.objectsPageStart;
  // The page may reach past the section's end, so end is clamped; e.g. start 0x7400 and size
  // 0x7400 in a 0xA000-byte section give end 0xA000.
  const std::size_t end = std::min<std::size_t>(start + at.objectsPageSize, intact.objects.size());
  EXPECT_TRUE(sections.objects.substr(start, end - start) == std::string(end - start, '\0'));
  EXPECT_TRUE(sections.objects.substr(0, start) == intact.objects.substr(0, start));
  // When end equals the size, substr(end) is empty on both sides.
  EXPECT_TRUE(sections.objects.substr(end) == intact.objects.substr(end));
  // A cut-off file loses the maps at its end.
  dwg::FileSections truncated;
  EXPECT_FALSE(readContainer(file.substr(0, file.size() / 2), truncated));
  // 0x90 keeps only 0x10 bytes past 0x80, where the header block starts.
  EXPECT_FALSE(readContainer(file.substr(0, 0x90), truncated));
}

TEST(DwgPagedContainer, R2004DamageCostsWhatItTouches) {
  // This 2018 file goes through the R2004 landmarks because readContainer sends every version but
  // AC1021 to the R2004 reader.
  LOAD_SAMPLE(file, "libredwg_2018_Leader.dwg");
  expectDamageHandled(file, r2004Landmarks(file));
}

TEST(DwgPagedContainer, R2007DamageCostsWhatItTouches) {
  LOAD_SAMPLE(file, "libredwg_2007_Line.dwg");
  expectDamageHandled(file, r2007Landmarks(file));
}

TEST(DwgPagedContainer, EncryptedDrawingsRaiseTheirOwnError) {
  for (const char* name : {"libredwg_2004_Line.dwg", "libredwg_2007_Line.dwg"}) {
    SCOPED_TRACE(name);
    LOAD_SAMPLE(file, name);
    std::string encrypted = file;
    // The same byte is set in both container kinds. Reading must throw OdError, so returning
    // normally is itself the failure.
    encrypted[0x18] = 0x01;  // security flags: data encrypted
    dwg::FileSections sections;
    try {
      readContainer(encrypted, sections);
      ADD_FAILURE() << "no error raised";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eEncryptedDrawing);
    }
  }
}

TEST(DwgSectionAssembly, LeftOutPagesAreZeroAndSizesAreBounded) {
  dwg::SectionDescription section;
  section.size = 10;
  section.pages = {{1, 0, 0, 4, 0}, {2, 8, 0, 4, 0}};  // bytes 4-7 are on no page
  // fill writes the page number's digit over the page's uncompressed size and reports page 3 as
  // failed by returning false.
  const auto fill = [](const dwg::SectionPage& page, std::uint8_t* target) {
    std::memset(target, static_cast<int>('0' + page.pageNumber), static_cast<std::size_t>(page.uncompressedSize));
    return page.pageNumber != 3;
  };
  dwg::SectionBytes out(16, 'x');  // the buffer is reused: what no page covers must be cleared
  const auto text = [&out] { return std::string(out.begin(), out.end()); };
  std::size_t damaged = 0;
  // 100 is the size limit the section must stay within.
  ASSERT_TRUE(dwg::assembleSection(section, 100, fill, out, damaged));
  // Page 1 fills bytes 0-3. Page 2 starts at 8 and is cut to the section's 10 bytes. The old 'x'
  // bytes at 4-7 and past 10 are gone.
  EXPECT_EQ(text(), std::string("1111\0\0\0\0" "22", 10));
  EXPECT_EQ(damaged, 0u);

  // Page 3 covers bytes 2-3 after page 1 wrote '1' there; its failure zeroes them, so it wins by
  // coming later in the list.
  section.pages.push_back({3, 2, 0, 2, 0});  // a damaged page reads as zeros
  ASSERT_TRUE(dwg::assembleSection(section, 100, fill, out, damaged));
  EXPECT_EQ(text(), std::string("11\0\0\0\0\0\0" "22", 10));
  EXPECT_EQ(damaged, 1u);

  // A declared size or a page beyond the limit allocates nothing.
  section.size = 101;
  EXPECT_FALSE(dwg::assembleSection(section, 100, fill, out, damaged));
  section.size = 10;
  // Starts at 98 with 4 bytes, so it ends at 102, past the limit.
  section.pages.push_back({4, 98, 0, 4, 0});
  EXPECT_FALSE(dwg::assembleSection(section, 100, fill, out, damaged));
  // start + size would wrap around here; it must still be rejected.
  section.pages.back().startOffset = ~0ull;
  EXPECT_FALSE(dwg::assembleSection(section, 100, fill, out, damaged));
}

}  // namespace

namespace {

// The page checksums against their plain definition: two sums modulo 0xFFF1 over the bytes in
// the page's order (R2007: pairs 6, 4, 2, 0 of each 8-byte group; the last 0-7 bytes pairs 2, 0,
// 4, then a lone byte), for sizes around the groups and the blocks the fast forms work in.
std::uint32_t plainSums(std::uint32_t first, std::uint32_t second, const std::vector<std::size_t>& order,
                        const std::uint8_t* data) {
  // Both sums are kept in 64 bits and reduced only at the end. With at most 12000 bytes, b stays
  // near 4e10, far below overflow.
  std::uint64_t a = first, b = second;
  for (std::size_t index : order) {
    a += data[index];
    b += a;
  }
  return static_cast<std::uint32_t>(((b % 0xFFF1) << 16) | (a % 0xFFF1));
}

std::vector<std::size_t> r2007Order(std::size_t size) {
  std::vector<std::size_t> order;
  std::size_t group = 0;
  // Full groups take pairs 6, 4, 2, 0. E.g. size 19 gives groups at 0 and 8, then a tail of 3 at
  // 16, read as 16, 17, 18.
  for (; group + 8 <= size; group += 8) {
    for (std::size_t index : {6, 7, 4, 5, 2, 3, 0, 1}) order.push_back(group + index);
  }
  const std::size_t tail = size - group;
  std::vector<std::size_t> last;
  // E.g. a tail of 7 gives 2, 3, 0, 1, 4, 5, 6, and a tail of 5 gives 2, 3, 0, 1, 4.
  if (tail >= 4) {
    last = {2, 3, 0, 1};
    if (tail >= 6) last.insert(last.end(), {4, 5});
    if (tail == 5) last.push_back(4);
    if (tail == 7) last.push_back(6);
  } else {
    if (tail >= 2) last = {0, 1};
    if (tail == 1) last.push_back(0);
    if (tail == 3) last.push_back(2);
  }
  for (std::size_t index : last) order.push_back(group + index);
  return order;
}

TEST(DwgPageChecksum, AgreesWithThePlainSums) {
  // A fixed-seed generator makes the bytes the same on every run, so failures repeat.
  std::vector<std::uint8_t> bytes(12000);
  std::uint32_t state = 11;
  for (std::uint8_t& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 40; ++size) sizes.push_back(size);
  // These sizes lie on either side of 4096, 5552 and 11104, where sums worked in blocks change
  // step.
  for (std::size_t size : {4095, 4096, 4097, 5551, 5552, 5553, 5559, 11105, 12000}) sizes.push_back(size);
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    std::vector<std::size_t> inOrder(size);
    for (std::size_t i = 0; i < size; ++i) inOrder[i] = i;
    // The R2004 seed splits into halves: 0x5678 starts a and 0x1234 starts b.
    EXPECT_EQ(dwg::r2004PageChecksum(0x12345678, bytes.data(), size), plainSums(0x5678, 0x1234, inOrder, bytes.data()));
    // E.g. size 1 gives 8 * 0x343FD + 0x269EC3 = 4243115, so a starts at 0xBEAB and b at 0x40.
    const std::uint64_t seed = (std::uint64_t{7} + size) * 0x343FD + 0x269EC3;
    EXPECT_EQ(dwg::r2007PageChecksum(7, bytes.data(), size),
              plainSums(seed & 0xFFFF, (seed >> 16) & 0xFFFF, r2007Order(size), bytes.data()));
  }
}

}  // namespace
