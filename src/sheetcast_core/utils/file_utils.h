#pragma once
// File-system tests and lookups on paths held as kit strings (narrow form: the string's own
// UTF-8 conversion). Nothing here raises an error of its own or writes a trace line.
#include <cstddef>
#include <fstream>
#include <ios>
#include <string>

#include "od_string.h"

class FileUtils {
 public:
  FileUtils() = delete;

  // True when path is not empty and names a directory (symbolic links followed).
  static bool IsExistingDirectory(const OdString& path);

  // True when filePath is not empty and names a regular file (symbolic links followed);
  // read permission is not tested.
  static bool FileExistsForRead(const OdString& filePath);

  // Opens stream on path with mode plus the input bit. An empty path gives false and leaves the
  // stream untouched; otherwise the result is whether the stream is open afterwards.
  static bool OpenInput(std::ifstream& stream, const OdString& path, std::ios_base::openmode mode);

  // Reads the whole file at path into bytes. Only a regular file of at most maxBytes bytes is
  // read (symbolic links followed); a pipe or a device is refused at once, without waiting for a
  // writer. False, with bytes empty, when the path is empty or the file is refused or unreadable.
  static bool ReadRegularFile(const OdString& path, std::size_t maxBytes, std::string& bytes);

  // The first JoinPath(directory, fileName) that names a regular file, over the ':'-separated
  // pathList in order; each piece is stripped of leading spaces and double quotes and of
  // trailing slashes, backslashes, spaces and double quotes, and skipped when nothing remains.
  // Empty when pathList is empty or no directory holds the file.
  static OdString FindFileInPathList(const OdString& fileName, const OdString& pathList);
};
