#pragma once
// What the object readers share while one file is read: the version, the classes, where each
// object lies and what it is, and the names of table records by handle (entities refer to their
// layer, linetype, style and block by handle; the records the appending layer reads name them).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dwg_classes.h"
#include "dwg_object_frame.h"
#include "dwg_object_map.h"
#include "dwg_record_writer.h"

namespace dwg {

struct IndexedObject {
  std::uint64_t handle = 0;
  std::uint64_t offset = 0;
  std::uint64_t owner = 0;
  std::uint16_t type = 0;
  bool entity = false;
};

class ObjectContext {
 public:
  ObjectContext(std::string_view objects, Version version, const ClassMap& classes)
      : reader(objects, version, classes), version(version), classes(classes) {}

  // The frame of the object with `handle`; false when the map has none or it is damaged.
  bool open(std::uint64_t handle, ObjectFrame& frame) const;
  std::string_view nameOf(std::uint64_t handle) const;

  ObjectReader reader;
  Version version;
  const ClassMap& classes;
  ObjectMap map;
  std::unordered_map<std::uint64_t, std::string> names;  // table records and blocks
  // Application records whose extended data the appending layer keeps: handle -> name.
  std::unordered_map<std::uint64_t, std::string> keptApplications;
  std::string linetypeByLayer, linetypeByBlock;          // as the file names them
  std::uint64_t linetypeByLayerHandle = 0, linetypeByBlockHandle = 0;
  int viewportNumber = 0;  // viewports so far in the block being read (DXF group 69)
};

// The entity groups every entity record carries: handle, owner, layer, linetype, colour,
// linetype scale, visibility, lineweight.
void writeEntityCommon(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& writer);

// Writes the record of an entity; false when the type is not one this reader writes or its data
// is damaged. Sub-entities (vertices, attributes) are separate objects written the same way.
bool writeEntity(const ObjectFrame& frame, ObjectContext& context, RecordWriter& writer);

// The DXF name of an entity type; empty when unknown.
std::string_view entityName(std::uint16_t type, const ClassMap& classes);

}  // namespace dwg
