#pragma once
// Finds the sheet frames of one layout that are drawn as references of configured frame blocks,
// in page order (see frame_sort_utils.h). Works in world X and Y; no visibility test, no nested
// blocks, no duplicate or containment filter, no trace lines. The drawing is only read (the kit
// may create a missing layout dictionary); kit errors (an object of an unexpected class) pass to
// the caller.

#include <string>
#include <vector>

#include "db_database.h"
#include "ge_extents2d.h"

namespace sheetcast {

// One reference of a frame block.
struct DetectedFrame_Tarvik {
  // World X and Y of the reference's geometric extents (Z dropped), drawing units.
  OdGeExtents2d extents;
  // The block's name as the drawing spells it.
  std::wstring blockName;
  // The layout name the detection was asked for, unchanged.
  std::wstring layoutName;
  // The largest absolute scale factor of the reference (X, Y and Z alike); 1.0 in place of one
  // below 1e-6.
  double scale = 1.0;
};

class FrameDetector_Tarvik {
 public:
  FrameDetector_Tarvik() = default;
  ~FrameDetector_Tarvik() = default;

  // One frame per reference lying directly in the layout's block whose block name equals one of
  // blockNames ignoring letter case, in page order. The layout is looked up in the layout
  // dictionary, and "Model" (exactly) falls back to model space. References whose block is
  // missing or erased, or whose extents are empty or not finite, are skipped. Empty when pDb is
  // null, the layout is not found or nothing matches.
  std::vector<DetectedFrame_Tarvik> DetectFrames(OdDbDatabasePtr pDb, const std::wstring& layoutName,
                                                 const std::vector<std::wstring>& blockNames);
};

}  // namespace sheetcast
