#pragma once
// The drawing database: owns every object, the tables, the dictionaries and the header
// (system variables).
//
// Objects are reached through ids (OdDbObjectId) and live until the database is released; an
// object still held by a smart pointer after that keeps its data but belongs to no database.
// Handles are unique: an object added with a handle already in use (or 0) gets the next free one.
#include <cstddef>
#include <memory>
#include <vector>

#include "db_object.h"
#include "db_object_id.h"
#include "db_resbuf.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "od_db_enums.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"
#include "od_string.h"

class OdDbHostAppServices;
class OdDbDatabase;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

namespace OdDb {
enum MeasurementValue { kEnglish = 0, kMetric = 1 };
}  // namespace OdDb

// The database's record of one object. Opaque outside the database's own code.
class OdDbStub {
 public:
  OdDbStub() = default;
  OdDbStub(OdDbDatabase* database, OdDbObject* object, OdUInt64 handle)
      : m_database(database), m_object(object), m_handle(handle) {}

  OdDbDatabase* database() const { return m_database; }
  OdDbObject* object() const { return m_object; }
  OdUInt64 handle() const { return m_handle; }
  bool isErased() const { return m_erased; }
  void setErased(bool erased) { m_erased = erased; }
  void detachObject() { m_object = nullptr; }

 private:
  OdDbDatabase* m_database = nullptr;
  OdDbObject* m_object = nullptr;  // one reference held by the database
  OdUInt64 m_handle = 0;
  bool m_erased = false;
};

class OdDbDatabase : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDatabase);

 public:
  // A new database on services (which must outlive it). See OdDbHostAppServices::createDatabase
  // for defaultDrawing.
  static OdDbDatabasePtr createObject(OdDbHostAppServices* services, bool defaultDrawing = true);
  OdDbDatabase();
  ~OdDbDatabase() override;
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;

  OdDbHostAppServices* appServices() const { return m_services; }
  void setAppServices(OdDbHostAppServices* services) { m_services = services; }

  // --- objects ---
  // Takes object into the database (keeping a reference) and returns its id; an object already
  // in this database keeps its id. ownerId is recorded as its owner (owners' lists are not
  // changed: use the owners' own append/add/setAt). Raises OdError(eInvalidInput) for null and
  // for an object of another database.
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             OdDbHandle handle = OdDbHandle());
  // The id of the object with that handle, or the null id.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle) const;
  // Next handle to be given out.
  OdDbHandle handseed() const { return OdDbHandle(m_nextHandle); }
  // Capacity hint for objects about to be added.
  void reserveObjects(unsigned count);
  unsigned numObjects() const { return static_cast<unsigned>(m_stubCount); }

  // --- tables and dictionaries (never null in a database made by createObject) ---
  OdDbObjectId getBlockTableId() const { return m_blockTable; }
  OdDbObjectId getLayerTableId() const { return m_layerTable; }
  OdDbObjectId getLinetypeTableId() const { return m_linetypeTable; }
  OdDbObjectId getTextStyleTableId() const { return m_textStyleTable; }
  OdDbObjectId getViewportTableId() const { return m_viewportTable; }
  OdDbObjectId getNamedObjectsDictionaryId() const { return m_namedObjects; }
  // The layout dictionary (named-objects entry "ACAD_LAYOUT"); created when absent and asked to,
  // else the null id.
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false);

  // --- well-known records (null when missing) ---
  OdDbObjectId getModelSpaceId() const;
  // The paper-space record of the current (or last current) paper layout: "*Paper_Space".
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getTextStyleStandardId() const;
  // Record of the current layout: model space while TILEMODE is 1, else paper space.
  OdDbObjectId getActiveLayoutBTRId() const;
  // The current layout object (the layout of getActiveLayoutBTRId()).
  OdDbObjectId currentLayoutId() const;

  // Creates whatever a drawing must have and lacks: the tables, the named-objects and layout
  // dictionaries, layer "0", linetypes ByBlock/ByLayer/Continuous, text style "Standard", the
  // "*ACTIVE" viewport record, "*Model_Space" with layout "Model" (tab 0), "*Paper_Space" with a
  // paper layout ("Layout1", or the next free "LayoutN"), and links records and layouts found by
  // name. Safe to call more than once.
  void addMissingDefaults();

  // --- header variables ---
  OdDb::UnitsValue getINSUNITS() const { return m_insunits; }
  void setINSUNITS(OdDb::UnitsValue units) { m_insunits = units; }
  OdDb::LineWeight getLWDEFAULT() const { return m_lwdefault; }
  void setLWDEFAULT(OdDb::LineWeight weight) { m_lwdefault = weight; }
  bool getLWDISPLAY() const { return m_lwdisplay; }
  void setLWDISPLAY(bool display) { m_lwdisplay = display; }
  // Model-space limits.
  const OdGePoint2d& getLIMMIN() const { return m_limmin; }
  const OdGePoint2d& getLIMMAX() const { return m_limmax; }
  void setLIMMIN(const OdGePoint2d& point) { m_limmin = point; }
  void setLIMMAX(const OdGePoint2d& point) { m_limmax = point; }
  bool getLIMCHECK() const { return m_limcheck; }
  void setLIMCHECK(bool check) { m_limcheck = check; }
  // Paper-space limits.
  const OdGePoint2d& getPLIMMIN() const { return m_plimmin; }
  const OdGePoint2d& getPLIMMAX() const { return m_plimmax; }
  void setPLIMMIN(const OdGePoint2d& point) { m_plimmin = point; }
  void setPLIMMAX(const OdGePoint2d& point) { m_plimmax = point; }
  // Model-space extents as stored in the header (not recomputed; empty box by default).
  const OdGePoint3d& getEXTMIN() const { return m_extmin; }
  const OdGePoint3d& getEXTMAX() const { return m_extmax; }
  void setEXTMIN(const OdGePoint3d& point) { m_extmin = point; }
  void setEXTMAX(const OdGePoint3d& point) { m_extmax = point; }
  const OdGePoint3d& getPEXTMIN() const { return m_pextmin; }
  const OdGePoint3d& getPEXTMAX() const { return m_pextmax; }
  void setPEXTMIN(const OdGePoint3d& point) { m_pextmin = point; }
  void setPEXTMAX(const OdGePoint3d& point) { m_pextmax = point; }
  const OdGePoint3d& getINSBASE() const { return m_insbase; }
  void setINSBASE(const OdGePoint3d& point) { m_insbase = point; }
  // 1: the model layout is current; 0: a paper layout is. Prefer the layout manager to switch.
  bool getTILEMODE() const { return m_tilemode; }
  void setTILEMODE(bool tilemode) { m_tilemode = tilemode; }
  double getLTSCALE() const { return m_ltscale; }
  void setLTSCALE(double scale) { m_ltscale = scale; }
  double getCELTSCALE() const { return m_celtscale; }
  void setCELTSCALE(double scale) { m_celtscale = scale; }
  bool getPSLTSCALE() const { return m_psltscale; }
  void setPSLTSCALE(bool scale) { m_psltscale = scale; }
  OdInt16 getPDMODE() const { return m_pdmode; }
  void setPDMODE(OdInt16 mode) { m_pdmode = mode; }
  double getPDSIZE() const { return m_pdsize; }
  void setPDSIZE(double size) { m_pdsize = size; }
  double getTEXTSIZE() const { return m_textsize; }
  void setTEXTSIZE(double size) { m_textsize = size; }
  bool getFILLMODE() const { return m_fillmode; }
  void setFILLMODE(bool fill) { m_fillmode = fill; }
  bool getMIRRTEXT() const { return m_mirrtext; }
  void setMIRRTEXT(bool mirror) { m_mirrtext = mirror; }
  double getANGBASE() const { return m_angbase; }
  void setANGBASE(double angle) { m_angbase = angle; }
  bool getANGDIR() const { return m_angdir; }
  void setANGDIR(bool clockwise) { m_angdir = clockwise; }
  OdDb::MeasurementValue getMEASUREMENT() const { return m_measurement; }
  void setMEASUREMENT(OdDb::MeasurementValue value) { m_measurement = value; }
  // Code page of the drawing's text before R2007 ("ANSI_1252" as in files).
  const OdString& getDWGCODEPAGE() const { return m_dwgcodepage; }
  void setDWGCODEPAGE(const OdString& codePage) { m_dwgcodepage = codePage; }
  // Current layer, linetype and text style for new entities (null: layer 0 / ByLayer / Standard).
  OdDbObjectId getCLAYER() const { return m_clayer; }
  void setCLAYER(OdDbObjectId layerId) { m_clayer = layerId; }
  OdDbObjectId getCELTYPE() const { return m_celtype; }
  void setCELTYPE(OdDbObjectId linetypeId) { m_celtype = linetypeId; }
  OdDbObjectId getTEXTSTYLE() const { return m_textstyle; }
  void setTEXTSTYLE(OdDbObjectId styleId) { m_textstyle = styleId; }
  // File format version as read ("AC1015"); empty for a new drawing.
  const OdString& originalFileVersion() const { return m_fileVersion; }
  void setOriginalFileVersion(const OdString& version) { m_fileVersion = version; }
  const OdString& getFilename() const { return m_filename; }
  void setFilename(const OdString& path) { m_filename = path; }

  // Header variables by name (ignoring case): LWDEFAULT, INSUNITS, TILEMODE, LIMCHECK, PDMODE,
  // MEASUREMENT, LWDISPLAY, FILLMODE, MIRRTEXT, PSLTSCALE (kRtInt16); LTSCALE, CELTSCALE, PDSIZE,
  // TEXTSIZE, ANGBASE (kRtReal); LIMMIN, LIMMAX, PLIMMIN, PLIMMAX (kRtPoint2d); EXTMIN, EXTMAX,
  // PEXTMIN, PEXTMAX, INSBASE (kRtPoint3d); DWGCODEPAGE (kRtString). Null for other names.
  OdResBufPtr getSysVar(const OdString& name) const;
  // eOk, eInvalidInput (null value) or eKeyNotFound (unknown name).
  OdResult setSysVar(const OdString& name, const OdResBuf* value);

  // The standard lineweight nearest to weight (see OdDb::getNearestLineWeight).
  static OdDb::LineWeight getNearestLineWeight(int weight);

  // --- used by the classes of the database ---
  OdDbStub* newStub(OdDbObject* object, OdDbHandle handle);
  void setPaperSpaceId(OdDbObjectId recordId) { m_paperSpace = recordId; }
  void setModelSpaceId(OdDbObjectId recordId) { m_modelSpace = recordId; }

 private:
  void createTables();
  void createDefaultDrawing();
  OdDbObjectId findBlockRecord(const OdChar* name) const;

  OdDbHostAppServices* m_services = nullptr;
  // Stubs in blocks that never move (a stub's address never changes), each block twice the
  // previous one up to a cap; handles in an open-addressing table.
  struct HandleSlot {
    OdUInt64 handle;  // 0: free
    OdDbStub* stub;
  };
  OdDbStub* findHandle(OdUInt64 handle) const;
  void insertHandle(OdUInt64 handle, OdDbStub* stub);
  void growHandleTable(std::size_t minimumSlots);
  void rehashHandles(std::size_t slots);

  std::vector<std::unique_ptr<OdDbStub[]>> m_stubBlocks;
  std::size_t m_stubCount = 0;
  std::size_t m_stubsInLastBlock = 0;
  std::vector<HandleSlot> m_handleSlots;
  std::size_t m_handleCount = 0;
  bool m_mixedHandles = false;
  OdUInt64 m_nextHandle = 1;

  OdDbObjectId m_blockTable;
  OdDbObjectId m_layerTable;
  OdDbObjectId m_linetypeTable;
  OdDbObjectId m_textStyleTable;
  OdDbObjectId m_viewportTable;
  OdDbObjectId m_namedObjects;
  OdDbObjectId m_modelSpace;
  OdDbObjectId m_paperSpace;

  OdDb::UnitsValue m_insunits = OdDb::kUnitsMillimeters;
  OdDb::LineWeight m_lwdefault = OdDb::kLnWt025;
  OdDb::MeasurementValue m_measurement = OdDb::kMetric;
  OdGePoint2d m_limmin{0.0, 0.0};
  OdGePoint2d m_limmax{420.0, 297.0};
  OdGePoint2d m_plimmin{0.0, 0.0};
  OdGePoint2d m_plimmax{420.0, 297.0};
  OdGePoint3d m_extmin{1e20, 1e20, 1e20};
  OdGePoint3d m_extmax{-1e20, -1e20, -1e20};
  OdGePoint3d m_pextmin{1e20, 1e20, 1e20};
  OdGePoint3d m_pextmax{-1e20, -1e20, -1e20};
  OdGePoint3d m_insbase;
  OdString m_dwgcodepage{L"ANSI_1252"};
  OdString m_fileVersion;
  OdString m_filename;
  OdDbObjectId m_clayer;
  OdDbObjectId m_celtype;
  OdDbObjectId m_textstyle;
  double m_ltscale = 1.0;
  double m_celtscale = 1.0;
  double m_pdsize = 0.0;
  double m_textsize = 2.5;
  double m_angbase = 0.0;
  OdInt16 m_pdmode = 0;
  bool m_tilemode = true;
  bool m_limcheck = false;
  bool m_lwdisplay = false;
  bool m_psltscale = true;
  bool m_fillmode = true;
  bool m_mirrtext = false;
  bool m_angdir = false;
};
