/*
 * Implements the file stream and a whole-file read directly on POSIX descriptors. The stream's
 * constructor either ends with an open descriptor or throws, and the later methods share that
 * descriptor and its one system file position, so reads, writes and seeks affect each other.
 * System failures become exceptions, while reaching the end of the file only makes a read return a
 * smaller count.
 */
#include "platform/streams/stream.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "platform/streams/fileerrors_p.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qk {

QK_IMPLEMENT_CLASS(TFileStream)

namespace {

// Opens an existing file that is not a folder (the system opens a folder for
// reading, the platform does not); -1 with errno set on failure.
int OpenExisting(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    // Set again after close, which may change errno, because the callers build their message from
    // it.
    errno = error;
    return -1;
  }
  return fd;
}

// Reads until count bytes or the end of the file; -1 on a system error.
std::int64_t ReadFully(int fd, char* buffer, std::int64_t count) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, buffer + done, static_cast<size_t>(count - done));
    // A signal arrived before any data did; nothing was read, so the call is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace

TFileStream::TFileStream(const String& fileName, std::uint16_t mode) : FFileName(fileName) {
  const std::string path = StringToUtf8(fileName);
  // The whole fmCreate pattern must be present; sharing some of its bits does not count.
  if ((mode & fmCreate) == fmCreate) {
    const int exclusive = (mode & fmExclusive) ? O_EXCL : 0;
    // O_TRUNC empties a file that exists, unless O_EXCL makes the open fail for it. The process
    // umask narrows the 0666 permissions.
    FHandle = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | exclusive, 0666);
    if (FHandle < 0) RaiseFCreateError(fileName, errno);
    return;
  }
  const int access = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
  FHandle = OpenExisting(path, access);
  if (FHandle < 0) RaiseFOpenError(fileName, errno);
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::int64_t n = ReadFully(FHandle, static_cast<char*>(buffer), count);
  if (n < 0) throw EReadError(StreamReadErrorText());
  return n;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(FHandle, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as an error too, since going on without progress could loop forever.
    // Bytes written before the error stay in the file.
    if (n <= 0) throw EWriteError(StreamWriteErrorText());
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(FHandle, offset, whence);
  if (position < 0) throw EStreamError(SysErrorMessage(errno));
  return position;
}

std::int64_t TFileStream::Size() {
  struct stat st;
  if (::fstat(FHandle, &st) != 0) throw EStreamError(SysErrorMessage(errno));
  return st.st_size;
}

void TFileStream::SetSize(std::int64_t newSize) {
  const std::int64_t position = Position();
  if (::ftruncate(FHandle, newSize) != 0) throw EStreamError(SysErrorMessage(errno));
  // ftruncate leaves the file position alone. Cutting a file to 40 bytes with the position at 70
  // would otherwise make the next write leave a gap of zeros from 40 to 70.
  if (position > newSize) Seek(newSize, soBeginning);
}

std::string ReadFileBytes(const String& fileName) {
  const int fd = OpenExisting(StringToUtf8(fileName), O_RDONLY);
  if (fd < 0) RaiseFOpenError(fileName, errno);
  struct stat st;
  const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  // One byte more than the size shows the end; a file that grew meanwhile, or
  // one that reports no size (/proc), is read on to its end.
  std::string bytes(expected + 1, '\0');
  size_t got = 0;
  for (;;) {
    const std::int64_t n = ReadFully(fd, bytes.data() + got, static_cast<std::int64_t>(bytes.size() - got));
    if (n < 0) {
      ::close(fd);
      throw EReadError(StreamReadErrorText());
    }
    got += static_cast<size_t>(n);
    // A buffer not filled means the end was reached: a 5-byte file gets a 6-byte buffer, reads 5
    // and stops here. With a reported size of 0 the buffer grows 1, 2, 4 and so on.
    if (got < bytes.size()) break;
    bytes.resize(bytes.size() * 2);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace qk
