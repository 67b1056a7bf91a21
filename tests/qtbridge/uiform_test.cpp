// A Designer form read by qklang's reader gives the entries the bridge
// collects from the window Qt's own loader makes of it, and holds every text
// Qt's loader asks a translator for.
#include "platform/core/utf.h"
#include "qtbridge/qkqttranslator.h"
#include "runtime/entrylines.h"
#include "runtime/qklnglnk.h"
#include "uiforms/uicomponents.h"
#include "widgetset/qt/qtconvert.h"

#include <QFile>
#include <QTranslator>
#include <QUiLoader>
#include <QWidget>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace qk::test {
namespace {

// The build defines the data directory as a string literal, which the compiler joins with the rest
// of the path.
const char* const EverythingUi = QK_TEST_DATA_DIR "/qtbridge/everything.ui";

// Opened as binary so that the reader gets the bytes unchanged. A file that can't be opened gives
// an empty string and no error.
std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Remembers every text of the form Qt's loader asks to translate (under the
// form's class; Qt's widgets ask for their own texts too), and translates none.
class TRecordingTranslator : public QTranslator {
public:
  std::set<QString> Texts;
  // A QTranslator that has loaded nothing calls itself empty; this one has no file but still wants
  // to be asked.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // The context keeps out what Qt's widgets ask for themselves, and empty texts are skipped
    // since they need no entry.
    if (context && std::string_view(context) == "MainWindow" && sourceText && *sourceText)
      const_cast<TRecordingTranslator*>(this)->Texts.insert(QString::fromUtf8(sourceText));
    // A null string means no translation, so the window is built with the form's own texts.
    return {};
  }
};

// The window has no parent, so the caller owns it. Loading can fail and give null, which the
// callers have to check.
std::unique_ptr<QWidget> LoadWithQt(const char* path) {
  QUiLoader loader;
  QFile file(QString::fromUtf8(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return std::unique_ptr<QWidget>(loader.load(&file));
}

// Sorting makes the comparison free of the order in which each side met the objects. Repeated
// lines stay, so an entry collected twice still shows as a difference.
std::vector<String> SortedLines(const TqkCustomLang& lang, TStringsType kind) {
  std::vector<String> lines;
  if (const TStrings* list = lang.GetPropListByType(kind))
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Takes one form along two ways, through Qt's loader into a live window and through qklang's
// reader into components, and compares the entries list by list.
TEST(UiForm, ExtractingAFormGivesTheEntriesOfItsWindowCollectedAtRunTime) {
  TqkQtTranslator translator;
  const std::unique_ptr<QWidget> window = LoadWithQt(EverythingUi);
  ASSERT_NE(window, nullptr);
  window->show();
  const TqkCustomLang* atRunTime = translator.ContainerOf(window.get());
  ASSERT_NE(atRunTime, nullptr);

  const uiforms::TUiForm form = uiforms::ReadUiForm(ReadBytes(EverythingUi));
  uiforms::TUiFormComponents components(form);
  // The components are built on the form and this container on their owner, so the order of
  // declaration matters: the later ones are destroyed first.
  TqkLangLinked fromFile(&components.Owner());
  fromFile.BuildList();

  EXPECT_EQ(components.Owner().ClassName(), atRunTime->Owner()->ClassName());
  std::size_t entries = 0;
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    SCOPED_TRACE(kind);
    const std::vector<String> expected = SortedLines(*atRunTime, TStringsType(kind));
    EXPECT_EQ(SortedLines(fromFile, TStringsType(kind)), expected);
    // The stStrings list is compared like the others but does not count towards the total.
    if (kind != stStrings) entries += expected.size();
  }
  // Two empty collections would be equal as well, so this makes sure that there was something to
  // compare.
  EXPECT_GT(entries, 40u);
  // A text marked for no translation is left out.
  const Char d = fromFile.LangDelimChar();
  for (const String& line : SortedLines(fromFile, stOtherStrings)) EXPECT_NE(EntryKey(line, d), u"nameEdit.text");
}

TEST(UiForm, EveryTextQtsLoaderTranslatesIsAnEntry) {
  TRecordingTranslator recorder;
  // Installed only while the form loads, so that nothing asked for later gets into the record.
  QCoreApplication::installTranslator(&recorder);
  const std::unique_ptr<QWidget> window = LoadWithQt(EverythingUi);
  QCoreApplication::removeTranslator(&recorder);
  // With nothing recorded the loop at the end would pass without checking a text.
  ASSERT_FALSE(recorder.Texts.empty());

  const uiforms::TUiForm form = uiforms::ReadUiForm(ReadBytes(EverythingUi));
  uiforms::TUiFormComponents components(form);
  TqkLangLinked fromFile(&components.Owner());
  fromFile.BuildList();
  std::set<QString> collected;
  const Char d = fromFile.LangDelimChar();
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    for (const String& line : SortedLines(fromFile, TStringsType(kind))) {
      const String text = GetDelimitedField(line, d, 1);
      // The loader asks for each item of a list by itself, while the entry holds them all in one
      // text, so "A,B" is split into "A" and "B" before comparing.
      if (kind == stMultiLines) {
        TStringList items;
        items.SetCommaText(text);
        for (int i = 0; i < items.Count(); ++i) collected.insert(qt::ToQString(items.Strings(i)));
      } else {
        collected.insert(qt::ToQString(text));
      }
    }
  // Checks one direction only: entries may hold more than the loader asks for, such as fonts.
  for (const QString& text : recorder.Texts) EXPECT_TRUE(collected.contains(text)) << text.toStdString();
}

}  // namespace
}  // namespace qk::test
