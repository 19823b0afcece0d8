/*
 * String-only helpers that trim, split and join paths, treating '/' and '\' alike; GetParentDir
 * just forwards to ExtractDirectory, and nothing here touches the file system.
 */
#include "utils/file_path_utils.h"

#include <algorithm>

OdString FilePathUtils::TrimQuotedPath(const OdString& rawPath) {
  OdString path(rawPath);
  path.trimLeft();
  path.trimRight();
  path.trimLeft(L'"');
  path.trimRight(L'"');
  path.trimRight(L'\\');
  path.trimRight(L'/');
  return path;
}

OdString FilePathUtils::ExtractDirectory(const OdString& filePath) {
  // reverseFind gives -1 when a separator is absent, so max keeps the later one: "a\b/c" gives 3
  // and so "a\b".
  const int pos = std::max(filePath.reverseFind(L'\\'), filePath.reverseFind(L'/'));
  if (pos < 0) return OdString();
  return filePath.left(pos);
}

OdString FilePathUtils::GetParentDir(const OdString& filePath) {
  return ExtractDirectory(filePath);
}

OdString FilePathUtils::JoinPath(const OdString& baseDir, const OdString& fileName) {
  if (baseDir.isEmpty()) return fileName;
  OdString joined(baseDir);
  joined.trimRight(L'\\');
  joined.trimRight(L'/');
  joined += L'/';
  joined += fileName;
  return joined;
}
