/*
 * Exercises TIniFile against real files in a temporary folder, comparing bytes on disk with what
 * the object reports. Writes collect in the object and reach the file through UpdateFile,
 * WriteKeysAndUpdate or the destructor, while DiscardChanges drops them. That is why the tests put
 * objects in inner blocks: the closing brace is itself a step that may write. A second TIniFile on
 * the same name checks what was really stored. The failure tests provoke refused names, missing
 * folders, denied permissions and a file size limit, then check that the old contents survive.
 */
#include "platform/ini/inifile.h"

#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace qk {
namespace {

using test::TempDir;

// Turns the outcome into text so that one EXPECT_EQ covers both the throw and its message. An
// exception of another type passes through and fails the test, and an action that throws nothing
// yields a marker that matches no expected message.
String WriteErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EIniFileException& e) {
    return e.Message();
  }
  return u"(no exception)";
}

// The comment, the line without '=' and the blank line are there to show that a rewrite keeps what
// it does not understand. Comparisons are byte for byte, so the CRLF endings count as well.
const std::string kSettings =
    "; settings of the tool\r\n"
    "[Window]\r\n"
    "Left=10\r\n"
    "  ### odd line\r\n"
    "\r\n"
    "[RecoverStrings]\r\n"
    "Language=English\r\n";

TEST(IniFile, ChangesReachTheDiskOnUpdateFileOnly) {
  TempDir dir;
  test::WriteFile(dir.Path("tool.ini"), kSettings);
  TIniFile ini(dir.FileName("tool.ini"));
  // Section and key match without regard to case, and the file keeps its own spelling: the line
  // becomes "Left=20", not "LEFT=20".
  ini.WriteInteger(u"window", u"LEFT", 20);
  // A new key goes after the last non-blank line of its section, so "Top=-5" lands above the blank
  // line that separates it from [RecoverStrings].
  ini.WriteInteger(u"Window", u"Top", -5);
  ini.WriteString(u"RecoverStrings", u"Delimiter", u"~!@#");
  EXPECT_EQ(test::ReadFile(dir.Path("tool.ini")), kSettings);
  ini.UpdateFile();
  EXPECT_EQ(test::ReadFile(dir.Path("tool.ini")),
            "; settings of the tool\r\n"
            "[Window]\r\n"
            "Left=20\r\n"
            "  ### odd line\r\n"
            "Top=-5\r\n"
            "\r\n"
            "[RecoverStrings]\r\n"
            "Language=English\r\n"
            "Delimiter=~!@#\r\n");
  EXPECT_EQ(ini.ReadInteger(u"Window", u"Left", 0), 20);
}

TEST(IniFile, DestructionWritesPendingChanges) {
  TempDir dir;
  {
    TIniFile ini(dir.FileName("new.ini"));
    ini.WriteBool(u"OPTIONS", u"IsUTF8File", true);
  }
  EXPECT_EQ(test::ReadFile(dir.Path("new.ini")), "[OPTIONS]\r\nIsUTF8File=1\r\n");
  EXPECT_TRUE(TIniFile(dir.FileName("new.ini")).ReadBool(u"options", u"isutf8file", false));
}

TEST(IniFile, DiscardedChangesAreNeitherWrittenNorRead) {
  TempDir dir;
  test::WriteFile(dir.Path("tool.ini"), kSettings);
  {
    TIniFile ini(dir.FileName("tool.ini"));
    ini.WriteString(u"RecoverStrings", u"Language", u"German");
    ini.WriteString(u"New", u"Key", u"x");
    // Reads see pending changes, so discarding must bring back the file's values as well as stop
    // the destructor from writing.
    ini.DiscardChanges();
    EXPECT_EQ(ini.ReadString(u"RecoverStrings", u"Language", u""), u"English");
    EXPECT_FALSE(ini.SectionExists(u"New"));
  }
  EXPECT_EQ(test::ReadFile(dir.Path("tool.ini")), kSettings);
  {
    TIniFile ini(dir.FileName("fresh.ini"));
    ini.WriteString(u"New", u"Key", u"x");
    ini.DiscardChanges();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("fresh.ini")));
}

TEST(IniFile, NothingWrittenWithoutChanges) {
  TempDir dir;
  {
    TIniFile ini(dir.FileName("absent.ini"));
    EXPECT_EQ(ini.ReadString(u"A", u"b", u"default"), u"default");
    // Deleting a key that is not there does not count as a change; otherwise UpdateFile or the
    // destructor would create the file.
    ini.DeleteKey(u"A", u"b");
    ini.UpdateFile();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("absent.ini")));
}

TEST(IniFile, TypedValues) {
  TempDir dir;
  test::WriteFile(dir.Path("t.ini"),
                  "[N]\r\nhex=0x1F\r\ndollar=$10\r\nneg=-7\r\nspaced= 12 \r\nword=x\r\nempty=\r\n"
                  "zero=0\r\ntwo=2\r\n");
  const TIniFile ini(dir.FileName("t.ini"));
  struct Case {
    const char16_t* ident;
    int integer;  // with default 99
    bool boolean; // with default true
  };
  // Both 0x and $ introduce hexadecimal: 0x1F is 16 + 15 = 31 and $10 is 16. Blanks around a
  // number are ignored, while text that is no number, an empty value and a missing key give the
  // default. As a boolean, zero is false and the other numbers here, -7 included, are true.
  const Case cases[] = {
      {u"hex", 31, true},   {u"dollar", 16, true}, {u"neg", -7, true},  {u"spaced", 12, true},
      {u"word", 99, true},  {u"empty", 99, true},  {u"zero", 0, false}, {u"two", 2, true},
      {u"missing", 99, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadInteger(u"N", c.ident, 99), c.integer);
    EXPECT_EQ(ini.ReadBool(u"N", c.ident, true), c.boolean);
  }
  // The table reads "word" with default true, which a parser treating text as true would also
  // pass. The opposite default shows that it is the default coming back.
  EXPECT_FALSE(ini.ReadBool(u"N", u"word", false));
}

TEST(IniFile, ExportingTwiceReplacesKeysAndKeepsTheRest) {
  TempDir dir;
  const String name = dir.FileName("out.qkl");
  // Each call opens the file anew and saves it, so the second export starts from what the first
  // left on disk.
  auto exportMap = [&](std::initializer_list<std::pair<const char16_t*, const char16_t*>> map, bool utf8) {
    TIniFile ini(name);
    if (utf8) ini.Reencode(TTextEncoding::Utf8, false);
    ini.WriteBool(u"OPTIONS", u"IsUTF8File", utf8);
    ini.WriteString(u"OPTIONS", u"Delimiter", u"~!@#");
    ini.WriteString(u"Language names - for internal use only!", u"Language_1", u"English");
    for (const auto& [id, text] : map) {
      const String key = String(u"TfrmMain.") + id, value = String(text) + u"~!@#";
      ini.WriteString(u"Strings", key, value);
    }
    ini.UpdateFile();
  };
  exportMap({{u"IDS_1", u"Hello"}, {u"IDS_2", u"A\u0019\u001AB"}}, false);
  // IDS_2 is replaced where it stands, IDS_3 is appended, and IDS_1 stays although this map lacks
  // it.
  exportMap({{u"IDS_2", u"Größe"}, {u"IDS_3", u"Three"}}, true);
  // The literal is split before "e" because e is a hex digit and would otherwise be taken into the
  // \x9F escape.
  EXPECT_EQ(test::ReadFile(dir.Path("out.qkl")),
            "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=~!@#\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
            "[Strings]\r\nTfrmMain.IDS_1=Hello~!@#\r\nTfrmMain.IDS_2=Gr\xC3\xB6\xC3\x9F" "e~!@#\r\n"
            "TfrmMain.IDS_3=Three~!@#\r\n");
}

TEST(IniFile, KeysSectionsAndErasing) {
  TempDir dir;
  test::WriteFile(dir.Path("k.ini"), "[Empty]\r\n; only a comment\r\n[Full]\r\na=1\r\nb\r\n[Gone]\r\nx=1\r\n");
  TIniFile ini(dir.FileName("k.ini"));
  EXPECT_FALSE(ini.SectionExists(u"Empty"));  // a header with no key under it
  EXPECT_TRUE(ini.SectionExists(u"full"));
  EXPECT_TRUE(ini.ValueExists(u"Full", u"B"));  // a line without '=' is a key
  EXPECT_FALSE(ini.ValueExists(u"Full", u"c"));
  ini.EraseSection(u"GONE");
  ini.DeleteKey(u"Full", u"a");
  EXPECT_FALSE(ini.SectionExists(u"Gone"));
  EXPECT_FALSE(ini.ValueExists(u"Full", u"a"));
  ini.UpdateFile();
  EXPECT_EQ(test::ReadFile(dir.Path("k.ini")), "[Empty]\r\n; only a comment\r\n[Full]\r\nb\r\n");
}

TEST(IniFile, ListsFillStringLists) {
  TempDir dir;
  // Holds a key before any header and a second [b] that differs from [B] in case only. The
  // expected lists show neither "k" nor "shadow": the first section of a name answers for it, and
  // it is listed once.
  test::WriteFile(dir.Path("l.ini"),
                  "k=before\r\n[B]\r\nz= 1 \r\n; note\r\nA=\"q\"\r\nkeyonly\r\n[a]\r\nx=1\r\n[b]\r\nshadow=1\r\n");
  const TIniFile ini(dir.FileName("l.ini"));
  TStringList list;
  int changes = 0;
  // Counts notifications. The Add below raises the count too, hence the reset before each read.
  list.OnChange = [&](TObject*) { ++changes; };
  // None of the expected texts contains this line, so a read must replace the list's contents
  // rather than append to them.
  list.Add(u"old line");

  struct Case {
    std::function<void()> read;
    String text;
  };
  // ReadSectionValues trims blanks, strips the quotes around q and gives the bare key an '=',
  // whereas ReadSection returns names alone. A missing section empties the list and still notifies
  // once.
  const Case cases[] = {
      {[&] { ini.ReadSections(&list); }, u"B\r\na\r\n"},
      {[&] { ini.ReadSection(u"b", &list); }, u"z\r\nA\r\nkeyonly\r\n"},
      {[&] { ini.ReadSectionValues(u"B", &list); }, u"z=1\r\nA=q\r\nkeyonly=\r\n"},
      {[&] { ini.ReadSection(u"missing", &list); }, u""},
  };
  for (const Case& c : cases) {
    changes = 0;
    c.read();
    EXPECT_EQ(list.Text(), c.text);
    EXPECT_EQ(changes, 1);  // one update block
  }
}

TEST(IniFile, UnwritableNamesAndValuesAreRefused) {
  TempDir dir;
  const String name = dir.FileName("r.ini");
  TIniFile ini(name);
  // The refusal comes from WriteString itself, before anything is pending, so the object stays
  // usable for the next attempts.
  EXPECT_EQ(WriteErrorOf([&] { ini.WriteString(u"S", u"a=b", u"v"); }),
            u"Unable to write to " + name + u": the key name \"a=b\" cannot be stored");
  EXPECT_EQ(WriteErrorOf([&] { ini.WriteString(u"S", u"k", u"two\r\nlines"); }),
            u"Unable to write to " + name + u": a value cannot hold a line break");
  // Stored as it is, this name would break the header line and put a [T] header on a line of its
  // own.
  EXPECT_EQ(WriteErrorOf([&] { ini.WriteString(u"S\n[T]", u"k", u"v"); }),
            u"Unable to write to " + name + u": the section name \"S\n[T]\" cannot be stored");
  ini.UpdateFile();
  EXPECT_FALSE(std::filesystem::exists(dir.Path("r.ini")));  // nothing was accepted
}

TEST(IniFile, FolderThatDoesNotExist) {
  TempDir dir;
  test::WriteFile(dir.Path("plain"), "x");
  // The system's reason on a second line.
  for (auto [name, reason] : {std::pair{dir.FileName("missing/new.ini"), u"No such file or directory"},
                              {dir.FileName("plain/new.ini"), u"Not a directory"}}) {
    TIniFile ini(name);
    ini.WriteString(u"S", u"k", u"v");
    EXPECT_EQ(WriteErrorOf([&] { ini.UpdateFile(); }), u"Unable to write to " + name + u"\n" + reason);
  }
  EXPECT_EQ(test::ReadFile(dir.Path("plain")), "x");
}

TEST(IniFile, ReadOnlyFolderKeepsTheOldFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("ro"));
  test::WriteFile(dir.Path("ro/old.ini"), "[S]\r\nk=old\r\n");
  // The other user must be able to pass through the test's folder and read the file, so that the
  // missing write permission on "ro" is the one obstacle left.
  chmod(dir.Path().c_str(), 0755);
  chmod(dir.Path("ro/old.ini").c_str(), 0644);
  chmod(dir.Path("ro").c_str(), 0555);
  const String name = dir.FileName("ro/old.ini");
  // Root is not held back by permission bits, so the write has to run as an unprivileged user. The
  // returned string tells a failed read apart from the expected write error.
  EXPECT_EQ(test::AsUnprivilegedUser([&] {
              TIniFile ini(name);
              if (ini.ReadString(u"S", u"k", u"") != u"old") return String(u"(not read)");
              ini.WriteString(u"S", u"k", u"new");
              const String message = WriteErrorOf([&] { ini.UpdateFile(); });
              // A failed UpdateFile keeps the change pending, and the destructor would try the
              // write again.
              ini.DiscardChanges();
              return message;
            }),
            u"Unable to write to " + name + u"\nPermission denied");
  chmod(dir.Path("ro").c_str(), 0755);
  EXPECT_EQ(test::ReadFile(dir.Path("ro/old.ini")), "[S]\r\nk=old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("ro")), {}), 1);  // no temporary file left
}

TEST(IniFile, FailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string old = "[S]\r\nk=old\r\n";
  test::WriteFile(dir.Path("old.ini"), old);
  const String name = dir.FileName("old.ini");
  TIniFile ini(name);
  // A line takes at least 44 bytes ("key0=" is 5, the value 37, CRLF 2), so 200 of them come to
  // over 8800 bytes, far beyond the limit of 1024.
  for (int i = 0; i < 200; ++i) ini.WriteString(u"S", u"key" + IntToStr(i), u"a value long enough to pass the limit");
  {
    // The inner block ends the limit before the second UpdateFile, which has to succeed.
    test::FileSizeLimit limit(1024);
    EXPECT_EQ(WriteErrorOf([&] { ini.UpdateFile(); }), u"Unable to write to " + name + u"\nFile too large");
  }
  EXPECT_EQ(test::ReadFile(dir.Path("old.ini")), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary file left
  ini.UpdateFile();  // the changes are still pending and go through now
  EXPECT_EQ(TIniFile(name).ReadString(u"S", u"key199", u""), u"a value long enough to pass the limit");
}

// Keys written at once go to the disk with the changes made before them;
// the object then reads what the file says, and a failure leaves the old
// file and nothing pending that the destructor would write without the keys.
TEST(IniFile, KeysWrittenAtOnceReachTheDiskWithTheChangesBefore) {
  TempDir dir;
  const String name = dir.FileName("k.ini");
  test::WriteFile(dir.Path("k.ini"), kSettings);
  const std::vector<std::pair<String, String>> keys = {{u"language", u"Deutsch"}, {u"New", u"1"}, {u"Other", u"2"}};
  // A count and a callback that fills in name and value for an index. The lambda refers to keys,
  // which therefore has to outlive its use in both blocks below.
  const TIniKeys read = {keys.size(), [&](std::size_t i, String& ident, String& value) {
                           ident = keys[i].first;
                           value = keys[i].second;
                         }};
  {
    TIniFile ini(name);
    ini.WriteInteger(u"Window", u"Left", 30);
    ini.WriteKeysAndUpdate(u"RecoverStrings", read);
    EXPECT_EQ(test::ReadFile(dir.Path("k.ini")),
              "; settings of the tool\r\n[Window]\r\nLeft=30\r\n  ### odd line\r\n\r\n"
              "[RecoverStrings]\r\nLanguage=Deutsch\r\nNew=1\r\nOther=2\r\n");
    EXPECT_EQ(ini.ReadString(u"RecoverStrings", u"Other", u""), u"2");
    ini.WriteString(u"RecoverStrings", u"Other", u"3");
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(name).ReadString(u"RecoverStrings", u"Other", u""), u"3");
  }

  test::WriteFile(dir.Path("k.ini"), kSettings);
  {
    TIniFile ini(name);
    ini.WriteInteger(u"Window", u"Left", 40);
    // The bad name comes second on purpose: the good key before it must not be left behind, so
    // section S may not exist afterwards.
    const std::vector<std::pair<String, String>> refused = {{u"fine", u"1"}, {u"a=b", u"2"}};
    EXPECT_EQ(WriteErrorOf([&] {
                ini.WriteKeysAndUpdate(u"S", {2, [&](std::size_t i, String& ident, String& value) {
                                                ident = refused[i].first;
                                                value = refused[i].second;
                                              }});
              }),
              u"Unable to write to " + name + u": the key name \"a=b\" cannot be stored");
    EXPECT_EQ(test::ReadFile(dir.Path("k.ini")), kSettings);
    EXPECT_FALSE(ini.SectionExists(u"S"));
    EXPECT_EQ(ini.ReadInteger(u"Window", u"Left", 0), 40);  // still pending, as after a refused WriteString
  }
  // The refused call wrote nothing, but the pending 40 was written by the destructor at the end of
  // the block.
  EXPECT_EQ(TIniFile(name).ReadInteger(u"Window", u"Left", 0), 40);

  test::WriteFile(dir.Path("k.ini"), kSettings);
  {
    TIniFile ini(name);
    ini.WriteInteger(u"Window", u"Left", 50);
    // The new contents would be 113 bytes, so 64 stops the write partway. Being declared after
    // ini, the limit is lifted before ini is destroyed; a change still pending would then reach
    // the disk and fail the last comparison.
    test::FileSizeLimit limit(64);
    EXPECT_EQ(WriteErrorOf([&] { ini.WriteKeysAndUpdate(u"RecoverStrings", read); }),
              u"Unable to write to " + name + u"\nFile too large");
    // Unlike a refused name, a failed write drops the earlier change too, so 50 is gone.
    EXPECT_EQ(ini.ReadInteger(u"Window", u"Left", 0), 10);  // read again from the old file
  }
  EXPECT_EQ(test::ReadFile(dir.Path("k.ini")), kSettings);
}

TEST(IniFile, AnUnreadableFileIsNeverReplaced) {
  TempDir dir;
  // A folder under the file's name exists but cannot be read as a file. Opening and reading just
  // give defaults; the error appears when UpdateFile tries to write.
  std::filesystem::create_directory(dir.Path("taken.ini"));
  test::WriteFile(dir.Path("taken.ini/inside"), "kept");
  const String name = dir.FileName("taken.ini");
  TIniFile ini(name);
  EXPECT_EQ(ini.ReadString(u"S", u"k", u"default"), u"default");
  ini.WriteString(u"S", u"k", u"v");
  EXPECT_EQ(WriteErrorOf([&] { ini.UpdateFile(); }), u"Unable to write to " + name + u"\nIs a directory");
  EXPECT_EQ(test::ReadFile(dir.Path("taken.ini/inside")), "kept");
}

}  // namespace
}  // namespace qk
