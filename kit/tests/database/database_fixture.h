/*
 * Test fixture that creates a database on host services before each test and offers helpers for
 * common drawing setup. It opens model space for writing, adds named block definitions to the
 * block table, and builds lines and block references. The entity builders return objects that
 * belong to no record, so a test must append each one itself. expectPoint compares coordinates
 * within a tolerance, and PrintTo lets gtest show OdString values in failure messages.
 */
#pragma once
// A database on plain host services, and small builders for test drawings.
#include <gtest/gtest.h>

#include "db.h"

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { db = services.createDatabase(true); }

  OdDbBlockTableRecordPtr modelSpace() const {
    // Opened for write so callers can append entities to it.
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }

  // A new block definition named name with base point origin.
  OdDbBlockTableRecordPtr addBlock(const OdString& name, const OdGePoint3d& origin = OdGePoint3d::kOrigin) {
    // The block table is opened for write so the new record can be added to it.
    OdDbBlockTablePtr table = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setOrigin(origin);
    table->add(block.get());
    return block;
  }

  static OdDbLinePtr line(const OdGePoint3d& start, const OdGePoint3d& end) {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(start);
    entity->setEndPoint(end);
    return entity;
  }

  OdDbBlockReferencePtr reference(const OdDbBlockTableRecordPtr& block, const OdGePoint3d& position,
                                  double rotation = 0.0, const OdGeScale3d& scale = OdGeScale3d()) {
    OdDbBlockReferencePtr entity = OdDbBlockReference::createObject();
    // Only the record's id is stored, so block must already be added to a database.
    entity->setBlockTableRecord(block->objectId());
    entity->setPosition(position);
    entity->setRotation(rotation);
    entity->setScaleFactors(scale);
    return entity;
  }

  OdDbLayoutManagerPtr layoutManager() { return services.layoutManager(); }

  // services is declared before db, so db is destroyed first.
  OdStaticRxObject<OdDbHostAppServices> services;
  OdDbDatabasePtr db;
};

inline void expectPoint(const OdGePoint3d& actual, double x, double y, double z, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}

// Readable failure messages for kit strings.
inline void PrintTo(const OdString& text, std::ostream* out) { *out << '"' << OdAnsiString(text).c_str() << '"'; }
