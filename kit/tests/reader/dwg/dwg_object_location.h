#pragma once
// Where one object of an R13-R2000 drawing lies in its file, for tests that damage the object's
// own fields and seal it again with a right CRC, so that only that object's data is wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace dwg_test {

struct ObjectSpot {
  std::size_t objectOffset = 0;  // of the object in the file
  std::size_t dataBit = 0;       // from there, where the type's own data starts
  std::size_t handleBit = 0;     // from there, where the type's own handles start
};

// The first object whose type is named `name` (as the reader names entity types); false when
// the drawing has none or is not an R13-R2000 file.
bool findObject(const std::string& file, std::string_view name, ObjectSpot& spot);

// Writes the object's CRC again after its bytes were changed.
void sealObject(std::string& file, std::size_t objectOffset);

}  // namespace dwg_test
