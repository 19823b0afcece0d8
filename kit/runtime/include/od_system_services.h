#pragma once
// System services: what the kit asks of the platform (files, code page).
//
// OdRxSystemServices is the interface handed to odInitialize. RxSystemServicesImpl implements it
// with POSIX files; ExSystemServices is the ready-made services class applications derive from.
#include "od_rx_object.h"
#include "od_stream_buf.h"
#include "od_string.h"
#include "od_types.h"

class OdRxSystemServices : public virtual OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxSystemServices);

 public:
  // Opens or creates a file stream.
  // - accessMode: Oda::kFileRead and/or Oda::kFileWrite (bits).
  // - shareMode: accepted and ignored (POSIX has no share locks of this kind).
  // - creation: kCreateNew (fails if it exists), kCreateAlways (creates or truncates),
  //   kOpenExisting, kOpenAlways (creates if missing), kTruncateExisting (must exist).
  // A file that cannot be opened or created raises: OdError_FileNotFound (eFileNotFound, 57)
  // when an existing file was asked for and none is there, else OdError_CantOpenFile
  // (eCantOpenFile), e.g. for a missing directory or a directory path. Never returns null.
  virtual OdStreamBufPtr createFile(const OdString& path, OdUInt32 accessMode = Oda::kFileRead,
                                    Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                    Oda::FileCreationDisposition creation = Oda::kOpenExisting) = 0;
  // True when the file exists and can be opened with the given access bits (0: exists).
  virtual bool accessFile(const OdString& path, OdUInt32 accessMode) = 0;
  // The code page of narrow text on this system.
  virtual OdCodePageId systemCodePage() const = 0;
};
using OdRxSystemServicesPtr = OdSmartPtr<OdRxSystemServices>;

class RxSystemServicesImpl : public OdRxSystemServices {
 public:
  RxSystemServicesImpl() = default;

  OdStreamBufPtr createFile(const OdString& path, OdUInt32 accessMode = Oda::kFileRead,
                            Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                            Oda::FileCreationDisposition creation = Oda::kOpenExisting) override;
  bool accessFile(const OdString& path, OdUInt32 accessMode) override;
  // CP_UTF_8: narrow text meeting the system is UTF-8 everywhere.
  OdCodePageId systemCodePage() const override { return CP_UTF_8; }
};

class ExSystemServices : public RxSystemServicesImpl {
 public:
  ExSystemServices() = default;
  // Cleans up the kit's static data (the character mapping) when the run time is down; while
  // it is up, leaves everything to odUninitialize.
  ~ExSystemServices() override;
};

// Opens a file stream with POSIX calls; what createFile of RxSystemServicesImpl does.
OdStreamBufPtr odrxCreateFileStream(const OdString& path, OdUInt32 accessMode,
                                    Oda::FileCreationDisposition creation);
