// A small language file of two forms in three languages, as the containers'
// writers lay it out, opened for the translators' tools.
#pragma once

#include "support/tempdir.h"
#include "translators/languagefile.h"
#include "translators/poexport.h"
#include "translators/poimport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qk::test {

// UTF-8, its keys sorted as the store sorts them; the About box's line holds only two texts, the line of IDS_2 has no
// source text, and IDS_1 two lines with CR LF between them.
inline const std::string kSampleFile =
    "\xEF\xBB\xBF\r\n"
    "[Captions]\r\n"
    "TfrmAbout.Label1=About~!@#\xC3\x9C" "ber~!@#\r\n"
    "TfrmMain.Button1=Open~!@#\xC3\x96" "ffnen~!@#\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C~!@#\r\n"
    "TfrmMain.TfrmMain=Main window~!@#Hauptfenster~!@#~!@#\r\n"
    "\r\n[Collections]\r\n"
    "TfrmMain.ListView1.Items-2+.Caption=Third~!@#Dritter~!@#~!@#\r\n"
    "\r\n[Extended]\r\n"
    "TfrmMain.Button1.Width=75~!@#80~!@#90~!@#\r\n"
    "TfrmMain.Button1.Width_TypeKind=tkInteger\r\n"
    "\r\n[Hints]\r\n"
    "TfrmMain.Button1=Opens a file~!@#~!@#~!@#\r\n"
    "\r\n[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=Deutsch\r\nLanguage_3=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n"
    "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n"
    "\r\n[Strings]\r\n"
    "TfrmMain.IDS_1=Line one\x19\x1ALine two~!@#Zeile eins\x19\x1AZeile zwei~!@#~!@#\r\n"
    "TfrmMain.IDS_2=~!@#nur Deutsch~!@#~!@#\r\n"
    "\r\n";

// A message "%d files" with its plural forms in six languages, beside a
// plain message: English and German have "one" and "other", Russian and
// Polish "one", "few" and "many", Japanese "other" alone, Arabic all six.
// UTF-8, keys sorted as the store sorts them.
inline const std::string kPluralFile =
    "\xEF\xBB\xBF\r\n"
    "[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=Deutsch\r\nLanguage_3=Русский\r\nLanguage_4=Polski\r\n"
    "Language_5=日本語\r\nLanguage_6=Arabic\r\n"
    "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n"
    "\r\n[Strings]\r\n"
    "TfrmMain.IDS_1=Hello~!@#Hallo~!@#Привет~!@#Cześć~!@#こんにちは~!@#مرحبا~!@#\r\n"
    "TfrmMain.IDS_7[few]=~!@#~!@#%d файла~!@#%d pliki~!@#~!@#%d ملفات~!@#\r\n"
    "TfrmMain.IDS_7[many]=~!@#~!@#%d файлов~!@#%d plików~!@#~!@#%d ملفًا~!@#\r\n"
    "TfrmMain.IDS_7[one]=%d file~!@#%d Datei~!@#%d файл~!@#%d plik~!@#~!@#ملف واحد~!@#\r\n"
    "TfrmMain.IDS_7[other]=%d files~!@#%d Dateien~!@#~!@#~!@#%d 個のファイル~!@#%d ملف~!@#\r\n"
    "TfrmMain.IDS_7[two]=~!@#~!@#~!@#~!@#~!@#ملفان~!@#\r\n"
    "TfrmMain.IDS_7[zero]=~!@#~!@#~!@#~!@#~!@#لا ملفات~!@#\r\n"
    "\r\n";

class TranslatorsTest : public testing::Test {
protected:
  String Write(const std::string& name, const std::string& bytes) {
    WriteFile(Dir.Path(name), bytes);
    return Dir.FileName(name);
  }
  std::unique_ptr<TLanguageFile> Open(const std::string& name, const std::string& bytes) {
    return TLanguageFile::Open(Write(name, bytes));
  }

  TempDir Dir;
};

// One language file exported as PO catalogues and taken back from them, the
// catalogues read under one name.
class PoRoundTripTest : public TranslatorsTest {
protected:
  PoRoundTripTest(std::string fileBytes, String poName) : FFileBytes(std::move(fileBytes)), FPoName(std::move(poName)) {}
  void SetUp() override { File = Open("app.qkl", FFileBytes); }

  TPoCatalog Export(int language, bool asTemplate = false) {
    TPoExportOptions options;
    options.Language = language;
    options.Template = asTemplate;
    return ExportPoCatalog(*File, options);
  }
  TPoImportReport Import(const TPoCatalog& catalog, int language, bool acceptStale = false) {
    TPoImportOptions options;
    options.Language = language;
    options.AcceptStale = acceptStale;
    return ImportPoCatalog(*File, catalog, FPoName, options);
  }
  // The file as saved now.
  std::string Saved() {
    File->Save(Dir.FileName("saved.qkl"));
    return ReadFile(Dir.Path("saved.qkl"));
  }

  std::unique_ptr<TLanguageFile> File;

private:
  std::string FFileBytes;
  String FPoName;
};

}  // namespace qk::test
