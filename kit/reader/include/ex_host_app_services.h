#pragma once
// The kit's ready-made host services: the database's host services plus a progress meter that
// prints the kit's console progress lines, and readFile through the DWG and DXF readers.
//
// The object is its own progress meter: newProgressMeter() returns it and releaseProgressMeter()
// does nothing, so a class derived from it sees every progress call of the kit in its overrides
// of start, stop, meterProgress and setLimit.
#include "db_database.h"
#include "db_host_app_services.h"

class ExHostAppServices : public OdDbHostAppServices, public OdDbHostAppProgressMeter {
  ODRX_DECLARE_MEMBERS(ExHostAppServices);

 public:
  ExHostAppServices() = default;

  // Progress meter. While output is enabled (the default) start prints its text, meterProgress
  // prints the percentage each time it reaches a further tenth of the limit, stop prints the
  // end; the lines go to the kit console.
  void start(const OdString& displayString = OdString::kEmpty) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;
  // While output is enabled, prints the kit's notice on the console.
  void warning(const OdString& message) override;

  // True: no console progress lines (the meter still counts).
  void disableOutput(bool disable) { m_outputDisabled = disable; }
  bool isOutputDisabled() const { return m_outputDisabled; }

  OdDbHostAppProgressMeter* newProgressMeter() override { return this; }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override {}

  // Reads the DWG or DXF file at path, chosen by its first six bytes (see dwg_reader.h and
  // dxf_reader.h for what is read and their bad-input tables). Raises OdError: eFileNotFound (57)
  // for a missing file, eCantOpenFile for one that cannot be read, eDwgNotSupported (text naming
  // the version) for a DWG version not read, eEncryptedDrawing for a password-protected DWG.
  // Returns null for a file that opens but holds no drawing the readers understand (empty, junk,
  // truncated, damaged). The other arguments are accepted for
  // compatibility and do not change the read. The progress meter of newProgressMeter() is driven:
  // start, setLimit(100), meterProgress per hundredth of the bytes, stop.
  OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false, bool partialLoad = false,
                           Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                           const OdString& password = OdString::kEmpty) override;

 private:
  OdString m_message;
  long m_limit = 0;
  long m_current = 0;
  int m_lastTenth = 0;
  bool m_outputDisabled = false;
};
