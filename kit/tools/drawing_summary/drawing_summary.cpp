/*
 * Builds JSON descriptions of a drawing database that has already been read. summarizeDrawing
 * combines the original file version, some header variables, each layout's plot settings in the
 * layout manager's tab order, and entity counts by type name for each block record. entityExtents
 * instead lists each entity's handle, type name and geometric extents for each block record. Both
 * walk the block table the same way: they open each record and iterate its entities, skipping ids
 * that do not open as the expected class. Both name entities through drawingEntityTypeName, which
 * maps runtime classes to DXF type names.
 */
#include "drawing_summary.h"

#include <map>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_construction_lines.h"
#include "db_curves.h"
#include "db_dimension.h"
#include "db_hatch.h"
#include "db_heavy_polylines.h"
#include "db_layout.h"
#include "db_leader.h"
#include "db_meshes.h"
#include "db_mline.h"
#include "db_mleader.h"
#include "db_layout_manager.h"
#include "db_host_app_services.h"
#include "db_mtext.h"
#include "db_point_entities.h"
#include "db_polyline.h"
#include "db_proxy_entity.h"
#include "db_table.h"
#include "db_text.h"
#include "db_viewport.h"

namespace {

// Converts kit text to std::string through OdAnsiString.
std::string narrow(const OdString& text) { return OdAnsiString(text).str(); }

nlohmann::json point2(const OdGePoint2d& point) { return {point.x, point.y}; }
nlohmann::json point3(const OdGePoint3d& point) { return {point.x, point.y, point.z}; }

// The plot-settings flags (group 70) rebuilt from the stored switches.
int plotFlags(const OdDbPlotSettings& settings) {
  // Each switch sets its own bit; for example, plotCentered and useStandardScale alone give 4 | 16
  // = 20.
  int flags = 0;
  if (settings.plotViewportBorders()) flags |= 1;
  if (settings.showPlotStyles()) flags |= 2;
  if (settings.plotCentered()) flags |= 4;
  if (settings.plotHidden()) flags |= 8;
  if (settings.useStandardScale()) flags |= 16;
  if (settings.plotPlotStyles()) flags |= 32;
  if (settings.scaleLineweights()) flags |= 64;
  if (settings.printLineweights()) flags |= 128;
  if (settings.drawViewportsFirst()) flags |= 512;
  if (settings.modelType()) flags |= 1024;
  if (settings.zoomToPaperOnUpdate()) flags |= 4096;
  return flags;
}

nlohmann::json layoutSummary(const OdDbLayout& layout) {
  nlohmann::json entry;
  entry["name"] = narrow(layout.getLayoutName());
  entry["taborder"] = layout.getTabOrder();
  OdDbObject* record = layout.getBlockTableRecordId().object();
  // A null or non-block object gives a null pointer here, and block_record is then JSON null.
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(record);
  entry["block_record"] = block ? nlohmann::json(narrow(block->getName())) : nlohmann::json();
  entry["device"] = narrow(layout.getPlotCfgName());
  entry["media"] = narrow(layout.getCanonicalMediaName());
  // The zeros are what the JSON shows for any output a getter leaves unchanged.
  double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
  layout.getPlotPaperSize(width, height);
  layout.getPlotPaperMargins(left, bottom, right, top);
  entry["paper"] = {width, height};
  entry["margins"] = {left, bottom, right, top};
  entry["plot_type"] = static_cast<int>(layout.plotType());
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  layout.getPlotWindowArea(xmin, ymin, xmax, ymax);
  entry["plot_window"] = {xmin, ymin, xmax, ymax};
  // The scale defaults to 1:1 in the same way.
  double numerator = 1, denominator = 1;
  layout.getCustomPrintScale(numerator, denominator);
  entry["scale"] = {numerator, denominator};
  entry["standard_scale_type"] = static_cast<int>(layout.stdScaleType());
  entry["rotation"] = static_cast<int>(layout.plotRotation());
  entry["paper_units"] = static_cast<int>(layout.plotPaperUnits());
  entry["flags"] = plotFlags(layout);
  return entry;
}

nlohmann::json headerSummary(const OdDbDatabase& db) {
  nlohmann::json header;
  header["$ACADVER"] = narrow(db.originalFileVersion());
  header["$DWGCODEPAGE"] = narrow(db.getDWGCODEPAGE());
  header["$INSUNITS"] = static_cast<int>(db.getINSUNITS());
  header["$LWDEFAULT"] = static_cast<int>(db.getLWDEFAULT());
  header["$LIMMIN"] = point2(db.getLIMMIN());
  header["$LIMMAX"] = point2(db.getLIMMAX());
  header["$EXTMIN"] = point3(db.getEXTMIN());
  header["$EXTMAX"] = point3(db.getEXTMAX());
  // Booleans become 1 or 0, the form the header's integer variables take.
  header["$LIMCHECK"] = db.getLIMCHECK() ? 1 : 0;
  header["$TILEMODE"] = db.getTILEMODE() ? 1 : 0;
  header["$LTSCALE"] = db.getLTSCALE();
  header["$PDMODE"] = db.getPDMODE();
  return header;
}

nlohmann::json entityCounts(const OdDbDatabase& db) {
  // Starting from an empty object keeps the result {} rather than null when no record contributes.
  nlohmann::json counts = nlohmann::json::object();
  OdDbBlockTablePtr table = db.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    // Ids that do not open as block table records are skipped.
    if (record.isNull()) continue;
    std::map<std::string, int> perType;
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().object());
      // std::map keeps the type names sorted, and operator[] starts each count at zero.
      if (!entity.isNull()) ++perType[drawingEntityTypeName(*entity)];
    }
    // Keys are record names; a later record with the same name replaces the earlier entry.
    counts[narrow(record->getName())] = perType;
  }
  return counts;
}

nlohmann::json extentsOf(const OdDbEntity& entity) {
  OdGeExtents3d box;
  // An entity whose extents cannot be computed gets an empty object, distinct from the two-point
  // array [min, max].
  if (entity.getGeomExtents(box) != eOk) return nlohmann::json::object();
  return {point3(box.minPoint()), point3(box.maxPoint())};
}

}  // namespace

nlohmann::json entityExtents(OdDbDatabase& database) {
  nlohmann::json blocks = nlohmann::json::object();
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull()) continue;
    // One [handle, type, extents] triple per entity, in the iterator's order.
    nlohmann::json entities = nlohmann::json::array();
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().object());
      if (entity.isNull()) continue;
      entities.push_back({narrow(entity->handle().ascii()), drawingEntityTypeName(*entity), extentsOf(*entity)});
    }
    blocks[narrow(record->getName())] = entities;
  }
  return blocks;
}

std::string drawingEntityTypeName(const OdDbEntity& entity) {
  const OdRxClass* cls = entity.isA();
  // Proxies are checked first: the stored original DXF name is reported, not the proxy class.
  if (cls == OdDbProxyEntity::desc()) return narrow(static_cast<const OdDbProxyEntity&>(entity).originalDxfName());
  struct Name {
    OdRxClass* cls;
    const char* name;
  };
  // Matching is by exact class identity, so the table's order does not matter and a class derived
  // from a listed one is not matched; several classes share a name, with four giving POLYLINE and
  // two giving INSERT.
  const Name names[] = {
      {OdDbLine::desc(), "LINE"},          {OdDbPolyline::desc(), "LWPOLYLINE"},
      {OdDb2dPolyline::desc(), "POLYLINE"}, {OdDb3dPolyline::desc(), "POLYLINE"},
      {OdDbCircle::desc(), "CIRCLE"},      {OdDbArc::desc(), "ARC"},
      {OdDbEllipse::desc(), "ELLIPSE"},    {OdDbSpline::desc(), "SPLINE"},
      {OdDbPoint::desc(), "POINT"},        {OdDbSolid::desc(), "SOLID"},
      {OdDbTrace::desc(), "TRACE"},        {OdDbFace::desc(), "3DFACE"},
      {OdDbAttributeDefinition::desc(), "ATTDEF"}, {OdDbAttribute::desc(), "ATTRIB"},
      {OdDbText::desc(), "TEXT"},          {OdDbMText::desc(), "MTEXT"},
      {OdDbMInsertBlock::desc(), "INSERT"}, {OdDbBlockReference::desc(), "INSERT"},
      {OdDbHatch::desc(), "HATCH"},        {OdDbDimension::desc(), "DIMENSION"},
      {OdDbViewport::desc(), "VIEWPORT"},        {OdDbLeader::desc(), "LEADER"},
      {OdDbTable::desc(), "ACAD_TABLE"},        {OdDbArcDimension::desc(), "ARC_DIMENSION"},
      {OdDbRadialDimensionLarge::desc(), "LARGE_RADIAL_DIMENSION"}, {OdDbMLeader::desc(), "MULTILEADER"},
      {OdDbRay::desc(), "RAY"},                 {OdDbXline::desc(), "XLINE"},
      {OdDbPolyFaceMesh::desc(), "POLYLINE"},   {OdDbPolygonMesh::desc(), "POLYLINE"},
      {OdDbSubDMesh::desc(), "MESH"},         {OdDbMline::desc(), "MLINE"},
  };
  for (const Name& entry : names) {
    if (cls == entry.cls) return entry.name;
  }
  // Any class not listed falls back to its registered class name.
  return narrow(cls->name());
}

nlohmann::json summarizeDrawing(OdDbDatabase& database) {
  nlohmann::json summary;
  // The same value also appears as $ACADVER in the header.
  summary["dxfversion"] = narrow(database.originalFileVersion());
  summary["header"] = headerSummary(database);
  nlohmann::json layouts = nlohmann::json::array();
  OdDbLayoutManagerPtr manager = database.appServices()->layoutManager();
  // Layouts come from the layout manager in tab order; ids that do not open as layouts are
  // skipped.
  for (OdDbObjectId layoutId : manager->layoutsInTabOrder(&database)) {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.object());
    if (!layout.isNull()) layouts.push_back(layoutSummary(*layout));
  }
  summary["layouts"] = layouts;
  summary["block_entity_counts"] = entityCounts(database);
  return summary;
}
