#pragma once
// The box around what an entity's proxy graphics draw. Entities of types the reader does not
// decode (multileaders, tables, meshes, images...) are kept as proxies; the graphics the writing
// program stored with them say where they are, so their extents count as the DXF's do.
#include <cstddef>
#include <string_view>

#include "dwg_bit_stream.h"

namespace dwg {

struct GraphicsBox {
  Point3 min, max;
  bool empty = true;
};

// The box of the points that the chunks of `graphics` place (primitives through the model
// transforms pushed around them); empty when none is readable. A damaged chunk ends the walk:
// what was read before it counts.
GraphicsBox proxyGraphicsBox(std::string_view graphics);

}  // namespace dwg
