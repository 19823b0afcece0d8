#include "utils/file_utils.h"

#include <sys/stat.h>

#include <string>

#include "utils/file_path_utils.h"

namespace {

bool statNarrow(const OdString& path, struct stat& info) {
  return ::stat(OdAnsiString(path).c_str(), &info) == 0;
}

bool isRegularFile(const OdString& path) {
  if (path.isEmpty()) return false;
  struct stat info {};
  return statNarrow(path, info) && S_ISREG(info.st_mode);
}

// The directory named by one piece of a path list, or empty when the piece names none.
std::string trimListPiece(const std::string& token) {
  const std::size_t left = token.find_first_not_of(" \"");
  const std::size_t right = token.find_last_not_of("/\\ \"");
  if (left == std::string::npos || right == std::string::npos || right < left) return std::string();
  return token.substr(left, right - left + 1);
}

}  // namespace

bool FileUtils::IsExistingDirectory(const OdString& path) {
  if (path.isEmpty()) return false;
  struct stat info {};
  return statNarrow(path, info) && S_ISDIR(info.st_mode);
}

bool FileUtils::FileExistsForRead(const OdString& filePath) {
  return isRegularFile(filePath);
}

bool FileUtils::OpenInput(std::ifstream& stream, const OdString& path, std::ios_base::openmode mode) {
  if (path.isEmpty()) return false;
  stream.open(OdAnsiString(path).c_str(), mode | std::ios_base::in);
  return stream.is_open();
}

OdString FileUtils::FindFileInPathList(const OdString& fileName, const OdString& pathList) {
  if (pathList.isEmpty()) return OdString();
  const std::string list = OdAnsiString(pathList).str();
  const char sep = ':';
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(sep, start);
    const std::string token = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string directory = trimListPiece(token);
    if (!directory.empty()) {
      const OdString candidate = FilePathUtils::JoinPath(OdString(directory.c_str(), CP_CNT), fileName);
      if (isRegularFile(candidate)) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return OdString();
}
