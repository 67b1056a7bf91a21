// Loading the store from streams and files, and saving it with UpdateFile.
#include "langfiles/memini.h"
#include "memini_fixture.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/streams/stream.h"
#include "platform/core/utf.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace qk {
namespace {

using test::Items;
using test::Parsed;
using test::ReadFile;
using test::Rendered;
using test::SectionsOf;
using test::WriteFile;

// Every test here reads and writes bytes in Windows-1252.
class MemIniFiles : public ::testing::Test {
protected:
  // The code page is shared by the whole process, so TearDown must put the old one back or later
  // tests would decode with 1252.
  void SetUp() override { SetAnsiCodePage(1252); }
  void TearDown() override { SetAnsiCodePage(FSavedCodePage); }

  std::unique_ptr<TqkMemIniFile> LoadedFromStream(const std::string& bytes) {
    auto ini = std::make_unique<TqkMemIniFile>();
    TBytesStream stream(bytes);
    ini->LoadFromStream(stream);
    return ini;
  }

  // This initializer runs when the fixture is constructed, before SetUp, so it holds the code page
  // in force before 1252 was set.
  int FSavedCodePage = GetAnsiCodePage();
  test::TempDir FDir;
};

TEST_F(MemIniFiles, StreamTextIsAnsiUnlessItsOptionsSayUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    StringView value;
  };
  // The bytes C3 A9 tell the decodings apart: Ã© in Windows-1252, é in UTF-8. In the first "flag
  // 1" case the flag stands after the value it governs, so the text has to be decoded again once
  // the flag is known. The literal is split after \xDF because a hex escape would also take the
  // following e as a digit.
  const Case cases[] = {
      {"ANSI", "[S]\r\nk=Gr\xF6\xDF" "e", u"Größe"},
      {"UTF-8 bytes without the flag", "[S]\r\nk=\xC3\xA9", u"Ã©"},
      {"flag 0", "[OPTIONS]\r\nIsUTF8File=0\r\n[S]\r\nk=\xC3\xA9", u"Ã©"},
      {"flag 1", "[S]\nk=\xD0\x96\xC3\xA9\n[OPTIONS]\nIsUTF8File=1", u"Жé"},
      {"flag 1, UTF-8 mark and empty first line", "\xEF\xBB\xBF\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nk=\xC3\xA9",
       u"é"},
      {"mixed line breaks", "[OPTIONS]\rIsUTF8File=1\n[S]\r\nk=\xC3\xA9\r", u"é"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadedFromStream(c.bytes)->ReadString(u"S", u"k", u"?"), c.value) << c.what;
}

// Large texts are read and parsed a piece at a time: cut at any place in a
// line, between the CR and the LF of a line break, inside a line longer
// than a piece, inside a UTF-8 sequence, with a mark at the start; the
// store must be the one that parsing the whole decoded text makes.
TEST_F(MemIniFiles, LargeTextsParseInPiecesAsTheyDoWhole) {
  // A fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(29);
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  // The lone C3 is an unfinished UTF-8 sequence unless a fitting byte happens to follow, so
  // malformed input is compared as well.
  const char* const texts[] = {"x", "Gr\xF6\xDF" "e", "\xD0\x96\xC3\xA9", "\xC3", "=", " ", ";"};
  for (int round = 0; round < 8; ++round) {
    // Rounds 3 and 7 start with the mark and an empty line, and every odd round carries the flag,
    // so those two rounds have both.
    std::string bytes = round % 4 == 3 ? "\xEF\xBB\xBF\r\n" : "";
    if (round % 2 == 1) bytes += "[OPTIONS]\r\nIsUTF8File=1\r\n";
    while (bytes.size() < 300000) {
      const unsigned kind = random() % 40;
      if (kind == 0) {
        // Just twelve section names are in use, so headers repeat within one text.
        bytes += "[S" + std::to_string(random() % 12) + "]";
      } else if (kind == 1) {
        // One line in about forty has a key of 40000 to 69999 letters.
        bytes += std::string(40000 + random() % 30000, 'L') + "=long";
      } else {
        bytes += "k" + std::to_string(random() % 5000);
        for (unsigned n = random() % 8; n > 0; --n) bytes += texts[random() % std::size(texts)];
      }
      bytes += breaks[random() % 3];
    }
    TqkMemIniFile whole;
    whole.SetText(AnsiToString(bytes));
    // After a mark the first header is no header in the ANSI pass: no UTF-8 pass.
    if (whole.ReadBool(u"OPTIONS", u"IsUTF8File", false)) {
      // In rounds 3 and 7 the three bytes of the mark are cut off before decoding; the line break
      // after them stays as an empty first line.
      whole.SetText(Utf8ToString(std::string_view(bytes).substr(round % 4 == 3 ? 3 : 0)));
    }
    EXPECT_EQ(Rendered(*LoadedFromStream(bytes)), Rendered(whole)) << "round " << round;
    // File loading: ANSI, after a mark; and the five bytes of the writer's start.
    for (const std::string& file : {bytes, "\xEF\xBB\xBF\r\n" + bytes}) {
      WriteFile(FDir.Path("large.ini"), file);
      TqkMemIniFile expected;
      // The flag is not consulted here, unlike in the stream's expectation above. In rounds 3 and
      // 7 the second file starts with the five bytes twice; one set is removed and the other
      // remains as ANSI text.
      expected.SetText(file.starts_with("\xEF\xBB\xBF\r\n") ? AnsiToString(std::string_view(file).substr(5))
                                                              : DecodeBytesAnsiFallback(file));
      EXPECT_EQ(Rendered(TqkMemIniFile(FDir.FileName("large.ini"))), Rendered(expected)) << "round " << round;
    }
  }
}

TEST_F(MemIniFiles, MarkIsTextInTheAnsiPass) {
  // The mark glued to the first header hides it: its lines come before any
  // section and are dropped, the flag among them.
  const auto ini = LoadedFromStream("\xEF\xBB\xBF[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nk=\xC3\xA9");
  EXPECT_EQ(SectionsOf(*ini), (Items{u"S"}));
  EXPECT_EQ(ini->ReadString(u"S", u"k", u""), u"Ã©");
}

TEST_F(MemIniFiles, StreamLoadingStartsAtThePositionAndReplacesTheContent) {
  auto ini = Parsed(u"[Old]\na=1");
  // Cleared so that the Changed() checked below can come from nothing but the load.
  ini->SetChanged(false);
  TBytesStream stream("[Skipped]\r\nx=1\r\n[S]\r\nk=v");
  // "[Skipped]\r\n" takes 11 bytes and "x=1\r\n" takes 5, so position 16 is the start of "[S]".
  stream.SetPosition(16);
  ini->LoadFromStream(stream);
  EXPECT_EQ(Rendered(*ini), u"[S]\nk=v\n\n");
  EXPECT_TRUE(ini->Changed());
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(MemIniFiles, CreateDecodesTheFileByItsMark) {
  struct Case {
    const char* what;
    std::string bytes;
    StringView value;
  };
  // The mark followed by CR LF selects ANSI, while the mark followed by LF alone still means
  // UTF-8. The UTF-16 texts hold NUL bytes, so their length of 16 is passed explicitly; without it
  // the string would end at the first NUL.
  const Case cases[] = {
      {"no mark: ANSI", "[S]\r\nk=\xC3\xA9", u"Ã©"},
      {"UTF-8 mark", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9", u"é"},
      {"UTF-8 mark and an empty line: ANSI after them", "\xEF\xBB\xBF\r\n[S]\r\nk=\xC3\xA9", u"Ã©"},
      {"UTF-8 mark and LF: by the mark", "\xEF\xBB\xBF\n[S]\r\nk=\xC3\xA9", u"é"},
      {"UTF-16 LE", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x16\x04", 16), u"Ж"},
      {"UTF-16 BE", std::string("\xFE\xFF\0[\0S\0]\0\n\0k\0=\x04\x16", 16), u"Ж"},
      {"the flag plays no part", "[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nk=\xC3\xA9", u"Ã©"},
  };
  for (const auto& c : cases) {
    WriteFile(FDir.Path("lang.qkl"), c.bytes);
    const TqkMemIniFile ini(FDir.FileName("lang.qkl"));
    EXPECT_EQ(ini.ReadString(u"S", u"k", u"?"), c.value) << c.what;
    EXPECT_EQ(ini.FileName(), FDir.FileName("lang.qkl"));
  }
}

TEST_F(MemIniFiles, AbsentFileGivesAnEmptyStoreAndAnEmptyFileChangesNothing) {
  auto ini = Parsed(u"[S]\na=1");
  ini->Rename(FDir.FileName("missing.qkl"), true);
  EXPECT_EQ(Rendered(*ini), u"");
  EXPECT_EQ(ini->FileName(), FDir.FileName("missing.qkl"));

  // A folder under the requested name counts as an absent file: the store is emptied and nothing
  // is raised.
  std::filesystem::create_directory(FDir.Path("folder"));
  ini = Parsed(u"[S]\na=1");
  ini->Rename(FDir.FileName("folder"), true);
  EXPECT_EQ(Rendered(*ini), u"");

  WriteFile(FDir.Path("empty.qkl"), "");
  ini = Parsed(u"[S]\na=1");
  // With the flag cleared first, the check below shows that an empty file does not even mark the
  // store as changed.
  ini->SetChanged(false);
  ini->Rename(FDir.FileName("empty.qkl"), true);
  EXPECT_EQ(Rendered(*ini), u"[S]\na=1\n\n");
  EXPECT_FALSE(ini->Changed());

  WriteFile(FDir.Path("other.qkl"), "[T]\r\nb=2");
  // With false the store takes the new name without reading the file; the same call with true then
  // replaces the content.
  ini->Rename(FDir.FileName("other.qkl"), false);
  EXPECT_EQ(Rendered(*ini), u"[S]\na=1\n\n");
  ini->Rename(FDir.FileName("other.qkl"), true);
  EXPECT_EQ(Rendered(*ini), u"[T]\nb=2\n\n");
}

TEST_F(MemIniFiles, LoadFromFileReadsLikeAStreamAndKeepsTheStoresName) {
  // The constructor would read this value as Ã©, since mark, CR and LF select ANSI there and the
  // flag is ignored. LoadFromFile obeys the flag, as stream loading does.
  WriteFile(FDir.Path("utf8.qkl"), "\xEF\xBB\xBF\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nk=\xC3\xA9");
  TqkMemIniFile ini(FDir.FileName("own.ini"));
  ini.LoadFromFile(FDir.FileName("utf8.qkl"));
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"é");
  EXPECT_EQ(ini.FileName(), FDir.FileName("own.ini"));
}

TEST_F(MemIniFiles, LoadFromFileOfAMissingFileRaisesAndKeepsTheContent) {
  auto ini = Parsed(u"[S]\na=1");
  const String name = FDir.FileName("missing.qkl");
  try {
    ini->LoadFromFile(name);
    FAIL() << "a missing file should raise";
  } catch (const EFOpenError& e) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test; the system's
    // reason after it is left open.
    EXPECT_EQ(e.Message().rfind(u"Cannot open file \"" + name + u"\". ", 0), 0u);
  }
  EXPECT_EQ(Rendered(*ini), u"[S]\na=1\n\n");
}

TEST_F(MemIniFiles, UpdateFileWritesAnsiLinesEndedByCrLf) {
  const String name = FDir.FileName("out.ini");
  TqkMemIniFile ini(name);
  ini.WriteString(u"B", u"k", u"Größe €");
  // K names the same key as k, so the entry is replaced and takes the new spelling: one line
  // "K=second" is saved.
  ini.WriteString(u"B", u"K", u"second");
  ini.WriteString(u"A", u"x", u"Ж");  // no such letter in the code page
  ini.WriteString(u"Empty", u"gone", u"");
  // Deleting the last key leaves its section in place, so the saved file still has the header
  // "[Empty]".
  ini.DeleteKey(u"Empty", u"gone");
  ini.UpdateFile();
  EXPECT_FALSE(ini.Changed());
  // Sections come out in name order, A before B although B was written first, each followed by an
  // empty line.
  EXPECT_EQ(ReadFile(FDir.Path("out.ini")),
            "[A]\r\nx=?\r\n\r\n[B]\r\nK=second\r\n\r\n[Empty]\r\n\r\n");

  // Saved over the old file, which is read back as it was written.
  ini.WriteString(u"B", u"k", u"Größe €");
  ini.UpdateFile();
  const TqkMemIniFile reread(name);
  EXPECT_EQ(Rendered(reread), u"[A]\nx=?\n\n[B]\nk=Größe €\n\n[Empty]\n\n");
}

TEST_F(MemIniFiles, FailedSaveRaisesAndLeavesTheOldFile) {
  const String name = FDir.FileName("keep.ini");
  WriteFile(FDir.Path("keep.ini"), "[Old]\r\na=1\r\n");
  TqkMemIniFile ini(name);
  // A thousand entries need far more than the 64 bytes allowed below, so the save breaks off while
  // writing.
  for (int i = 0; i < 1000; ++i) ini.WriteInteger(u"New", u"key" + IntToStr(i), i);
  {
    const test::FileSizeLimit limit(64);
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
  }
  // The changes still count as unsaved, so a later UpdateFile can try again.
  EXPECT_TRUE(ini.Changed());
  EXPECT_EQ(ReadFile(FDir.Path("keep.ini")), "[Old]\r\na=1\r\n");
  // keep.ini is the single entry in the folder: the failed save left no partial file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()), {}), 1);

  // The new name lies in a folder that does not exist; UpdateFile raises instead of creating it.
  ini.Rename(FDir.FileName("no folder/out.ini"), false);
  EXPECT_THROW(ini.UpdateFile(), EFCreateError);
}

TEST_F(MemIniFiles, AReadOnlyFileIsNotReplaced) {
  test::OpenToEveryone(FDir.Path());
  WriteFile(FDir.Path("locked.qkl"), "[Old]\r\na=1\r\n");
  // Mode 0444 denies writing to everyone, but root is not bound by it, which is why the save below
  // runs as an unprivileged user.
  chmod(FDir.Path("locked.qkl").c_str(), 0444);
  const String name = FDir.FileName("locked.qkl");
  EXPECT_EQ(test::AsUnprivilegedUser([&] {
              TqkMemIniFile ini(name);
              ini.WriteString(u"Old", u"a", u"2");
              const String message = test::MessageRaisedBy([&] { ini.UpdateFile(); });
              // The prefix makes the comparison fail if the store lost its changed state, so one
              // returned string checks both the message and the flag.
              return ini.Changed() ? message : u"(changes dropped) " + message;
            }),
            u"Cannot create file \"" + name + u"\". Permission denied");
  EXPECT_EQ(ReadFile(FDir.Path("locked.qkl")), "[Old]\r\na=1\r\n");
}

}  // namespace
}  // namespace qk
