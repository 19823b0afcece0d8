/*
 * Compares the device and inode numbers that stat reports for both paths; a path stat cannot
 * resolve gives false.
 */
#include "run/same_file_check.h"

#include <sys/stat.h>

bool namesSameExistingFile(const OdString& inputPath, const OdString& outputPath) {
  struct stat inputInfo {};
  struct stat outputInfo {};
  if (::stat(OdAnsiString(inputPath).c_str(), &inputInfo) != 0) return false;
  if (::stat(OdAnsiString(outputPath).c_str(), &outputInfo) != 0) return false;
  return inputInfo.st_dev == outputInfo.st_dev && inputInfo.st_ino == outputInfo.st_ino;
}
