// Qt's own texts (the file dialog's column headers, an edit box's context
// menu) in the language of the locale installed for them, each install
// replacing the one before.
#include "qt_fixture.h"

#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qttranslations.h"

#include <QAction>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace qk::test {
namespace {

class QtTranslations : public QtTest {
protected:
  void TearDown() override {
    qt::InstallQtTranslations(u"");
    QtTest::TearDown();
  }
};

QString SizeHeader() { return QFileSystemModel().headerData(1, Qt::Horizontal).toString(); }

// The edit box's "Select All", without its shortcut.
QString SelectAllItem() {
  QLineEdit edit;
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  return menu->actions().last()->text().section(u'\t', 0, 0);
}

TEST_F(QtTranslations, EachTagReplacesTheTextsOfTheOneBefore) {
  struct TCase {
    const char16_t* Tag;
    bool Installed;
    const char* Size;
    const char* SelectAll;
  };
  // In this order: each step starts from the translations of the one before.
  const TCase cases[] = {
      {u"de", true, "Größe", "Alles auswählen"},
      {u"ru-RU", true, "Размер", "Выделить всё"},
      {u"en", false, "Size", "Select All"},
      {u"de-AT", true, "Größe", "Alles auswählen"},   // the language's file serves its regions
      {u"", false, "Size", "Select All"},
      {u"ru", true, "Размер", "Выделить всё"},
      {u"sw", false, "Size", "Select All"},          // a locale Qt has no translations for
      {u"ru", true, "Размер", "Выделить всё"},
      {u"no-such-tag", false, "Size", "Select All"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qt::ToQString(c.Tag).toStdString());
    EXPECT_EQ(qt::InstallQtTranslations(c.Tag), c.Installed);
    EXPECT_EQ(SizeHeader(), QString::fromUtf8(c.Size));
    EXPECT_EQ(SelectAllItem(), QString::fromUtf8(c.SelectAll));
  }
}

TEST_F(QtTranslations, TheSameLocaleTwiceKeepsOneTranslator) {
  ASSERT_TRUE(qt::InstallQtTranslations(u"de"));
  ASSERT_TRUE(qt::InstallQtTranslations(u"de-DE"));
  EXPECT_FALSE(qt::InstallQtTranslations(u"en"));
  EXPECT_EQ(SizeHeader(), "Size") << "a second translator of the same locale stayed installed";
}

}  // namespace
}  // namespace qk::test
