#include "platform/streams/atomicfile.h"

#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/ini/inifile.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace qk {
namespace {

using test::TempDir;

size_t EntriesIn(const std::filesystem::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
  TempDir dir;
  const String name = dir.FileName("settings.ini");
  WriteFileAtomically(name, "first");
  EXPECT_EQ(test::ReadFile(dir.Path("settings.ini")), "first");

  chmod(dir.Path("settings.ini").c_str(), 0640);
  WriteFileAtomically(name, "second, longer");
  EXPECT_EQ(test::ReadFile(dir.Path("settings.ini")), "second, longer");
  EXPECT_EQ(ModeOf(dir.Path("settings.ini")), 0640u);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no temporary file left
}

TEST(AtomicFile, ReplacesTheTargetOfASymbolicLink) {
  TempDir dir;
  test::WriteFile(dir.Path("real.ini"), "old");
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
    EXPECT_EQ(e.Message(), u"Cannot create file \"" + name + u"\". Not a directory");
  }
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  test::WriteFile(dir.Path("data.txt"), "old content");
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
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A folder the user may write lets a rename replace any file in it, so
// each writer that replaces a file must itself refuse one it may not write.
TEST(AtomicFile, EveryWriterRefusesAFileTheUserMayNotWrite) {
  struct Case {
    const char* writer;
    std::function<void(const String&)> write;
    String message;  // after the file name
    bool throughLink;
  };
  const String denied = u"\". Permission denied";
  const Case cases[] = {
      {"WriteFileAtomically", [](const String& name) { WriteFileAtomically(name, "new"); }, denied, false},
      {"WriteFileAtomically through a link", [](const String& name) { WriteFileAtomically(name, "new"); }, denied,
       true},
      {"TStrings::SaveToFile",
       [](const String& name) {
         TStringList lines;
         lines.Add(u"new");
         lines.SaveToFile(name);
       },
       denied, false},
      {"TIniFile::UpdateFile",
       [](const String& name) {
         TIniFile ini(name);
         ini.WriteString(u"S", u"k", u"new");
         ini.UpdateFile();
       },
       u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    TempDir dir;
    test::OpenToEveryone(dir.Path());
    test::WriteFile(dir.Path("target.ini"), "[S]\r\nk=old\r\n");
    chmod(dir.Path("target.ini").c_str(), 0444);
    if (c.throughLink) std::filesystem::create_symlink("target.ini", dir.Path("link.ini"));
    const String name = dir.FileName(c.throughLink ? "link.ini" : "target.ini");
    const String expected = c.message.empty() ? u"Unable to write to " + name : u"Cannot create file \"" + name + c.message;
    EXPECT_EQ(test::AsUnprivilegedUser([&] { return test::MessageRaisedBy([&] { c.write(name); }); }), expected);
    EXPECT_EQ(test::ReadFile(dir.Path("target.ini")), "[S]\r\nk=old\r\n");
    EXPECT_EQ(ModeOf(dir.Path("target.ini")), 0444u);
    EXPECT_EQ(EntriesIn(dir.Path()), c.throughLink ? 2u : 1u);  // no temporary file left
  }
}

}  // namespace
}  // namespace qk
