#pragma once
// Small layout queries and the blank-layout step used while choosing and fitting pages.
// The operations report by their result alone: no trace lines, and kit errors (an object of an
// unexpected class) pass to the caller.

#include "od_array.h"
#include "od_string.h"
#include "db_database.h"
#include "db_layout.h"

class LayoutUtils {
 public:
  LayoutUtils() = delete;

  // Width and height of the layout's drawn content (X span, and Y span or the Z span when the
  // content is flat in Y). Both outputs start at 0 and stay 0 when the layout or its block
  // record is missing or the extents are not delivered. True when both sizes are positive.
  static bool QueryBoundingSize(const OdDbLayoutPtr& pLayout, double& outWidth, double& outHeight);

  // Clones the layout named templateLayoutName (the active layout when no such layout exists)
  // into a new layout "BlankNoBbox_<n>" with no entities, plotting its whole paper at scale to
  // fit on paperWidth x paperHeight millimetres with zero margins. n comes from a process-wide
  // counter; a number whose name the drawing already uses is skipped. Returns the new name, or an
  // empty name on failure (a failure after the counter was raised leaves a gap).
  static OdString CreateBlankTempLayout(OdDbDatabasePtr pDb, const OdString& templateLayoutName,
                                        double paperWidth, double paperHeight);

  // True when one of the named layouts holds an object other than a viewport. Names not in the
  // layout dictionary are passed over; the caller passes paper layouts only.
  static bool HasPaperLayoutDrawableEntities(OdDbDatabasePtr pDb, const OdStringArray& paperLayouts);

  // Name of the layout of model space; empty when it cannot be determined.
  static OdString GetModelLayoutName(OdDbDatabasePtr pDb);

  // Name of the active layout; empty when it cannot be determined.
  static OdString GetActiveLayoutName(OdDbDatabasePtr pDb);
};
