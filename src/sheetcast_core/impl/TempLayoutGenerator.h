#pragma once
// Layouts made for page-sized regions of a drawing (frames), so that the PDF exporter prints each
// region as a page of its own. A model-space region gets a new layout holding one viewport onto
// it; a region of a paper layout gets a clone of that layout plotting the region as its window.
// The layouts stay in the in-memory drawing; nothing here writes trace lines.

#include <string>
#include <vector>

#include "db_database.h"
#include "ge_extents2d.h"
#include "ge_vector3d.h"
#include "gs_page_params.h"
#include "od_string.h"
#include "pdf_export_params.h"

// One region to print.
struct FrameInfo {
  // The region in drawing units: for model space in the 2D coordinates of the view along
  // viewDirection (target at the origin; world X and Y for (0, 0, 1)); for a paper layout in
  // that layout's paper space.
  OdGeExtents2d extents;
  // Empty or exactly "Model": model space; any other name: that paper layout.
  std::string layoutName;
  double width = 0.0;   // page width, millimetres
  double height = 0.0;  // page height, millimetres
  OdGeVector3d viewDirection = OdGeVector3d::kZAxis;  // model-space regions only
};

class TempLayoutGenerator {
 public:
  // Keeps a reference on the drawing (which may be null: every frame is then refused).
  explicit TempLayoutGenerator(OdDbDatabasePtr pDb);
  ~TempLayoutGenerator();
  TempLayoutGenerator(const TempLayoutGenerator&) = delete;
  TempLayoutGenerator& operator=(const TempLayoutGenerator&) = delete;

  // Makes the layout of one frame and records it with a page of the frame's size and zero
  // margins. Every frame offered with a drawing present uses up one number of the layout names,
  // whether or not its layout is made. False, and no layout, when there is no drawing, when the
  // frame's width, height or extents are not finite and positive, or when the kit makes no
  // layout. A name the drawing already uses is never taken over: the next free variant is used.
  // Kit errors (an object of an unexpected class, no viewport class) pass to the caller.
  bool AddFrame(const FrameInfo& frame);

  // When at least one layout was made, replaces the record's layout and page lists by the
  // layouts made, in order, with their pages; otherwise leaves the record as it is.
  void ApplyToParams(TD_PDF_2D_EXPORT::PDFExportParams& params) const;

  // Does nothing: the layouts made stay in the drawing.
  void Cleanup();

 private:
  OdString CreateTempLayoutForModelFrame(const FrameInfo& frame, int index);
  OdString CloneLayoutForPaperFrame(const FrameInfo& frame, int index);

  OdDbDatabasePtr m_pDb;
  std::vector<OdString> m_tempLayoutNames;
  std::vector<OdGsPageParams> m_pageParams;
  int m_frameCounter = 0;
};
