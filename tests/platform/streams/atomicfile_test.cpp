#include "platform/streams/atomicfile.h"

#include "platform/core/exceptions.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qk {
namespace {

using test::EntriesIn;
using test::ModeOf;
using test::TempDir;

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
  TempDir dir;
  const String name = dir.FileName("settings.ini");
  WriteFileAtomically(name, "first");
  EXPECT_EQ(test::ReadFile(dir.Path("settings.ini")), "first");

  // A mode set by hand, so that finding it again shows it was taken over from the old file.
  chmod(dir.Path("settings.ini").c_str(), 0640);
  WriteFileAtomically(name, "second, longer");
  EXPECT_EQ(test::ReadFile(dir.Path("settings.ini")), "second, longer");
  EXPECT_EQ(ModeOf(dir.Path("settings.ini")), 0640u);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no temporary file left
}

TEST(AtomicFile, ReplacesTheTargetOfASymbolicLink) {
  TempDir dir;
  test::WriteFile(dir.Path("real.ini"), "old");
  // The link's target is relative, so it has to be resolved from the link's own folder.
  std::filesystem::create_symlink("real.ini", dir.Path("link.ini"));
  WriteFileAtomically(dir.FileName("link.ini"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.ini")));
  EXPECT_EQ(test::ReadFile(dir.Path("real.ini")), "new");
}

TEST(AtomicFile, FolderThatIsAFileFails) {
  TempDir dir;
  test::WriteFile(dir.Path("plain"), "x");
  const String name = dir.FileName("plain/settings.ini");
  try {
    WriteFileAtomically(name, "content");
    ADD_FAILURE() << "no exception";
  } catch (const EFCreateError& e) {
    // The last sentence is the system's text for the reason.
    EXPECT_EQ(e.Message(), u"Cannot create file \"" + name + u"\". Not a directory");
  }
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  test::WriteFile(dir.Path("data.txt"), "old content");
  // 64 KiB against a limit of 1024 bytes: the write breaks off after it has begun.
  const std::string bigger(64 * 1024, 'n');
  {
    test::FileSizeLimit limit(1024);
    EXPECT_THROW(WriteFileAtomically(dir.FileName("data.txt"), bigger), EFCreateError);
  }
  EXPECT_EQ(test::ReadFile(dir.Path("data.txt")), "old content");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, AFolderInPlaceOfTheFileStays) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("target"));
  test::WriteFile(dir.Path("target/inside"), "kept");
  EXPECT_THROW(WriteFileAtomically(dir.FileName("target"), "content"), EFCreateError);
  EXPECT_EQ(test::ReadFile(dir.Path("target/inside")), "kept");
  // The one entry is the folder itself; a leftover temporary file would make it two.
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A pipe (or a device: /dev/null, /dev/full) keeps no content that a failed
// write could spoil; a rename over it would put a regular file in its place,
// which for root writing to /dev/null breaks the machine. (Only a pipe of its
// own is tried here: a writer that renamed would replace a device for good.)
TEST(AtomicFile, APipeIsWrittenInPlaceAndStaysAPipe) {
  TempDir dir;
  const std::string fifo = dir.Path("pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader end, opened first, lets the writer open without waiting; what
  // is written fits into the pipe's buffer.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteFileAtomically(dir.FileName("pipe"), "through the pipe");
  char buffer[64] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "through the pipe");
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace qk
