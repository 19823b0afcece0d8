#pragma once
// The clip boundary of a block reference on the page.
#include "db_block_reference.h"
#include "ge_matrix3d.h"
#include "render/page_canvas.h"

namespace pdf_export {

// The page path of the reference's clip boundary through blockToPage (block coordinates to page
// points); false when the reference draws unclipped (no filter, switched off, or no usable
// boundary).
bool referenceClipPath(const OdDbBlockReference& reference, const OdGeMatrix3d& blockToPage, PagePath& path);

}  // namespace pdf_export
