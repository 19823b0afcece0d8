/*
 * Writes an ASCII DXF drawing with a requested number of model-space entities for the reader
 * benchmark. A Writer prints each group code and its value as two lines on a fully buffered
 * stream. writeSyntheticDxf emits the HEADER, TABLES, BLOCKS, ENTITIES and OBJECTS sections in
 * that order, then EOF. Tables, dictionaries and layouts use fixed handles below 0x100 that refer
 * to each other through codes 330, 340 and 350. Blocks and entities take increasing handles from
 * the Writer's counter.
 */
#include "synthetic_dxf.h"

#include <cstdio>
#include <memory>

namespace bench {
namespace {

// Lets unique_ptr close the stream on every return from writeSyntheticDxf after a successful open.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class Writer {
 public:
  explicit Writer(std::FILE* file) : m_file(file) {}

  // The code is right-aligned in three columns, so 0 prints as "  0" and 330 as "330".
  void text(int code, const char* value) { std::fprintf(m_file, "%3d\n%s\n", code, value); }
  void integer(int code, long value) { std::fprintf(m_file, "%3d\n%ld\n", code, value); }
  void real(int code, double value) { std::fprintf(m_file, "%3d\n%.6f\n", code, value); }
  // Handles are written in uppercase hexadecimal without a prefix, such as 10A.
  void handle(int code, unsigned long value) { std::fprintf(m_file, "%3d\n%lX\n", code, value); }
  // The counter starts at 0x100, above every fixed handle in this file, so counted handles never
  // collide with the fixed ones.
  unsigned long nextHandle() { return m_handle++; }

  // Y goes under code + 10 and z under code + 20, so a point at 10 writes codes 10, 20 and 30.
  void point(int code, double x, double y) {
    real(code, x);
    real(code + 10, y);
  }
  void point3(int code, double x, double y, double z) {
    point(code, x, y);
    real(code + 20, z);
  }

 private:
  std::FILE* m_file;
  unsigned long m_handle = 0x100;
};

constexpr unsigned long kModelRecord = 0x20;
constexpr unsigned long kPaperRecord = 0x21;
constexpr unsigned long kPartRecord = 0x22;
constexpr unsigned long kRootDictionary = 0x30;
constexpr unsigned long kLayoutDictionary = 0x31;
constexpr unsigned long kModelLayout = 0x32;
constexpr unsigned long kPaperLayout = 0x33;

void writeHeader(Writer& w) {
  w.text(0, "SECTION");
  w.text(2, "HEADER");
  w.text(9, "$ACADVER");
  w.text(1, "AC1015");
  w.text(9, "$DWGCODEPAGE");
  w.text(3, "ANSI_1252");
  w.text(9, "$INSUNITS");
  w.integer(70, 4);
  w.text(9, "$HANDSEED");
  w.text(5, "FFFFFFF");
  w.text(0, "ENDSEC");
}

void writeTables(Writer& w) {
  w.text(0, "SECTION");
  w.text(2, "TABLES");
  w.text(0, "TABLE");
  w.text(2, "LAYER");
  w.handle(5, 0x2);
  // Code 70 carries the number of records that follow: four layers here, and three block records
  // below.
  w.integer(70, 4);
  const char* layers[] = {"0", "WALLS", "TEXT", "PARTS"};
  for (int i = 0; i < 4; ++i) {
    w.text(0, "LAYER");
    w.handle(5, 0x10 + i);
    w.handle(330, 0x2);
    w.text(100, "AcDbSymbolTableRecord");
    w.text(100, "AcDbLayerTableRecord");
    w.text(2, layers[i]);
    w.integer(70, 0);
    // Layer i gets color i + 1, so layer 0 has color 1 and PARTS has color 4.
    w.integer(62, i + 1);
    w.text(6, "CONTINUOUS");
  }
  w.text(0, "ENDTAB");
  w.text(0, "TABLE");
  w.text(2, "BLOCK_RECORD");
  w.handle(5, 0x3);
  w.integer(70, 3);
  const char* names[] = {"*Model_Space", "*Paper_Space", "PART"};
  unsigned long handles[] = {kModelRecord, kPaperRecord, kPartRecord};
  for (int i = 0; i < 3; ++i) {
    w.text(0, "BLOCK_RECORD");
    w.handle(5, handles[i]);
    w.handle(330, 0x3);
    w.text(100, "AcDbSymbolTableRecord");
    w.text(100, "AcDbBlockTableRecord");
    w.text(2, names[i]);
    // Only the model and paper space records link to a layout by code 340; PART has none, which
    // matches the two layouts written in writeObjects.
    if (i < 2) w.handle(340, i == 0 ? kModelLayout : kPaperLayout);
  }
  w.text(0, "ENDTAB");
  w.text(0, "ENDSEC");
}

void writeBlock(Writer& w, const char* name, unsigned long record, bool withContent) {
  w.text(0, "BLOCK");
  w.handle(5, w.nextHandle());
  w.handle(330, record);
  w.text(100, "AcDbEntity");
  w.text(8, "0");
  w.text(100, "AcDbBlockBegin");
  w.text(2, name);
  w.integer(70, 0);
  w.point3(10, 0, 0, 0);
  w.text(3, name);
  w.text(1, "");
  // PART is the only block with geometry: four lines, 2 units apart, which the INSERT entities
  // reference by name.
  if (withContent) {
    for (int i = 0; i < 4; ++i) {
      w.text(0, "LINE");
      w.handle(5, w.nextHandle());
      w.handle(330, record);
      w.text(100, "AcDbEntity");
      w.text(8, "0");
      w.text(100, "AcDbLine");
      w.point3(10, i * 2.0, 0, 0);
      w.point3(11, i * 2.0 + 1.5, 3.0, 0);
    }
  }
  w.text(0, "ENDBLK");
  w.handle(5, w.nextHandle());
  w.handle(330, record);
  w.text(100, "AcDbEntity");
  w.text(8, "0");
  w.text(100, "AcDbBlockEnd");
}

void writeBlocks(Writer& w) {
  w.text(0, "SECTION");
  w.text(2, "BLOCKS");
  writeBlock(w, "*Model_Space", kModelRecord, false);
  writeBlock(w, "*Paper_Space", kPaperRecord, false);
  writeBlock(w, "PART", kPartRecord, true);
  w.text(0, "ENDSEC");
}

void entityStart(Writer& w, const char* type, const char* layer, const char* subclass) {
  w.text(0, type);
  w.handle(5, w.nextHandle());
  // Every entity is owned by the model space record.
  w.handle(330, kModelRecord);
  w.text(100, "AcDbEntity");
  w.text(8, layer);
  w.text(100, subclass);
}

void writeEntity(Writer& w, std::size_t index) {
  // Entities sit on a grid 1000 wide with a spacing of 10 units: index 1234 lands at x 2340, y 10.
  const double x = static_cast<double>(index % 1000) * 10.0;
  const double y = static_cast<double>(index / 1000) * 10.0;
  // Of every 20 indexes, 8 are lines, 5 polylines, 4 texts and 3 inserts; index 1234 has remainder
  // 14 and is a text.
  switch (index % 20) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      entityStart(w, "LINE", "WALLS", "AcDbLine");
      w.point3(10, x, y, 0);
      w.point3(11, x + 7.5, y + 2.25, 0);
      return;
    case 8: case 9: case 10: case 11: case 12:
      entityStart(w, "LWPOLYLINE", "WALLS", "AcDbPolyline");
      // The polyline has five vertices and flag 1 (closed); the 42 bulge is written after the
      // third vertex and belongs to it.
      w.integer(90, 5);
      w.integer(70, 1);
      for (int v = 0; v < 5; ++v) {
        w.point(10, x + v * 1.5, y + (v % 2) * 2.0);
        if (v == 2) w.real(42, 0.5);
      }
      return;
    case 13: case 14: case 15: case 16:
      entityStart(w, "TEXT", "TEXT", "AcDbText");
      w.point3(10, x, y, 0);
      w.real(40, 2.5);
      // For index 1234, 1234 % 3 is 1, so the text is "Door D-12".
      w.text(1, index % 3 == 0 ? "Room 101 - storage" : "Door D-12");
      w.real(50, 0.0);
      w.text(100, "AcDbText");
      return;
    default:
      entityStart(w, "INSERT", "PARTS", "AcDbBlockReference");
      w.text(2, "PART");
      w.point3(10, x, y, 0);
      w.real(41, 0.5);
      w.real(42, 0.5);
      // Rotation cycles through 0 to 359 degrees with the index, at half scale in x and y.
      w.real(50, static_cast<double>(index % 360));
      return;
  }
}

void writeEntities(Writer& w, std::size_t count) {
  w.text(0, "SECTION");
  w.text(2, "ENTITIES");
  for (std::size_t i = 0; i < count; ++i) writeEntity(w, i);
  w.text(0, "ENDSEC");
}

// Each layout is owned by the layout dictionary and ends with a 330 back to its block record,
// which points to the layout by 340.
void writeLayout(Writer& w, unsigned long handle, const char* name, int taborder, unsigned long record) {
  w.text(0, "LAYOUT");
  w.handle(5, handle);
  w.handle(330, kLayoutDictionary);
  w.text(100, "AcDbPlotSettings");
  w.text(1, "");
  w.text(2, "none_device");
  w.text(4, "ISO_A3_(420.00_x_297.00_MM)");
  w.real(40, 7.5);
  w.real(41, 20.0);
  w.real(42, 7.5);
  w.real(43, 20.0);
  w.real(44, 420.0);
  w.real(45, 297.0);
  w.integer(70, 688);
  w.integer(72, 1);
  w.integer(73, 0);
  w.integer(74, 5);
  w.text(100, "AcDbLayout");
  w.text(1, name);
  w.integer(70, 1);
  w.integer(71, taborder);
  w.point(10, 0, 0);
  w.point(11, 420, 297);
  w.handle(330, record);
}

void writeObjects(Writer& w) {
  w.text(0, "SECTION");
  w.text(2, "OBJECTS");
  w.text(0, "DICTIONARY");
  w.handle(5, kRootDictionary);
  // The root dictionary has owner 0; it reaches both layouts through ACAD_LAYOUT and the layout
  // dictionary.
  w.handle(330, 0);
  w.text(100, "AcDbDictionary");
  w.text(3, "ACAD_LAYOUT");
  w.handle(350, kLayoutDictionary);
  w.text(0, "DICTIONARY");
  w.handle(5, kLayoutDictionary);
  w.handle(330, kRootDictionary);
  w.text(100, "AcDbDictionary");
  w.text(3, "Model");
  w.handle(350, kModelLayout);
  w.text(3, "Layout1");
  w.handle(350, kPaperLayout);
  writeLayout(w, kModelLayout, "Model", 0, kModelRecord);
  writeLayout(w, kPaperLayout, "Layout1", 1, kPaperRecord);
  w.text(0, "ENDSEC");
}

}  // namespace

bool writeSyntheticDxf(const std::string& path, std::size_t entityCount, SyntheticDxfStats& stats) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // A 1 MiB full buffer collects the many small writes so that each one does not reach the system
  // separately.
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);
  Writer w(file.get());
  writeHeader(w);
  writeTables(w);
  writeBlocks(w);
  writeEntities(w, entityCount);
  writeObjects(w);
  w.text(0, "EOF");
  // Counts only the ENTITIES section; the four lines inside PART are not included.
  stats.entities = entityCount;
  // ftell includes bytes still in the buffer, so it gives the full size before the stream is
  // closed; a failed ftell returns -1, which becomes 0.
  long size = std::ftell(file.get());
  stats.bytes = size > 0 ? static_cast<std::size_t>(size) : 0;
  // Reports write errors recorded on the stream so far; File closes the stream on return.
  return std::ferror(file.get()) == 0;
}

}  // namespace bench
