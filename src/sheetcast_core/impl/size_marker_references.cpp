/*
 * Finds size-marker block references and looks them up per rectangle. layoutBlockRecordId resolves
 * the layout's block record, and CollectSizeMarkerReferences walks it once, keeping each matching
 * reference's extents centre and largest scale. GetBlockScaleInRect projects those centres into
 * each rectangle's plane.
 */
#include "impl/size_marker_references.h"

#include <algorithm>
#include <cmath>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layout.h"
#include "ge_extents3d.h"
#include "impl/plane_projection.h"

namespace {

constexpr double kSmallestScale = 1e-6;

OdDbObjectId layoutBlockRecordId(OdDbDatabase* pDb, const std::string& layoutName) {
  const OdString name(layoutName.c_str());
  OdDbObjectPtr pDictionaryObject = pDb->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForRead);
  if (!pDictionaryObject.isNull()) {
    OdDbDictionaryPtr pDictionary = pDictionaryObject;
    if (pDictionary->has(name)) {
      OdDbObjectPtr pLayoutObject = pDictionary->getAt(name).safeOpenObject(OdDb::kForRead);
      if (!pLayoutObject.isNull()) return OdDbLayoutPtr(pLayoutObject)->getBlockTableRecordId();
    }
  }
  // Reached when the dictionary does not open, has no such name, or the layout does not open; only
  // the name "Model" falls back to model space, and any other name gives a null id.
  return layoutName == "Model" ? pDb->getModelSpaceId() : OdDbObjectId();
}

// The reference's block definition has the name (ignoring case); false when it is missing.
bool isReferenceOf(const OdDbBlockReference* pReference, const OdString& blockName) {
  OdDbObjectPtr pBlockObject = pReference->blockTableRecord().safeOpenObject(OdDb::kForRead);
  if (pBlockObject.isNull() || !pBlockObject->isKindOf(OdDbBlockTableRecord::desc())) return false;
  const OdDbBlockTableRecord* pBlock = static_cast<const OdDbBlockTableRecord*>(pBlockObject.get());
  return pBlock->getName().iCompare(blockName) == 0;
}

double largestScaleFactor(const OdDbBlockReference* pReference) {
  const OdGeScale3d factors = pReference->scaleFactors();
  // Absolute values, so a mirrored reference with factors (-2, 2, 1) gives 2.
  return std::max({std::fabs(factors.sx), std::fabs(factors.sy), std::fabs(factors.sz)});
}

}  // namespace

std::vector<SizeMarkerReference> CollectSizeMarkerReferences(OdDbDatabasePtr pDb,
                                                             const std::string& layoutName,
                                                             const OdString& blockName) {
  std::vector<SizeMarkerReference> references;
  if (pDb.isNull() || blockName.isEmpty()) return references;
  OdDbObjectPtr pRecordObject =
      layoutBlockRecordId(pDb.get(), layoutName).safeOpenObject(OdDb::kForRead);
  if (pRecordObject.isNull()) return references;
  OdDbBlockTableRecordPtr pRecord = pRecordObject;

  for (OdDbObjectIteratorPtr pIter = pRecord->newIterator(true, true, false); !pIter->done();
       pIter->step(true, true)) {
    OdDbObjectPtr pObject = pIter->objectId().safeOpenObject(OdDb::kForRead);
    if (pObject.isNull() || !pObject->isKindOf(OdDbBlockReference::desc())) continue;
    const OdDbBlockReference* pReference = static_cast<const OdDbBlockReference*>(pObject.get());
    OdGeExtents3d extents;
    // References without extents are passed over before their block definition is opened for its
    // name.
    if (pReference->getGeomExtents(extents) != eOk) continue;
    if (!isReferenceOf(pReference, blockName)) continue;
    const double scale = largestScaleFactor(pReference);
    // Negated so that a NaN scale is passed over as well.
    if (!(scale > kSmallestScale)) continue;
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // Example: extents (0, 0, 0) to (10, 20, 4) give the centre (5, 10, 2).
    references.push_back({OdGePoint3d((low.x + high.x) * 0.5, (low.y + high.y) * 0.5,
                                      (low.z + high.z) * 0.5),
                          scale});
  }
  return references;
}

double GetBlockScaleInRect(const std::vector<SizeMarkerReference>& references,
                           const DetectedRect& rect) {
  // A projection built from the same direction has the same u and v axes, so the centre is
  // compared in the 2D coordinates that projection gives.
  const sheetcast::impl::PlaneProjection2D projection(rect.viewDirection);
  const OdGePoint2d& low = rect.extents.minPoint();
  const OdGePoint2d& high = rect.extents.maxPoint();
  for (const SizeMarkerReference& reference : references) {
    const OdGePoint2d center = projection.Project(reference.center);
    if (center.x >= low.x && center.x <= high.x && center.y >= low.y && center.y <= high.y) {
      return reference.scale;
    }
  }
  // Collected scales are all above 1e-6, so 0 never comes from a reference and marks that none was
  // found.
  return 0.0;
}
