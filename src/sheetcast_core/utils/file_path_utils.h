#pragma once
// Splitting and joining of paths held as kit strings. Both '/' and '\' count as separators.
#include "od_string.h"

class FilePathUtils {
 public:
  FilePathUtils() = delete;

  // The path with surrounding white space, then leading and trailing double quotes, then
  // trailing backslashes, then trailing slashes removed (in that order).
  static OdString TrimQuotedPath(const OdString& rawPath);

  // The text before the last separator; empty when there is none or it is the first character.
  static OdString ExtractDirectory(const OdString& filePath);

  // Same rule and result as ExtractDirectory.
  static OdString GetParentDir(const OdString& filePath);

  // fileName alone when baseDir is empty; otherwise baseDir without its trailing backslashes,
  // then without its trailing slashes, followed by "/" and fileName (fileName is not examined).
  static OdString JoinPath(const OdString& baseDir, const OdString& fileName);
};
