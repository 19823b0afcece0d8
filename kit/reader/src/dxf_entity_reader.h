#pragma once
// Turns one entity record of a DXF file into a database entity (not yet added to a database).
#include <cstdint>
#include <string_view>

#include "db_entity.h"
#include "dxf_record_reader.h"

namespace dxf {

class ReadContext;

// What a record says about where its entity belongs.
struct EntityPlacement {
  std::uint64_t handle = 0;       // group 5; 0 when absent
  std::uint64_t ownerHandle = 0;  // group 330 outside the {...} application groups
  bool paperSpace = false;        // group 67 = 1
  bool followedBySequence = false;  // INSERT with 66 = 1, POLYLINE: sub-records up to SEQEND
};

enum class EntityOutcome {
  kRead,      // entity built
  kSkipped,   // a record the reader refuses (bad values): nothing built, the file goes on
  kIgnored,   // records that are not entities of their own (SEQEND, stray VERTEX/ATTRIB)
};

// Builds the entity of `record`. Types the database does not model become an OdDbProxyEntity
// that keeps the type name and the record's 10/20/30 points (for extents).
EntityOutcome readEntity(const Record& record, ReadContext& context, OdDbEntityPtr& entity,
                         EntityPlacement& placement);

// Adds one VERTEX record to a heavy polyline built by readEntity (2D or 3D, or the proxy of a
// mesh). False when the vertex is refused (bad values), which then refuses the polyline.
bool addPolylineVertex(OdDbEntity* polyline, const Record& vertex, ReadContext& context);

// Builds the attribute of one ATTRIB record that follows an INSERT; null when refused.
OdDbEntityPtr readAttribute(const Record& record, ReadContext& context);

}  // namespace dxf
