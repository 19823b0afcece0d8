/*
 * Opens files for the runtime's system services with POSIX calls and wraps them in a file stream
 * object. Access bits and a creation disposition become open flags. The descriptor is rejected if
 * it is a directory, then handed to a stdio FILE, which is attached to a new stream. Ownership
 * passes from a descriptor guard to the FILE and then to the stream, and a failure at each step
 * releases what is held at that point. accessFile answers existence and permission queries through
 * access(); createFile ignores its share mode.
 */
#include "od_system_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "od_error.h"
#include "od_file_descriptor.h"
#include "od_file_stream.h"
#include "od_initialize.h"

ODRX_DEFINE_MEMBERS(OdRxSystemServices, OdRxObject, nullptr)

namespace {

// kOpenExisting adds no flags, so a missing file fails with ENOENT; kCreateNew fails if the file
// already exists.
int creationFlags(Oda::FileCreationDisposition creation) {
  switch (creation) {
    case Oda::kCreateNew: return O_CREAT | O_EXCL;
    case Oda::kCreateAlways: return O_CREAT | O_TRUNC;
    case Oda::kOpenAlways: return O_CREAT;
    case Oda::kTruncateExisting: return O_TRUNC;
    case Oda::kOpenExisting: return 0;
  }
  return 0;
}

// Used only to tell a missing file apart from other ENOENT failures.
bool createsFile(Oda::FileCreationDisposition creation) {
  return creation == Oda::kCreateNew || creation == Oda::kCreateAlways || creation == Oda::kOpenAlways;
}

}  // namespace

OdStreamBufPtr odrxCreateFileStream(const OdString& path, OdUInt32 accessMode,
                                    Oda::FileCreationDisposition creation) {
  const bool readable = (accessMode & Oda::kFileRead) != 0;
  bool writable = (accessMode & Oda::kFileWrite) != 0;
  // Truncating writes the file, whatever the access bits say (O_TRUNC needs write access).
  if (creationFlags(creation) & O_TRUNC) writable = true;
  const int accessFlags = readable && writable ? O_RDWR : writable ? O_WRONLY : O_RDONLY;
  // The path is narrowed through OdAnsiString, and an empty result is refused before open is
  // called.
  const std::string narrowPath = OdAnsiString(path).str();
  if (narrowPath.empty()) throw OdError_CantOpenFile(path);

  // O_CLOEXEC keeps the descriptor out of child processes; the 0666 mode is filtered by the umask
  // when a file is created.
  const int fd = ::open(narrowPath.c_str(), accessFlags | creationFlags(creation) | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENOENT means file not found only when the disposition would not create the file. With
    // kCreateAlways, for example, it is reported as cannot open.
    if (errno == ENOENT && !createsFile(creation)) throw OdError_FileNotFound(path);
    throw OdError_CantOpenFile(path);
  }
  // Closes fd on any throw until release is called.
  OdFileDescriptor owned(fd);
  struct stat info {};
  // Opening a directory read-only can succeed, so fstat rejects directories here.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) throw OdError_CantOpenFile(path);

  // The stdio mode mirrors the open flags. fdopen does not reopen the file, so "wb" does not
  // truncate it again.
  const char* mode = readable && writable ? "r+b" : writable ? "wb" : "rb";
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) throw OdError_CantOpenFile(path);
  owned.release();  // the FILE owns the descriptor now

  OdSmartPtr<OdFileStreamBuf> stream;
  try {
    stream = OdRxObjectImpl<OdFileStreamBuf>::createObject();
  } catch (...) {
    // If creating the stream fails, closing the FILE also closes its descriptor before the error
    // is rethrown.
    std::fclose(file);
    throw;
  }
  stream->attach(file, path, readable, writable);
  return OdStreamBufPtr(stream.get());
}

OdStreamBufPtr RxSystemServicesImpl::createFile(const OdString& path, OdUInt32 accessMode,
                                                Oda::FileShareMode /*shareMode*/,
                                                Oda::FileCreationDisposition creation) {
  return odrxCreateFileStream(path, accessMode, creation);
}

bool RxSystemServicesImpl::accessFile(const OdString& path, OdUInt32 accessMode) {
  const std::string narrowPath = OdAnsiString(path).str();
  if (narrowPath.empty()) return false;
  // With neither access bit set, only existence is checked.
  int mode = F_OK;
  if (accessMode & Oda::kFileRead) mode |= R_OK;
  if (accessMode & Oda::kFileWrite) mode |= W_OK;
  return ::access(narrowPath.c_str(), mode) == 0;
}

// Destroying the services object cleans up the runtime's static data.
ExSystemServices::~ExSystemServices() { odrxCleanUpStaticData(); }
