#pragma once
// The DXF reader of the kit: ASCII and binary DXF, R12 (AC1009) to the current format (AC1032),
// into a new drawing database. ExHostAppServices::readFile is the usual way in; these functions
// are for tools and tests that need the read's figures or read from memory.
//
// What is read: HEADER variables, the LAYER, LTYPE, STYLE, VPORT and BLOCK_RECORD tables, BLOCKS
// (base points and entities), ENTITIES (paper-space entities land in their layout's block record
// by owner handle, else by the paper-space flag), and from OBJECTS the root dictionary and the
// LAYOUT objects with their plot settings. Layouts are entered in the layout dictionary in tab
// order (tab orders are kept as the file has them, gaps included). Whatever the file lacks
// (tables, layer "0", model space, layouts; all of it for R12) is created as a CAD program would.
// Text of files before R2007 is decoded from $DWGCODEPAGE; later files are UTF-8; "\U+XXXX"
// escapes are decoded everywhere. File handles are used to resolve references while reading; the
// database gives the objects handles of its own.
//
// Bad input: nothing crashes, hangs or grows without bound (memory stays proportional to the
// file). Each case is either skipped (the rest of the file is read) or rejects the file:
//
//   case                                             outcome
//   file missing                                     OdError eFileNotFound (57)
//   file exists but cannot be read, or is not a      OdError eCantOpenFile
//     regular file (directory, device, pipe)
//   DWG file (starts with "AC1" and a version)       OdError eDwgNotSupported ("reads DXF, not DWG")
//   empty file, text or bytes that are not DXF       rejected (null database)
//   group code that is not a number / out of range   rejected
//   stream cut off inside a group (binary)           rejected
//   section without ENDSEC (truncated file)          rejected
//   no ENTITIES section                              rejected
//   real that is not finite or above 1e100 in size   the entity (table record, header
//   integer that does not parse or is out of range     variable, object) holding it is skipped
//   value longer than 64 KiB                         the entity holding it is skipped
//   entity with impossible geometry (negative        the entity is skipped
//     radius, spline degree outside 1..25...)
//   counts (vertices, loops, knots) that disagree    counts are hints only: what the groups
//     with the groups that follow                      hold is read
//   VERTEX refused inside a POLYLINE                 the polyline is skipped
//   block that references itself (at any depth)      the reference closing the cycle is erased
//   block nesting deeper than kDxfMaxBlockNesting    the reference going too deep is erased
//   entity of a type the database does not model     kept as OdDbProxyEntity (its points count
//                                                      for extents)
//   entity on a layer the table lacks                the layer is created (colour 7)
//   repeated table record or layout name             the first one wins
#include <cstddef>
#include <string_view>

#include "db_database.h"
#include "db_host_app_services.h"
#include "od_string.h"

constexpr int kDxfMaxBlockNesting = 16;

// Figures of one read.
struct OdDxfReadStatistics {
  std::size_t bytes = 0;
  bool binary = false;
  std::size_t entitiesRead = 0;
  std::size_t entitiesSkipped = 0;
  std::size_t referencesErased = 0;  // cycles and runaway nesting
};

// Reads the file at path (UTF-8 narrow conversion of the kit string). Raises OdError as the table
// above says; returns null for a file that is not a drawing this reader understands. The meter
// (may be null) is started, given a limit of 100, stepped as the bytes are read, and stopped.
OdDbDatabasePtr odDxfReadFile(const OdString& path, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter = nullptr,
                              OdDxfReadStatistics* statistics = nullptr);

// The same for bytes in memory (raises only for DWG bytes).
OdDbDatabasePtr odDxfReadBytes(std::string_view bytes, OdDbHostAppServices* services,
                               OdDbHostAppProgressMeter* meter = nullptr,
                               OdDxfReadStatistics* statistics = nullptr);
