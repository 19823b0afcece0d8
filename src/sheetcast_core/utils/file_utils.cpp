/*
 * Answers file-system questions about kit-string paths by converting each to its narrow form and
 * calling stat, open and read directly. ReadRegularFile opens once and then tests the opened
 * descriptor with fstat, so its type and size checks apply to the file it reads.
 * FindFileInPathList cuts the list at each ':', trims each piece, joins it to the name through
 * FilePathUtils::JoinPath and returns the first candidate that isRegularFile accepts.
 */
#include "utils/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "od_file_descriptor.h"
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
  // For "/opt/x/" in double quotes, left is 1 and right is 6, giving /opt/x; a piece made only of
  // spaces, quotes or separators finds no right end and gives empty.
  const std::size_t left = token.find_first_not_of(" \"");
  const std::size_t right = token.find_last_not_of("/\\ \"");
  if (left == std::string::npos || right == std::string::npos || right < left) return std::string();
  return token.substr(left, right - left + 1);
}

// Reads exactly size bytes; false on an error or when the file ends earlier.
bool readExactly(int fd, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::read(fd, &bytes[done], size - done);
    // An interrupted read is retried without counting anything.
    if (count < 0 && errno == EINTR) continue;
    // Zero means the file ended before size bytes, as when it shrank after fstat.
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

bool FileUtils::ReadRegularFile(const OdString& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  if (path.isEmpty()) return false;
  // Non-blocking, so opening a pipe does not wait for a writer; it is refused just after.
  const OdFileDescriptor fd(::open(OdAnsiString(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat info {};
  // fstat on the opened descriptor, not a second stat of the path, keeps these tests on the very
  // file being read.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // maxBytes 0 admits only an empty file, which then reads nothing and succeeds.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) return false;
  if (!readExactly(fd.get(), bytes, static_cast<std::size_t>(info.st_size))) {
    // Drops a partial read so that every false result leaves bytes empty.
    bytes.clear();
    return false;
  }
  return true;
}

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
    // When no ':' remains, npos takes the rest of the list as the last piece.
    const std::string token = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string directory = trimListPiece(token);
    if (!directory.empty()) {
      const OdString candidate = FilePathUtils::JoinPath(OdString(directory.c_str(), CP_CNT), fileName);
      if (isRegularFile(candidate)) return candidate;
    }
    // An empty middle piece, as in "a::b", is skipped and the loop goes on to b.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return OdString();
}
