// Qt windows switched by the suite's engine: every text the bridge reaches
// goes to the other language and comes back, windows that open later come
// up in the active language, and the suite's switching rules hold.
#include "bridge_fixture.h"

#include "platform/core/utf.h"
#include "runtime/testmode.h"
#include "widgetset/qt/qtconvert.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QKeySequence>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace qk::test {
namespace {

// Uses EXPECT because an ASSERT can't be used in a function that returns a value; the message
// names the widget that was not found.
template <class TWidget = QWidget>
TWidget* Find(QWidget& window, const char* name) {
  auto* found = window.findChild<TWidget*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Gives a list of items the form its entry has, as in "Small,Large". It adds no quotes, which is
// enough for the one-word items of the sample window.
QString Joined(const QStringList& items) { return items.join(u','); }

QStringList ComboItems(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList ListItems(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// One text of the sample window: its entry, what it shows and what it shows in German.
struct TTextCase {
  // Together with Key this picks the entry: "label" has one under stCaptions for its text and
  // another under stHints for its tool tip.
  TStringsType List;
  const char16_t* Key;
  // Reads the text from the live widget of the window passed in, so a case holds for any window
  // MakeSampleWindow makes.
  std::function<QString(QMainWindow&)> Shown;
  const char16_t* English;
  const char16_t* German;
};

// The same cases say what must be collected, what is written as German and what the window must
// show afterwards, so a new text needs one row here and a widget in MakeSampleWindow that shows
// it. The two texts of a row must differ, or a switch that missed the widget would go unseen.
std::vector<TTextCase> TextCases() {
  // A caption, hint or font goes by the object's name alone, and other strings add the property,
  // as in label.statusTip. Parts of a widget add a collection and an index. For header, tab and
  // toolbox texts the index is the section or page; for tree and table cells it is the row, with
  // the column after the property unless it is 0: "Folder" is tree.Items[0].Text and "small" is
  // tree.Items[1].Text1.
  return {
      {stCaptions, u"SampleWindow", [](QMainWindow& w) { return w.windowTitle(); }, u"Sample", u"Beispiel"},
      {stCaptions, u"label", [](QMainWindow& w) { return Find<QLabel>(w, "label")->text(); }, u"Name:", u"Name (de):"},
      {stHints, u"label", [](QMainWindow& w) { return Find(w, "label")->toolTip(); }, u"The name", u"Der Name"},
      {stOtherStrings, u"label.statusTip", [](QMainWindow& w) { return Find(w, "label")->statusTip(); },
       u"Type a name", u"Namen eingeben"},
      {stOtherStrings, u"label.whatsThis", [](QMainWindow& w) { return Find(w, "label")->whatsThis(); },
       u"What a name is", u"Was ein Name ist"},
      {stOtherStrings, u"label.accessibleName", [](QMainWindow& w) { return Find(w, "label")->accessibleName(); },
       u"Name label", u"Namensfeld"},
      {stCaptions, u"button", [](QMainWindow& w) { return Find<QPushButton>(w, "button")->text(); }, u"&Open",
       u"Ö&ffnen"},
      {stCaptions, u"check", [](QMainWindow& w) { return Find<QAbstractButton>(w, "check")->text(); }, u"Remember",
       u"Merken"},
      {stOtherStrings, u"commandLink.description",
       [](QMainWindow& w) { return Find<QCommandLinkButton>(w, "commandLink")->description(); }, u"Go on",
       u"Weiter geht's"},
      {stCaptions, u"group", [](QMainWindow& w) { return Find<QGroupBox>(w, "group")->title(); }, u"Options",
       u"Optionen"},
      {stOtherStrings, u"edit.placeholderText",
       [](QMainWindow& w) { return Find<QLineEdit>(w, "edit")->placeholderText(); }, u"Your name", u"Ihr Name"},
      {stOtherStrings, u"spin.prefix", [](QMainWindow& w) { return Find<QSpinBox>(w, "spin")->prefix(); },
       u"about ", u"etwa "},
      {stOtherStrings, u"spin.suffix", [](QMainWindow& w) { return Find<QSpinBox>(w, "spin")->suffix(); },
       u" items", u" Stück"},
      {stOtherStrings, u"spin.specialValueText",
       [](QMainWindow& w) { return Find<QSpinBox>(w, "spin")->specialValueText(); }, u"none", u"keine"},
      {stOtherStrings, u"combo.placeholderText",
       [](QMainWindow& w) { return Find<QComboBox>(w, "combo")->placeholderText(); }, u"Pick a size",
       u"Größe wählen"},
      {stMultiLines, u"combo.Items", [](QMainWindow& w) { return Joined(ComboItems(Find<QComboBox>(w, "combo"))); },
       u"Small,Large", u"Klein,Groß"},
      {stMultiLines, u"list.Items", [](QMainWindow& w) { return Joined(ListItems(Find<QListWidget>(w, "list"))); },
       u"Red,Green", u"Rot,Grün"},
      {stCollections, u"tree.Header[0].Text",
       [](QMainWindow& w) { return Find<QTreeWidget>(w, "tree")->headerItem()->text(0); }, u"File", u"Datei"},
      {stCollections, u"tree.Header[1].ToolTip",
       [](QMainWindow& w) { return Find<QTreeWidget>(w, "tree")->headerItem()->toolTip(1); }, u"In bytes",
       u"In Bytes"},
      {stCollections, u"tree.Items[0].Text",
       [](QMainWindow& w) { return Find<QTreeWidget>(w, "tree")->topLevelItem(0)->text(0); }, u"Folder", u"Ordner"},
      {stCollections, u"tree.Items[1].Text1",
       [](QMainWindow& w) { return Find<QTreeWidget>(w, "tree")->topLevelItem(0)->child(0)->text(1); }, u"small",
       u"klein"},
      {stCollections, u"table.HorizontalHeader[1].Text",
       [](QMainWindow& w) { return Find<QTableWidget>(w, "table")->horizontalHeaderItem(1)->text(); }, u"Value",
       u"Wert"},
      {stCollections, u"table.VerticalHeader[0].Text",
       [](QMainWindow& w) { return Find<QTableWidget>(w, "table")->verticalHeaderItem(0)->text(); }, u"First",
       u"Erste"},
      {stCollections, u"table.Items[1].Text1",
       [](QMainWindow& w) { return Find<QTableWidget>(w, "table")->item(1, 1)->text(); }, u"Empty", u"Leer"},
      {stCollections, u"tabs.Tabs[1].Text", [](QMainWindow& w) { return Find<QTabWidget>(w, "tabs")->tabText(1); },
       u"More", u"Mehr"},
      {stCollections, u"tabs.Tabs[0].ToolTip",
       [](QMainWindow& w) { return Find<QTabWidget>(w, "tabs")->tabToolTip(0); }, u"The usual settings",
       u"Das Übliche"},
      {stCollections, u"toolbox.Pages[1].Text",
       [](QMainWindow& w) { return Find<QToolBox>(w, "toolbox")->itemText(1); }, u"Last steps", u"Letzte Schritte"},
      {stOtherStrings, u"progress.format", [](QMainWindow& w) { return Find<QProgressBar>(w, "progress")->format(); },
       u"%p% done", u"%p% fertig"},
      {stCaptions, u"menuFile", [](QMainWindow& w) { return Find<QMenu>(w, "menuFile")->title(); }, u"&File",
       u"&Datei"},
      {stCaptions, u"actionOpen", [](QMainWindow& w) { return Find<QAction>(w, "actionOpen")->text(); },
       u"&Open...", u"Ö&ffnen..."},
      {stHints, u"actionOpen", [](QMainWindow& w) { return Find<QAction>(w, "actionOpen")->toolTip(); },
       u"Open a file", u"Eine Datei öffnen"},
      {stOtherStrings, u"actionOpen.statusTip",
       [](QMainWindow& w) { return Find<QAction>(w, "actionOpen")->statusTip(); }, u"Opens a file",
       u"Öffnet eine Datei"},
      {stOtherStrings, u"actionOpen.shortcut",
       [](QMainWindow& w) { return Find<QAction>(w, "actionOpen")->shortcut().toString(); }, u"Ctrl+O",
       u"Ctrl+Shift+O"},
      {stCaptions, u"toolBar", [](QMainWindow& w) { return Find(w, "toolBar")->windowTitle(); }, u"Main tools",
       u"Werkzeuge"},
      {stCaptions, u"dock", [](QMainWindow& w) { return Find<QDockWidget>(w, "dock")->windowTitle(); }, u"Details",
       u"Einzelheiten"},
      {stFonts, u"fontLabel", [](QMainWindow& w) { return Find(w, "fontLabel")->font().family(); }, u"DejaVu Sans",
       u"DejaVu Serif"},
  };
}

// Needs the window's entries to be collected already, since Translate fails on a key that has
// none.
void TranslateToGerman(TqkCustomLang& lang) {
  for (const TTextCase& c : TextCases()) BridgeTest::Translate(lang, c.List, c.Key, 2, c.German);
}

// Goes through all cases even when some fail, and names the key of each failure, so one run shows
// every widget that kept the wrong text.
void ExpectShows(QMainWindow& window, bool german) {
  for (const TTextCase& c : TextCases())
    EXPECT_EQ(qt::FromQString(c.Shown(window)), german ? c.German : c.English) << StringToUtf8(c.Key);
}

// Checks the whole round: the English texts become language 1, German is written beside them, and
// the window is switched there and back. The way back proves that the collected English is what
// gets restored.
TEST_F(BridgeTest, EveryTextIsCollectedAsLanguageOneAndSwitchesBothWays) {
  UseThreeLanguages();
  auto window = MakeSampleWindow();
  window->show();
  TqkCustomLang* lang = FTranslator->ContainerOf(window.get());
  ASSERT_NE(lang, nullptr);
  // The window and its object name must lead to the same container, not to two with equal texts.
  EXPECT_EQ(lang, FTranslator->Container(QStringLiteral("SampleWindow")));
  // A missing entry is compared as "(none)", so it fails like a wrong text and the loop goes on to
  // the next case.
  for (const TTextCase& c : TextCases())
    EXPECT_EQ(EntryValue(*lang, c.List, c.Key, 1).value_or(u"(none)"), c.English) << StringToUtf8(c.Key);
  TranslateToGerman(*lang);

  // The shortcut has no entry of its own, so it can only be right if setting the text made Qt
  // derive it again: Alt+F from "Ö&ffnen", Alt+O from "&Open".
  const auto mnemonicFollows = [&](const char* text) {
    EXPECT_EQ(Find<QPushButton>(*window, "button")->shortcut(), QKeySequence::mnemonic(QString::fromUtf8(text)));
  };
  // Switches by name here and by number on the way back, so both ways are covered.
  FTranslator->SetLanguage(QStringLiteral("Deutsch"));
  ExpectShows(*window, true);
  mnemonicFollows("Ö&ffnen");
  FTranslator->SetActiveLanguage(1);
  ExpectShows(*window, false);
  mnemonicFollows("&Open");
}

// Names no languages, as collecting fills language 1 without them. Most of the checks guard
// against entries for values Qt derives from others: translating such a value as well would set it
// apart from the text it follows.
TEST_F(BridgeTest, TextsThatAreNoTextsOfTheFormAreNotCollected) {
  auto window = MakeSampleWindow();
  window->show();
  const TqkCustomLang& lang = *FTranslator->ContainerOf(window.get());
  // The action's icon text, the button's tool tip and its mnemonic shortcut
  // follow their texts; what a user types is no text of the form; unnamed
  // objects have no key; a widget showing its parent's font has no font entry.
  EXPECT_FALSE(EntryValue(lang, stOtherStrings, u"actionOpen.iconText", 1));
  EXPECT_FALSE(EntryValue(lang, stOtherStrings, u"button.shortcut", 1));
  EXPECT_FALSE(EntryValue(lang, stHints, u"actionQuit", 1));
  // This widget does have a name but shows no text, so it gives no caption entry.
  EXPECT_FALSE(EntryValue(lang, stCaptions, u"central", 1));
  EXPECT_FALSE(EntryValue(lang, stFonts, u"label", 1));
  EXPECT_FALSE(EntryValue(lang, stCharSets, u"label", 1));
  // The font label is the counterpart: a font of its own brings a character set entry along, which
  // "label" lacks.
  EXPECT_EQ(EntryValue(lang, stCharSets, u"fontLabel", 1), u"DEFAULT_CHARSET");
  EXPECT_FALSE(EntryValue(lang, stOtherStrings, u"edit.text", 1));
}

// Counts the events the whole program delivers, those the change posted
// (a repaint, a new layout) included.
class TEventCount : public QObject {
public:
  // A filter on the application object sees the events of all objects before they get them, so a
  // test using this must let everything else settle first.
  TEventCount() { qApp->installEventFilter(this); }
  // Delivers the waiting events before it reads the count, since a repaint is posted and not sent
  // at once. Reading also sets the count back to zero, so each call covers only the time since the
  // last one.
  int AfterPosted() {
    QCoreApplication::processEvents();
    return std::exchange(FEvents, 0);
  }

protected:
  bool eventFilter(QObject*, QEvent*) override {
    // Counts without looking at the kind or the receiver, and returns false so that the program
    // runs on as usual.
    ++FEvents;
    return false;
  }

private:
  int FEvents = 0;
};

struct TSetterCase {
  const char* Name;
  // The object is made as a child of the window, which deletes it at the end of the pass.
  std::function<QObject*(QWidget& window)> Make;
  std::function<void(QObject* object, const QString& text)> Set;
};

// Runs without the fixture and so without a translator: the events counted are those of Qt's own
// setters. If a Qt version stopped comparing in one of them, switching to a text already shown
// would cost a needless update, and this test would tell.
TEST(QtTextSetters, ThoseASwitchWritesUnreadLeaveTheTextTheyHoldAlone) {
  // The bridge's texts whose setters it trusts to compare: another text
  // tells the object, the same one again tells nobody.
  const TSetterCase cases[] = {
      {"QLabel::setText", [](QWidget& w) { return new QLabel(&w); },
       [](QObject* o, const QString& t) { static_cast<QLabel*>(o)->setText(t); }},
      {"QAbstractButton::setText", [](QWidget& w) { return new QPushButton(&w); },
       [](QObject* o, const QString& t) { static_cast<QAbstractButton*>(o)->setText(t); }},
      {"QGroupBox::setTitle", [](QWidget& w) { return new QGroupBox(&w); },
       [](QObject* o, const QString& t) { static_cast<QGroupBox*>(o)->setTitle(t); }},
      {"QMenu::setTitle", [](QWidget& w) { return new QMenu(&w); },
       [](QObject* o, const QString& t) { static_cast<QMenu*>(o)->setTitle(t); }},
      {"QAction::setText", [](QWidget& w) { return new QAction(&w); },
       [](QObject* o, const QString& t) { static_cast<QAction*>(o)->setText(t); }},
      {"QWidget::setWindowTitle", [](QWidget& w) { return new QWidget(&w, Qt::Window); },
       [](QObject* o, const QString& t) { static_cast<QWidget*>(o)->setWindowTitle(t); }},
  };
  for (const TSetterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QWidget window;
    window.resize(200, 100);
    // The window has to be visible, as a hidden widget would not be repainted and a change could
    // pass with fewer events.
    window.show();
    QObject* object = c.Make(window);
    // A child made after its parent was shown stays hidden until it is shown itself. An action is
    // no widget, so the cast gives null and the step is skipped.
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->show();
    c.Set(object, QStringLiteral("Text number 1"));
    TEventCount events;
    // Clears away the events left from showing the window and setting the first text; the count it
    // returns is of no use.
    events.AfterPosted();
    // A real change has to be counted first. Without it, the zero below could also mean that the
    // counter sees nothing.
    c.Set(object, QStringLiteral("Text Nummer 1"));
    EXPECT_GT(events.AfterPosted(), 0);
    c.Set(object, QStringLiteral("Text Nummer 1"));
    // Even one event fails the case, so the setter has to return early and not just skip the
    // repaint.
    EXPECT_EQ(events.AfterPosted(), 0);
  }
}

}  // namespace
}  // namespace qk::test
