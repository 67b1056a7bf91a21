// The suite's rules on Qt windows: default texts, test mode, exclusions,
// fonts, locales, extended translations, messages by string ID and the
// language file a collected window gives.
#include "bridge_fixture.h"

#include "platform/core/utf.h"
#include "runtime/extended.h"
#include "runtime/testmode.h"
#include "widgetset/qt/qtconvert.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

namespace qk::test {
namespace {

// Looks the label up at each call, so it serves the fixture's window and the ones a test makes
// later alike.
QString LabelText(QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("label"))->text(); }
QString ButtonText(QWidget& window) { return window.findChild<QPushButton*>(QStringLiteral("button"))->text(); }

class RulesTest : public BridgeTest {
protected:
  // Names the languages before the window exists and asks for the container once the window is
  // shown. A failed ASSERT here keeps the test body from running, so the tests can use FLang
  // without a check.
  void SetUp() override {
    BridgeTest::SetUp();
    UseThreeLanguages();
    FWindow = MakeSampleWindow();
    FWindow->show();
    FLang = FTranslator->ContainerOf(FWindow.get());
    ASSERT_NE(FLang, nullptr);
  }

  // TearDown drops the translator before the fixture's members are destroyed, so this window
  // outlives it unless the test resets the window first.
  std::unique_ptr<QMainWindow> FWindow;
  // Got from the translator and not owned here.
  TqkCustomLang* FLang = nullptr;
};

// Going through Russian first is what tells the two modes apart. The label then shows "Имя:", and
// the switch to German, where it has no text, either leaves that standing (ttNoChange) or writes
// "Name:" (ttGetDefault). Straight from English both would show "Name:".
TEST_F(RulesTest, AnUntranslatedTextKeepsWhatIsShownOrTakesLanguageOne) {
  Translate(*FLang, stCaptions, u"label", 3, u"Имя:");
  for (TTranslateType type : {ttNoChange, ttGetDefault}) {
    SCOPED_TRACE(type == ttNoChange ? "ttNoChange" : "ttGetDefault");
    FLang->SetTranslateType(type);
    FTranslator->SetActiveLanguage(3);
    FTranslator->SetActiveLanguage(2);  // no German text
    EXPECT_EQ(LabelText(*FWindow), type == ttNoChange ? QStringLiteral("Имя:") : QStringLiteral("Name:"));
    // Back to English, so the second mode starts from the same texts as the first.
    FTranslator->SetActiveLanguage(1);
  }
}

// The label has no German text, so it shows the English one with its case flipped, "Name:" as
// "nAME:". The button has one and shows it unchanged, which proves that test mode touches the gaps
// alone.
TEST_F(RulesTest, TestModeShowsLanguageOneTransformedWhereATextIsMissing) {
  Translate(*FLang, stCaptions, u"button", 2, u"Ö&ffnen");
  TTestModeInfo& testMode = *FTranslator->Dispatcher().TestModeInfo();
  testMode.SetActive(true);
  testMode.SetKind(tmkFlipCase);
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(LabelText(*FWindow), QStringLiteral("nAME:"));
  EXPECT_EQ(ButtonText(*FWindow), QStringLiteral("Ö&ffnen"));
  testMode.SetActive(false);
}

TEST_F(RulesTest, ExcludedComponentsAndPropertiesAreLeftAlone) {
  Translate(*FLang, stCaptions, u"label", 2, u"Name (de):");
  Translate(*FLang, stCaptions, u"button", 2, u"Ö&ffnen");
  // The label has a German text by now, so only the exclusion can keep it in English; the button
  // shows that the switch itself took place.
  FLang->DoNotTranslate()->Add(u"label");
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(LabelText(*FWindow), QStringLiteral("Name:"));
  EXPECT_EQ(ButtonText(*FWindow), QStringLiteral("Ö&ffnen"));

  // Excluding a property after collecting prunes its entries.
  TStringList excluded;
  // Works on a copy of the current list, because SetExcludedProperties is given the whole list:
  // passing the new name alone would leave out the ones already there.
  excluded.Assign(FLang->ExcludedProperties());
  excluded.Add(u"placeholderText");
  FLang->SetExcludedProperties(&excluded);
  EXPECT_FALSE(EntryValue(*FLang, stOtherStrings, u"edit.placeholderText", 1));
  // The status tip sits in the same list of entries and must survive, so the pruning goes by
  // property and does not empty the list.
  EXPECT_TRUE(EntryValue(*FLang, stOtherStrings, u"label.statusTip", 1));
}

// WA_SetFont tells whether a widget was given a font of its own. It must stay unset on "label", or
// that widget would stop taking over its parent's font.
TEST_F(RulesTest, AFontSwitchesWithItsLanguageAndAParentsFontStays) {
  Translate(*FLang, stFonts, u"fontLabel", 3, u"DejaVu Serif");
  FTranslator->SetActiveLanguage(3);
  auto* fontLabel = FWindow->findChild<QLabel*>(QStringLiteral("fontLabel"));
  // family() gives the family asked for, not the one the system found, so the check does not
  // depend on the installed fonts.
  EXPECT_EQ(fontLabel->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_FALSE(FWindow->findChild<QLabel*>(QStringLiteral("label"))->testAttribute(Qt::WA_SetFont));
  FTranslator->SetActiveLanguage(1);
  EXPECT_EQ(fontLabel->font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(RulesTest, TheLanguagesLocaleBecomesQtsDefaultAndTheWindowsLocale) {
  // A default-made QLocale is a copy of the program's default at that moment, so this keeps the
  // locale from before the first switch for the comparison below.
  const QLocale before;
  auto* number = FWindow->findChild<QDoubleSpinBox*>(QStringLiteral("number"));
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(QLocale().language(), QLocale::German);
  EXPECT_EQ(number->locale().language(), QLocale::German);
  EXPECT_EQ(number->text(), QStringLiteral("1,50"));
  // Qt's own texts come with Qt's translations.
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  // The box is made after the switch, so its button gets its standard text while German is active.
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  FTranslator->SetActiveLanguage(3);
  EXPECT_EQ(number->locale().language(), QLocale::Russian);
  // A language that names no locale gives the program's back.
  FTranslator->SetLangNames({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Language 3")});
  // Language 3 is still active from its time as Russian, so the test leaves it and comes back,
  // which makes the new name take effect through a real switch.
  FTranslator->SetActiveLanguage(1);
  FTranslator->SetActiveLanguage(3);
  EXPECT_EQ(QLocale(), before);
  FTranslator->SetActiveLanguage(1);
}

// Counts the locale changes an object is told of.
class TLocaleChanges : public QObject {
public:
  int Count = 0;
  // Returning false lets the event go on to the object. Swallowing it would keep the spin box from
  // writing its number in the new locale.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) ++Count;
    return false;
  }
};

// Qt hands the window's locale down to its widgets, each told once; a switch
// between two languages of one locale tells none of them.
TEST_F(RulesTest, AWidgetIsToldOfANewLocaleOnceAndOfTheSameLocaleNever) {
  // Languages 2 and 3 name the same locale in two ways, "Deutsch" and "German", so a switch
  // between them changes the language but not the locale.
  FTranslator->SetLangNames({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("German")});
  auto* number = FWindow->findChild<QDoubleSpinBox*>(QStringLiteral("number"));
  TLocaleChanges window;
  TLocaleChanges widget;
  FWindow->installEventFilter(&window);
  number->installEventFilter(&widget);
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(window.Count, 1);
  EXPECT_EQ(widget.Count, 1);
  EXPECT_EQ(number->text(), QStringLiteral("1,50"));
  FTranslator->SetActiveLanguage(3);  // "German": the same locale
  // The counts run on from the first switch, so an unchanged 1 means no further event came.
  EXPECT_EQ(window.Count, 1);
  EXPECT_EQ(widget.Count, 1);
  EXPECT_EQ(number->locale().language(), QLocale::German);
  // Leaving German is a change again: the widget's count goes from 1 to 2, and the number is back
  // to "1.50".
  FTranslator->SetActiveLanguage(1);
  EXPECT_EQ(widget.Count, 2);
  EXPECT_EQ(number->text(), QStringLiteral("1.50"));
  FWindow->removeEventFilter(&window);
  number->removeEventFilter(&widget);
}

// An identifier starts with an object's name, the window's or a widget's, and ends with the
// property. The values hold one field for each language, each closed by the delimiter. The
// direction has no German value and the maximum no Russian one, so each is checked only in
// languages that give it a value.
TEST_F(RulesTest, AnExtendedTranslationReachesAnyPlainProperty) {
  TqkExtendedItem* item = FLang->ExtendedTranslations()->Add();
  item->SetIdentifier(u"SampleWindow.layoutDirection");
  const Char d = FLang->LangDelimChar();
  // The first piece has to be a String: adding the delimiter to a bare literal would move a
  // pointer, not join texts.
  item->SetValues(String(u"LeftToRight") + d + u"" + d + u"RightToLeft" + d);
  TqkExtendedItem* maximum = FLang->ExtendedTranslations()->Add();
  maximum->SetIdentifier(u"spin.maximum");
  maximum->SetValues(String(u"99") + d + u"50" + d + u"" + d);
  FTranslator->SetActiveLanguage(3);
  EXPECT_EQ(FWindow->layoutDirection(), Qt::RightToLeft);
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(FWindow->findChild<QSpinBox*>(QStringLiteral("spin"))->maximum(), 50);
  FTranslator->SetActiveLanguage(1);
  EXPECT_EQ(FWindow->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(FWindow->findChild<QSpinBox*>(QStringLiteral("spin"))->maximum(), 99);
}

// The texts are given in language order, with the Russian one empty. GetText reports that gap as
// an empty string, while GetTextOrDefault falls back to language 1. The lower-case ID shows that
// case does not matter in the lookup.
TEST_F(RulesTest, MessagesComeFromTheApplicationTextsByStringID) {
  FTranslator->ApplicationTexts().AddString(u"IDS_SAVED", {u"Saved.", u"Gespeichert.", u""});
  EXPECT_EQ(FTranslator->GetText(QStringLiteral("IDS_SAVED")), QStringLiteral("Saved."));
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(FTranslator->GetText(QStringLiteral("ids_saved")), QStringLiteral("Gespeichert."));
  FTranslator->SetActiveLanguage(3);
  EXPECT_EQ(FTranslator->GetText(QStringLiteral("IDS_SAVED")), QString());
  EXPECT_EQ(FTranslator->GetTextOrDefault(QStringLiteral("IDS_SAVED")), QStringLiteral("Saved."));
}

TEST_F(RulesTest, ACollectedWindowSavedAndLoadedIntoAFreshProgramShowsTheSameTexts) {
  Translate(*FLang, stCaptions, u"label", 2, u"Name (de):");
  Translate(*FLang, stCollections, u"tree.Items[1].Text1", 2, u"klein");
  // A combo box's items share one entry, separated by commas, so item 1 comes back as "Groß".
  Translate(*FLang, stMultiLines, u"combo.Items", 2, u"Klein,Groß");
  FTranslator->ApplicationTexts().AddString(u"IDS_SAVED", {u"Saved.", u"Gespeichert.", u""});
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("texts.qkl"));
  const QString binaryFile = dir.filePath(QStringLiteral("texts.qkb"));
  FTranslator->SaveAllToFile(file);
  FTranslator->SaveAllToBinaryFile(binaryFile);
  // Taken now, as the translator that knows the names is gone before they are compared.
  const QStringList names = FTranslator->LangNames();
  // One translator to a program: the first goes with its window.
  FWindow.reset();
  // FLang must not be used from here on. The reset in TearDown then finds an empty pointer and
  // does nothing.
  FTranslator.reset();
  for (const QString& name : {file, binaryFile}) {
    SCOPED_TRACE(name.toStdString());
    // Made anew in each pass and gone at its end, so the binary file is not read into texts left
    // over from the first one. The window is declared later and so goes before it.
    TqkQtTranslator fresh;
    fresh.LoadAllFromFile(name);
    EXPECT_EQ(fresh.LangNames(), names);
    // The language is chosen before the window exists, so the German texts below come from opening
    // the window and not from a switch.
    fresh.SetLanguage(QStringLiteral("Deutsch"));
    auto window = MakeSampleWindow();
    window->show();
    EXPECT_EQ(LabelText(*window), QStringLiteral("Name (de):"));
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("tree"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("klein"));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("combo"))->itemText(1), QStringLiteral("Groß"));
    EXPECT_EQ(fresh.GetText(QStringLiteral("IDS_SAVED")), QStringLiteral("Gespeichert."));
    fresh.SetActiveLanguage(1);
    EXPECT_EQ(LabelText(*window), QStringLiteral("Name:"));
  }
  // The file keeps the brackets of collection keys as the format writes them.
  QFile text(file);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString content = QString::fromUtf8(text.readAll());
  // The key tree.Items[1].Text1 is stored with the window's name in front, "-" for "[" and "+" for
  // "]". Each language's text is followed by the delimiter, here after "small" and "klein"; the
  // search stops there and leaves the third language unchecked.
  EXPECT_TRUE(content.contains(QStringLiteral("SampleWindow.tree.Items-1+.Text1=small~!@#klein~!@#")));
}

}  // namespace
}  // namespace qk::test
