/*
 * Runs CreateQklFile on files in a temporary folder and compares the bytes it leaves, the settings
 * it stores and the errors it raises. Options and Map build the input, and TRecordingSettings
 * keeps what is stored. The tests pin an order: options are checked first, then three settings are
 * stored, then the file is written, so a missing option leaves nothing behind, while a failed
 * write leaves the settings stored and the old file intact. ExportedKeyByKey is a second route to
 * the same file and serves as the reference for many odd inputs.
 */
#include "recover/qkl_export.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/ini/inifile.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace qk {
namespace {

using test::TempDir;

// Keeps each call in order and does not merge repeated names, so the size of Stored also tells how
// many exports got as far as storing: three entries each.
class TRecordingSettings : public StoredSettings {
public:
  void SetStoredValue(const String& name, const String& value) override { Stored.emplace_back(name, value); }
  std::vector<std::pair<String, String>> Stored;
};

TRecoveryMap Map(std::initializer_list<std::pair<String, String>> entries) {
  TRecoveryMap map;
  for (const auto& [id, text] : entries) {
    map.Store(id, text);
  }
  return map;
}

// The fields are filled by position from strings, so swapping two here could still compile and
// show up only in the output. The default "False" makes an ANSI file.
TQklExportOptions Options(const TempDir& dir, const String& saveAsUtf8 = u"False") {
  return {dir.FileName("strings.qkl"), u"TfrmMain", u"English", u"~!@#", saveAsUtf8};
}

TEST(QklExport, WritesTheDocumentedFile) {
  TempDir dir;
  TRecordingSettings settings;
  CreateQklFile(Options(dir), Map({{u"IDS_1", u"Hello"}, {u"IDS_2", u"A\r\nB"}}), settings, RecoveryMessages());
  // An ini value is one line, so CR and LF in a text become 0x19 and 0x1A. The literal is split
  // before B because a hex escape takes in every hex digit that follows: \x1AB would be read as a
  // single character.
  EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")),
            "[OPTIONS]\r\n"
            "IsUTF8File=0\r\n"
            "Delimiter=~!@#\r\n"
            "[Language names - for internal use only!]\r\n"
            "Language_1=English\r\n"
            "[Strings]\r\n"
            "TfrmMain.IDS_1=Hello~!@#\r\n"
            "TfrmMain.IDS_2=A\x19\x1A"
            "B~!@#\r\n");
  const std::vector<std::pair<String, String>> stored = {
      {u"Language", u"English"}, {u"Delimiter", u"~!@#"}, {u"SaveAsUTF8", u"False"}};
  EXPECT_EQ(settings.Stored, stored);
}

TEST(QklExport, ValuesAreUtf8BytesOnlyForExactlyTrue) {
  struct Case {
    String saveAsUtf8;
    std::string flag;
    std::string value;
  };
  // Only "True" with a capital gives UTF-8, where ö is the two bytes C3 B6; with the other values
  // it is the single byte F6, and Ж turns into a question mark.
  const Case cases[] = {
      {u"True", "1", "Gr\xC3\xB6\xC3\x9F" "e \xD0\x96~!@#"},
      {u"true", "0", "Gr\xF6\xDF" "e ?~!@#"},  // the ANSI code page lacks the Cyrillic letter
      {u"", "0", "Gr\xF6\xDF" "e ?~!@#"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TRecordingSettings settings;
    CreateQklFile(Options(dir, c.saveAsUtf8), Map({{u"IDS_1", u"Größe Ж"}}), settings, RecoveryMessages());
    EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")),
              "[OPTIONS]\r\nIsUTF8File=" + c.flag +
                  "\r\nDelimiter=~!@#\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
                  "[Strings]\r\nTfrmMain.IDS_1=" +
                  c.value + "\r\n");
    // The setting is stored as it was given: "true" stays "true" although the export took it for
    // ANSI.
    EXPECT_EQ(settings.Stored.back(), std::make_pair(String(u"SaveAsUTF8"), c.saveAsUtf8));
  }
}

TEST(QklExport, ExportingAgainReplacesKeysAndKeepsEverythingElse) {
  TempDir dir;
  // The old key is spelled in another case and must still be found, keep its spelling and lose
  // both old texts, Alt and Old. The other owner's key, Version, Language_2 and [Captions] are not
  // part of the export and stay.
  test::WriteFile(dir.Path("strings.qkl"),
                  "\r\n"
                  "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=|\r\nVersion=2\r\n"
                  "[Language names - for internal use only!]\r\nLanguage_1=Deutsch\r\nLanguage_2=Russian\r\n"
                  "[Strings]\r\ntfrmmain.ids_1=Alt|Old|\r\nTfrmOther.IDS_1=Other|\r\n"
                  "[Captions]\r\nTfrmMain.Caption=Main|\r\n");
  TRecordingSettings settings;
  CreateQklFile(Options(dir), Map({{u"IDS_1", u"one"}, {u"IDS_2", u"two"}}), settings, RecoveryMessages());
  // IDS_2 is not in this map, yet the line the first export wrote stays: an export adds and
  // replaces but does not remove. New keys go to the end of [Strings], ahead of [Captions].
  CreateQklFile(Options(dir), Map({{u"IDS_1", u"uno"}, {u"IDS_3", u"tres"}}), settings, RecoveryMessages());
  EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")),
            "\r\n"
            "[OPTIONS]\r\nIsUTF8File=0\r\nDelimiter=~!@#\r\nVersion=2\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Russian\r\n"
            "[Strings]\r\ntfrmmain.ids_1=uno~!@#\r\nTfrmOther.IDS_1=Other|\r\nTfrmMain.IDS_2=two~!@#\r\n"
            "TfrmMain.IDS_3=tres~!@#\r\n"
            "[Captions]\r\nTfrmMain.Caption=Main|\r\n");
}

// The readers decode a file by its IsUTF8File flag (a mark aside), so after
// an export every byte of the file must be in the encoding that the flag names.
TEST(QklExport, TheWholeFileTakesTheEncodingOfItsFlag) {
  const std::string utf8Lines =  // Öffnen, Открыть, Русский
      "[Captions]\r\nTfrmMain.Caption=\xC3\x96" "ffnen|\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C|\r\n\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=Deutsch\r\n"
      "Language_2=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n\r\n";
  // Each Cyrillic word has seven letters, 14 bytes in UTF-8, and comes out as seven question
  // marks: one for a letter, not one for a byte. Language_1 differs from utf8Lines because the
  // export itself writes it.
  const std::string ansiLines =  // the same in Windows-1252, where Cyrillic letters become '?'
      "[Captions]\r\nTfrmMain.Caption=\xD6" "ffnen|???????|\r\n\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=???????\r\n\r\n";
  const std::string utf8Exported =
      "[Captions]\r\nTfrmMain.Caption=\xC3\x96" "ffnen|\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C|\r\n\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
      "Language_2=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n\r\n";
  const std::string ansiFile =
      "[Captions]\r\nTfrmMain.Caption=\xD6" "ffnen|\r\n\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=Deutsch\r\n\r\n"
      "[OPTIONS]\r\nDelimiter=|\r\nIsUTF8File=0\r\n";
  // None of the starting files has a [Strings] section, so the export adds it at the end.
  const std::string strings = "[Strings]\r\nTfrmMain.IDS_1=";
  struct Case {
    const char* what;
    std::string before;
    String saveAsUtf8;
    std::string after;
  };
  // A byte order mark survives only when the file had one and stays UTF-8; a change to ANSI drops
  // it, and an ANSI file made UTF-8 gets none. The blank line behind the mark stays either way. In
  // the fifth case Delimiter is missing from [OPTIONS] and is added behind the key that is there.
  const Case cases[] = {
      {"UTF-8 with a mark, exported as ANSI", "\xEF\xBB\xBF\r\n" + utf8Lines + "[OPTIONS]\r\nDelimiter=|\r\nIsUTF8File=1\r\n",
       u"False",
       "\r\n" + ansiLines + "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n" + strings + "Gr\xF6\xDF" "e ?~!@#\r\n"},
      {"UTF-8 by its flag alone, exported as ANSI", utf8Lines + "[OPTIONS]\r\nDelimiter=|\r\nIsUTF8File=1\r\n", u"False",
       ansiLines + "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n" + strings + "Gr\xF6\xDF" "e ?~!@#\r\n"},
      // ÿþ in the ANSI code page are the bytes of a UTF-16 mark: a blank line keeps them from reading as one.
      {"UTF-8 by its flag alone, its first line ÿþ, exported as ANSI",
       "\xC3\xBF\xC3\xBE\r\n" + utf8Lines + "[OPTIONS]\r\nDelimiter=|\r\nIsUTF8File=1\r\n", u"False",
       "\r\n\xFF\xFE\r\n" + ansiLines + "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n" + strings + "Gr\xF6\xDF" "e ?~!@#\r\n"},
      {"ANSI, exported as UTF-8", ansiFile, u"True",
       "[Captions]\r\nTfrmMain.Caption=\xC3\x96" "ffnen|\r\n\r\n"
       "[Language names - for internal use only!]\r\nLanguage_1=English\r\n\r\n"
       "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n" +
           strings + "Gr\xC3\xB6\xC3\x9F" "e \xD0\x96~!@#\r\n"},
      {"UTF-8 with a mark, exported as UTF-8", "\xEF\xBB\xBF\r\n" + utf8Lines + "[OPTIONS]\r\nIsUTF8File=1\r\n", u"True",
       "\xEF\xBB\xBF\r\n" + utf8Exported + "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=~!@#\r\n" + strings +
           "Gr\xC3\xB6\xC3\x9F" "e \xD0\x96~!@#\r\n"},
      {"ANSI, exported as ANSI", ansiFile, u"true", [&] {
         // Edits a copy of the input, so whatever is not replaced must come back byte for byte. 7
         // and 11 are the lengths of the searched texts; a text not found would make replace
         // throw.
         std::string after = ansiFile;
         after.replace(after.find("Deutsch"), 7, "English");
         after.replace(after.find("Delimiter=|"), 11, "Delimiter=~!@#");
         return after + strings + "Gr\xF6\xDF" "e ?~!@#\r\n";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    test::WriteFile(dir.Path("strings.qkl"), c.before);
    TRecordingSettings settings;
    CreateQklFile(Options(dir, c.saveAsUtf8), Map({{u"IDS_1", u"Größe Ж"}}), settings, RecoveryMessages());
    EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")), c.after);
  }
}

// An error's message with the file's name taken out, so that two files' errors compare.
std::string ErrorWithout(const Exception& e, const std::string& path) {
  // The prefix keeps an error from passing for the bytes of a file when the two routes are
  // compared.
  std::string message = "error: " + StringToUtf8(e.Message());
  if (const size_t at = message.find(path); at != std::string::npos) message.replace(at, path.size(), "FILE");
  return message;
}

// The export as it was made key by key through the profile-string writer,
// every line held until the file was written: the bytes it wrote, or its error.
std::string ExportedKeyByKey(const TempDir& dir, const std::string* before, const TQklExportOptions& options,
                             const TRecoveryMap& map) {
  const std::string path = dir.Path("key_by_key.qkl");
  if (before) test::WriteFile(path, *before);
  try {
    TIniFile ini(Utf8ToString(path));
    const bool utf8 = options.SaveAsUtf8 == u"True";
    // The old flag has to be read before it is overwritten below: it tells how bytes without a
    // mark are to be decoded, and that must be settled before Reencode converts them.
    if (ini.ReadBool(u"OPTIONS", u"IsUTF8File", false)) ini.ReadUnmarkedAs(TTextEncoding::Utf8);
    // The second argument asks for a mark only if the file is UTF-8 before and after and already
    // had one.
    ini.Reencode(utf8 ? TTextEncoding::Utf8 : TTextEncoding::Ansi,
                 utf8 && ini.Encoding() == TTextEncoding::Utf8 && ini.HasByteOrderMark());
    ini.WriteBool(u"OPTIONS", u"IsUTF8File", utf8);
    ini.WriteString(u"OPTIONS", u"Delimiter", options.Delimiter);
    ini.WriteString(u"Language names - for internal use only!", u"Language_1", options.LanguageName);
    for (const auto& entry : map) {
      String value = entry.Value;
      // Runs on a copy of the text before the delimiter is joined on, so line breaks in a
      // delimiter are not replaced.
      for (Char& c : value) c = c == u'\r' ? u'\x19' : c == u'\n' ? u'\x1A' : c;
      ini.WriteString(u"Strings", options.OwnerTypeName + u"." + entry.Key, value + options.Delimiter);
    }
    ini.UpdateFile();
    return test::ReadFile(path);
  } catch (const EIniFileException& e) {
    return ErrorWithout(e, path);
  }
}

// Written as it streams, a file has every byte that writing key by key gave it.
TEST(QklExport, WritesTheBytesThatWritingKeyByKeyWrote) {
  // Holds what a rewrite could disturb: a key with blanks around its equals sign, a blank line
  // between sections and a last line without a line end.
  const std::string existing =
      "\r\n[OPTIONS]\r\nIsUTF8File=0\r\nDelimiter=|\r\n"
      "[Strings]\r\nTfrmMain.IDS_1=Alt|\r\nTfrmOther.IDS_1=Other|\r\nTfrmMain.IDS_3 = spaced|\r\n\r\n"
      "[Captions]\r\nTfrmMain.Caption=Main|";
  const std::string utf8Existing = "\xEF\xBB\xBF\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTfrmMain.IDS_2=\xC3\x96|\r\n";
  const std::pair<const char*, const std::string*> files[] = {
      {"a new file", nullptr}, {"an ANSI file", &existing}, {"a UTF-8 file", &utf8Existing}};
  using TEntries = std::vector<std::pair<String, String>>;
  TEntries many;
  for (int i = 0; i < 3000; ++i) many.emplace_back(u"IDS_" + IntToStr(i), u"Text number " + IntToStr(i) + u" Größe");
  struct Case {
    const char* what;
    TEntries entries;
    String delimiter = u"~!@#";
  };
  const Case cases[] = {
      {"an empty map", {}},
      {"line breaks in texts", {{u"IDS_1", u"A\r\nB"}, {u"IDS_2", u"\r"}, {u"IDS_3", u"\n\n"}}},
      {"letters the code page lacks in a text", {{u"IDS_1", u"Größe Ж"}, {u"IDS_2", u"\U0001F600"}}},
      {"a letter the code page lacks in an ID", {{u"IDS_1", u"x"}, {u"IDS_Ж", u"y"}}},
      {"IDs that differ in case only", {{u"IDS_1", u"one"}, {u"ids_1", u" two"}, {u"IDS_2", u"x"}, {u"Ids_2", u"y"}}},
      {"IDs with blanks and odd letters", {{u"IDS_3 ", u"a"}, {u" IDS_4", u"b"}, {u"", u"empty ID"}, {u"[x]", u"c"}}},
      {"an ID that cannot be a key", {{u"IDS_1", u"x"}, {u"a=b", u"y"}}},
      {"an odd delimiter", {{u"IDS_1", u"x"}}, u"="},
      {"a blank delimiter", {{u"IDS_1", u" x "}}, u" "},
      {"a delimiter the code page lacks", {{u"IDS_1", u"x"}}, u"Ж"},
      {"a delimiter with a line break", {{u"IDS_1", u"x"}}, u"\r\n"},
      {"more than a piece of the file", many},
  };
  // 12 cases, two encodings and three starting states make 72 comparisons, each in a folder of its
  // own.
  for (const Case& c : cases) {
    for (const String saveAsUtf8 : {u"False", u"True"}) {
      for (const auto& [file, before] : files) {
        SCOPED_TRACE(std::string(c.what) + (saveAsUtf8 == u"True" ? ", as UTF-8" : ", as ANSI") + ", " + file);
        TRecoveryMap map;
        for (const auto& [id, text] : c.entries) map.Store(id, text);
        TempDir dir;
        TQklExportOptions options = Options(dir, saveAsUtf8);
        options.Delimiter = c.delimiter;
        if (before) test::WriteFile(dir.Path("strings.qkl"), *before);
        std::string streamed;
        try {
          TRecordingSettings settings;
          CreateQklFile(options, map, settings, RecoveryMessages());
          streamed = test::ReadFile(dir.Path("strings.qkl"));
        } catch (const EIniFileException& e) {
          streamed = ErrorWithout(e, dir.Path("strings.qkl"));
          // A failed export must neither create a file nor change the one that was there.
          EXPECT_EQ(std::filesystem::exists(dir.Path("strings.qkl")), before != nullptr);
          if (before) EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")), *before);
        }
        // The reference starts from the same original bytes under another file name, not from the
        // file just exported. If both fail, their messages must match too.
        EXPECT_EQ(streamed, ExportedKeyByKey(dir, before, options, map));
      }
    }
  }
}

TEST(QklExport, NamesAreUtf8BytesInAUtf8File) {
  TempDir dir;
  TRecordingSettings settings;
  // Owner type, language, delimiter and ID all hold letters outside ASCII, so each must be
  // encoded: the delimiter · becomes C2 B7.
  CreateQklFile({dir.FileName("strings.qkl"), u"TfrmGröße", u"Français", u"·", u"True"}, Map({{u"größe", u"x"}}),
                settings, RecoveryMessages());
  EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")),
            "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=\xC2\xB7\r\n[Language names - for internal use only!]\r\n"
            "Language_1=Fran\xC3\xA7" "ais\r\n[Strings]\r\nTfrmGr\xC3\xB6\xC3\x9F" "e.gr\xC3\xB6\xC3\x9F" "e=x\xC2\xB7\r\n");
}

TEST(QklExport, AMissingOptionStopsBeforeAnythingIsStoredOrWritten) {
  struct Case {
    TQklExportOptions options;
    String message;
  };
  TempDir dir;
  const String file = dir.FileName("strings.qkl");
  // The cases also pin the order of the checks: with everything empty the file name is reported,
  // and with language and delimiter both empty the language.
  const Case cases[] = {
      {{u"", u"", u"", u"", u""}, u"Please specify QKL file name to create!"},
      {{file, u"", u"English", u"~", u"True"},
       u"Please specify owner form/datamodule type name to use for storing in the QKL file!"},
      {{file, u"TfrmMain", u"", u"", u"True"}, u"Please specify language name to store in the QKL file!"},
      {{file, u"TfrmMain", u"English", u"", u"True"}, u"Please specify delimiter to use for storing in the QKL file!"},
  };
  for (const Case& c : cases) {
    TRecordingSettings settings;
    try {
      CreateQklFile(c.options, Map({{u"IDS_1", u"x"}}), settings, RecoveryMessages());
      ADD_FAILURE() << "no error";
    } catch (const EQklOptionMissing& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(settings.Stored.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path("strings.qkl")));
  }
}

TEST(QklExport, BlankOptionsPassAndMessagesComeFromTheSource) {
  class TGermanMessages : public RecoveryMessages {
  public:
    // Echoes the ID, so the expected text shows which message was asked for.
    String Text(StringView id) const override { return u"Bitte " + String(id); }
  };
  TempDir dir;
  TRecordingSettings settings;
  try {
    // A single blank counts as given, so only the empty delimiter is missing here.
    CreateQklFile({dir.FileName("a.qkl"), u" ", u" ", u"", u""}, Map({}), settings, TGermanMessages());
    FAIL() << "no error";
  } catch (const EQklOptionMissing& e) {
    EXPECT_EQ(e.Message(), u"Bitte IDS_5");
  }
  // Now the delimiter is a blank, and an empty SaveAsUtf8 is no missing option: it means ANSI.
  CreateQklFile({dir.FileName("a.qkl"), u" ", u" ", u" ", u""}, Map({{u"IDS_1", u"x"}}), settings, TGermanMessages());
  EXPECT_EQ(test::ReadFile(dir.Path("a.qkl")),
            "[OPTIONS]\r\nIsUTF8File=0\r\nDelimiter= \r\n[Language names - for internal use only!]\r\n"
            "Language_1= \r\n[Strings]\r\n .IDS_1=x \r\n");
}

TEST(QklExport, AFailedExportLeavesTheFileAsItWasAndTheSettingsStored) {
  TempDir dir;
  const std::string before = "[Strings]\r\nTfrmMain.IDS_1=old~!@#\r\n";
  test::WriteFile(dir.Path("strings.qkl"), before);
  TRecordingSettings settings;
  // An ID that holds a line break cannot be a key; the keys before it are not written either.
  const TRecoveryMap map = Map({{u"IDS_1", u"new"}, {u"IDS_2", u"two"}, {u"IDS\r\n3", u"three"}});
  try {
    CreateQklFile(Options(dir), map, settings, RecoveryMessages());
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    // "Unable to write to " has 19 characters and the colon makes 20; the reason after it is not
    // compared.
    EXPECT_EQ(e.Message().substr(0, 20 + dir.FileName("strings.qkl").size()),
              u"Unable to write to " + dir.FileName("strings.qkl") + u":");
  }
  EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")), before);
  // The settings are stored before the write is tried, and a failure does not take them back.
  EXPECT_EQ(settings.Stored.size(), 3u);

  const String inMissingFolder = dir.FileName("missing/strings.qkl");
  try {
    CreateQklFile({inMissingFolder, u"TfrmMain", u"English", u"~!@#", u"False"}, map, settings, RecoveryMessages());
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message().substr(0, 19 + inMissingFolder.size()), u"Unable to write to " + inMissingFolder);
  }
  EXPECT_EQ(settings.Stored.size(), 6u);
}

TEST(QklExport, AReadOnlyFileStopsTheExportAndKeepsItsBytes) {
  TempDir dir;
  // The export below runs as an unprivileged user, who must be able to get into the folder.
  test::OpenToEveryone(dir.Path());
  const std::string before = "[Strings]\r\nTfrmMain.IDS_1=old~!@#\r\n";
  test::WriteFile(dir.Path("strings.qkl"), before);
  // Root may write a file whatever its mode, so mode 0444 stops the export only under an
  // unprivileged user.
  chmod(dir.Path("strings.qkl").c_str(), 0444);
  EXPECT_EQ(test::AsUnprivilegedUser([&] {
              TRecordingSettings settings;
              const String message = test::MessageRaisedBy(
                  [&] { CreateQklFile(Options(dir), Map({{u"IDS_1", u"new"}}), settings, RecoveryMessages()); });
              // The message is the one result handed back, so a wrong number of settings is put in
              // front of it and makes the comparison fail.
              return settings.Stored.size() == 3 ? message : u"(settings not stored) " + message;
            }),
            u"Unable to write to " + dir.FileName("strings.qkl") + u"\nPermission denied");
  EXPECT_EQ(test::ReadFile(dir.Path("strings.qkl")), before);
}

}  // namespace
}  // namespace qk
