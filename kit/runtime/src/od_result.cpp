/*
 * Maps each result code to a fixed English description, which OdError uses whenever it has no text
 * of its own.
 */
#include "od_result.h"

// The returned pointers are string literals with static storage, so callers may keep them. A code
// missing from the switch falls through to "Unknown error".
const wchar_t* odResultDescription(OdResult result) {
  switch (result) {
    // OdError never holds eOk, so this text only appears when a caller asks for it directly.
    case eOk: return L"No error";
    case eInvalidInput: return L"Invalid input";
    case eFileNotFound: return L"File not found";
    // Also the code an OdError takes when it is built with eOk.
    case eExtendedError: return L"Extended error";
    case eNotImplemented: return L"Not implemented";
    case eNotThatKindOfClass: return L"Not that kind of class";
    case eInvalidIndex: return L"Invalid index";
    case eOutOfMemory: return L"Out of memory";
    case eCantOpenFile: return L"Can't open file";
    case eFileWriteError: return L"File write error";
    case eFileCloseError: return L"File close error";
    case eFileReadError: return L"File read error";
    case eNullObjectId: return L"Null object id";
    case eWasErased: return L"Object was erased";
    case eKeyNotFound: return L"Key not found";
    case eDuplicateKey: return L"Duplicate key";
    case eNotOpenForWrite: return L"Object not open for write";
    case eInvalidExtents: return L"Invalid extents";
    case eDegenerateGeometry: return L"Degenerate geometry";
    case eNotInDatabase: return L"Object not in a database";
    case eClassNotLoaded: return L"Class not loaded";
    case eModuleNotFound: return L"Module not found";
    case eAlreadyInitialized: return L"Run time already initialized";
    case eNotInitialized: return L"Run time not initialized";
    case eDwgNotSupported: return L"DWG version not read by this kit";
    case eBadDxfFile: return L"Bad DXF file";
    case eInvalidPlotSettings: return L"Invalid plot settings";
    case eInvalidMedia: return L"Invalid media";
    case eInvalidPlotArea: return L"Invalid plot area";
    case eInvalidScale: return L"Invalid scale";
    case eInvalidLayout: return L"Invalid layout";
    case eCycleDetected: return L"Cycle detected";
    case eNestingTooDeep: return L"Nesting too deep";
    case eNoLayouts: return L"No layouts";
    case eLayoutNotFound: return L"Layout not found";
    case ePageTooSmall: return L"Page too small";
    case eNoOutputStream: return L"No output stream";
    case eFontNotFound: return L"Font not found";
    case eCharacterMapping: return L"Character mapping error";
    // A plain "Error" because errors built from text alone carry this code and show their own
    // description instead.
    case eTextOnlyError: return L"Error";
    case eInvalidArgument: return L"Invalid argument";
    case eEncryptedDrawing: return L"Encrypted drawing";
    case ePageTooLarge: return L"Page too large";
  }
  return L"Unknown error";
}
