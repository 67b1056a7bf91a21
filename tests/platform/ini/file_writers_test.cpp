// The writers of every layer up to this one that replace a file: each refuses
// a file the user may not write, even where the folder would let a rename
// replace it.
#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/ini/inifile.h"
#include "platform/streams/atomicfile.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace qk {
namespace {

using test::EntriesIn;
using test::ModeOf;
using test::TempDir;

// A folder the user may write lets a rename replace any file in it, so
// each writer that replaces a file must itself refuse one it may not write.
TEST(FileWriters, EveryWriterRefusesAFileTheUserMayNotWrite) {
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
    const String expected = c.message.empty() ? u"Unable to write to " + name + u"\nPermission denied"
                                              : u"Cannot create file \"" + name + c.message;
    EXPECT_EQ(test::AsUnprivilegedUser([&] { return test::MessageRaisedBy([&] { c.write(name); }); }), expected);
    EXPECT_EQ(test::ReadFile(dir.Path("target.ini")), "[S]\r\nk=old\r\n");
    EXPECT_EQ(ModeOf(dir.Path("target.ini")), 0444u);
    EXPECT_EQ(EntriesIn(dir.Path()), c.throughLink ? 2u : 1u);  // no temporary file left
  }
}

}  // namespace
}  // namespace qk
