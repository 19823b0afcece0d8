/*
 * Finds and opens objects by handle through the map and the reader, resolves table names by
 * handle, and writes the groups every entity record opens with, leaving out values equal to their
 * defaults.
 */
#include "dwg_object_context.h"

#include "dwg_object_types.h"

namespace dwg {

namespace {

// Lineweights by their stored index (hundredths of a millimetre).
constexpr std::int16_t kLineweights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                         53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Table indices map directly (7 gives 25). Index 29 gives -1 and 30 gives -2, and any other index,
// such as 24 to 28 or 31 and up, gives -3.
std::int16_t lineweightOf(std::uint8_t stored) {
  if (stored < sizeof kLineweights / sizeof kLineweights[0]) return kLineweights[stored];
  if (stored == 29) return -1;  // by layer
  if (stored == 30) return -2;  // by block
  return -3;                    // default
}

}  // namespace

bool ObjectContext::open(std::uint64_t handle, ObjectFrame& frame) const {
  std::uint64_t offset = 0;
  return map.find(handle, offset) && reader.open(offset, frame);
}

std::string_view ObjectContext::nameOf(std::uint64_t handle) const {
  auto found = names.find(handle);
  return found == names.end() ? std::string_view() : std::string_view(found->second);
}

void writeEntityCommon(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& writer) {
  const EntityCommon& common = frame.common;
  writer.handle(5, frame.handle);
  if (frame.owner != 0) writer.handle(330, frame.owner);
  writer.text(8, context.nameOf(common.layer));
  // Flag 0 writes no group 6. Flag 3 writes the name only when the handle resolves and is not the
  // file's own ByLayer linetype.
  switch (common.linetypeFlags) {
    case 1: writer.text(6, "ByBlock"); break;
    case 2: writer.text(6, "Continuous"); break;
    case 3: {
      const std::string_view name = context.nameOf(common.linetype);
      if (!name.empty() && common.linetype != context.linetypeByLayerHandle) writer.text(6, name);
      break;
    }
    default: break;
  }
  // Default values are omitted: colour index 256, scale 1.0, a clear invisible bit, and from R2000
  // a lineweight of -1.
  if (common.color.hasRgb) writer.integer(420, common.color.rgb);
  if (common.color.index != 256) writer.integer(62, common.color.index);
  if (common.linetypeScale != 1.0) writer.real(48, common.linetypeScale);
  if (common.invisible & 1) writer.integer(60, 1);
  if (context.version >= Version::kR2000) {
    const std::int16_t lineweight = lineweightOf(common.lineweight);
    if (lineweight != -1) writer.integer(370, lineweight);
  }
}

}  // namespace dwg
