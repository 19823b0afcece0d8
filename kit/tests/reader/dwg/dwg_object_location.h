#pragma once
// Where one object of a drawing lies: its frame as the reader opens it (any version), and for an
// R13-R2000 drawing its place in the file, for tests that damage the object's own fields and seal
// it again with a right CRC, so that only that object's data is wrong.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dwg_classes.h"
#include "dwg_file_sections.h"
#include "dwg_object_context.h"

namespace dwg_test {

struct ObjectSpot {
  std::size_t objectOffset = 0;  // of the object in the file
  std::size_t dataBit = 0;       // from there, where the type's own data starts
  std::size_t handleBit = 0;     // from there, where the type's own handles start
};

// The objects of a drawing of any version as the reader sees them, and the first object whose
// type is named `name` (as the reader names entity types).
class FileObjects {
 public:
  // False when the file does not read or has no such object. `file` must outlive this.
  bool open(const std::string& file, std::string_view name);
  // That object's frame, opened afresh (its streams at their starts).
  bool openObject(dwg::ObjectFrame& frame) const { return m_context->reader.open(m_offset, frame); }
  dwg::ObjectContext& context() { return *m_context; }
  const dwg::FileSections& sections() const { return m_sections; }
  std::uint64_t offset() const { return m_offset; }  // of the object, into sections().objects

 private:
  dwg::FileSections m_sections;
  dwg::ClassMap m_classes;
  std::unique_ptr<dwg::ObjectContext> m_context;
  std::uint64_t m_offset = 0;
};

// The first object whose type is named `name` (as the reader names entity types); false when
// the drawing has none or is not an R13-R2000 file.
bool findObject(const std::string& file, std::string_view name, ObjectSpot& spot);

// Writes the object's CRC again after its bytes were changed.
void sealObject(std::string& file, std::size_t objectOffset);

}  // namespace dwg_test
