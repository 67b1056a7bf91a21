#include "platform/streams/atomicfile.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/fileerrors_p.h"
#include "platform/streams/linkresolution_p.h"
#include "platform/streams/writetemporaries_p.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qk {

namespace {

using TProduce = std::function<void(const TBytesSink&)>;

// A rename replaces a file whatever its permissions, so the writer asks what
// writing the file in place would be allowed: a file that this user may not
// write is refused, not replaced. A file that does not exist yet passes.
void CheckWritable(const String& fileName, const std::string& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    RaiseFCreateError(fileName, errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes what produce makes to fd: 0, or the reason of the first write that
// failed (the pieces after it are not written). Exceptions of produce pass.
int WriteProduced(int fd, const TProduce& produce) {
  int error = 0;
  produce([&](std::string_view piece) {
    if (error == 0 && !WriteAll(fd, piece)) error = errno != 0 ? errno : EIO;
  });
  return error;
}

// A device or a pipe holds no content to keep whole: it is written as
// opening its name does (a rename would put a regular file in place of the
// device or pipe). The name, not the resolved path, is opened, since a link
// such as /dev/stdout may name a pipe that has no path.
void WriteInPlace(const String& fileName, const std::string& name, const TProduce& produce) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) RaiseFCreateError(fileName, errno);
  int error = 0;
  try {
    error = WriteProduced(fd, produce);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) RaiseFCreateError(fileName, error);
}

}  // namespace

void WriteFileAtomically(const String& fileName, std::string_view bytes) {
  WriteFileAtomically(fileName, [&](const TBytesSink& write) { write(bytes); });
}

void WriteFileAtomically(const String& fileName, const TProduce& produce) {
  const std::string name = StringToUtf8(fileName);
  const std::string path = ResolveLinksForWriting(fileName, name);
  if (IsSpecialFile(fileName)) {
    WriteInPlace(fileName, name, produce);
    return;
  }
  CheckWritable(fileName, path);
  struct stat old;
  const bool hasOld = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) RaiseFCreateError(fileName, errno);

  if (hasOld) {
    // Best effort: a process may not be allowed to give the file away.
    (void)!::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
  }
  int error = 0;
  try {
    error = WriteProduced(fd, produce);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    RaiseFCreateError(fileName, error);
  }
  RemoveStaleTemporaries(path);
}

}  // namespace qk
