#pragma once
// Result codes of the kit. 0 is success; every error the kit raises carries a non-zero code.
// 5, 57 and 314 are the codes callers name; the others are the kit's own, stable and listed here
// once. New codes are appended with new numbers; a number is never reused.

enum OdResult : int {
  eOk = 0,
  eInvalidInput = 5,
  eFileNotFound = 57,
  eExtendedError = 314,

  // The kit's own codes (1000 and up, so they never collide with the named ones).
  eNotImplemented = 1000,
  eNotThatKindOfClass = 1001,
  eInvalidIndex = 1002,
  eOutOfMemory = 1003,
  eCantOpenFile = 1004,
  eFileWriteError = 1005,
  eFileCloseError = 1006,
  eFileReadError = 1007,
  eNullObjectId = 1008,
  eWasErased = 1009,
  eKeyNotFound = 1010,
  eDuplicateKey = 1011,
  eNotOpenForWrite = 1012,
  eInvalidExtents = 1013,
  eDegenerateGeometry = 1014,
  eNotInDatabase = 1015,
  eClassNotLoaded = 1016,
  eModuleNotFound = 1017,
  eAlreadyInitialized = 1018,
  eNotInitialized = 1019,
  eDwgNotSupported = 1020,
  eBadDxfFile = 1021,
  eInvalidPlotSettings = 1022,
  eInvalidMedia = 1023,
  eInvalidPlotArea = 1024,
  eInvalidScale = 1025,
  eInvalidLayout = 1026,
  eCycleDetected = 1027,
  eNestingTooDeep = 1028,
  eNoLayouts = 1029,
  eLayoutNotFound = 1030,
  ePageTooSmall = 1031,
  eNoOutputStream = 1032,
  eFontNotFound = 1033,
  eCharacterMapping = 1034,
  eTextOnlyError = 1035,
  eInvalidArgument = 1036,
  eEncryptedDrawing = 1037,
  ePageTooLarge = 1038,
};

// Short English description of a result code; unknown codes give a generic text.
const wchar_t* odResultDescription(OdResult result);
