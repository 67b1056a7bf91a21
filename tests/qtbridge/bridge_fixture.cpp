/*
 * Builds the window the bridge tests run on and gives them the means to write and read the entries
 * collected from it. MakeSampleWindow gives its widgets object names and texts, and the tests use
 * the same names twice, to find a widget and as the start of its entries' keys, so a renamed
 * widget means changed keys too. Translate fills in one language of an entry that must already
 * exist, and EntryValue reads one back from the same list lines. SetUp makes a new translator for
 * each test and TearDown drops it, so no texts or languages pass from one test to the next through
 * it.
 */
#include "bridge_fixture.h"

#include "platform/core/utf.h"
#include "runtime/entrylines.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qk::test {

namespace {

// Gives the pointer back with its own type, so a widget can be made, named and kept in one
// expression.
template <class TWidget>
TWidget* Named(TWidget* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

}  // namespace

// The caller owns the window, and the window owns the rest through Qt's parent chain, so deleting
// it is all the cleanup needed.
std::unique_ptr<QMainWindow> MakeSampleWindow(const QString& objectName) {
  auto window = std::make_unique<QMainWindow>();
  window->setObjectName(objectName);
  window->setWindowTitle(QStringLiteral("Sample"));
  auto* central = Named(new QWidget(window.get()), "central");
  window->setCentralWidget(central);
  auto* layout = Named(new QVBoxLayout(central), "layout");

  auto* label = Named(new QLabel(QStringLiteral("Name:")), "label");
  label->setToolTip(QStringLiteral("The name"));
  label->setStatusTip(QStringLiteral("Type a name"));
  label->setWhatsThis(QStringLiteral("What a name is"));
  label->setAccessibleName(QStringLiteral("Name label"));
  auto* fontLabel = Named(new QLabel(QStringLiteral("Fonts")), "fontLabel");
  // Setting a font on the label itself is what sets it apart from "label", which keeps its
  // parent's font: the tests expect a font entry for this one and none for the other.
  QFont font = fontLabel->font();
  font.setFamilies({QStringLiteral("DejaVu Sans")});
  fontLabel->setFont(font);
  // The ampersand also gives the button its shortcut, Alt+O, which Qt derives again whenever the
  // text changes.
  auto* button = Named(new QPushButton(QStringLiteral("&Open")), "button");
  auto* check = Named(new QCheckBox(QStringLiteral("Remember")), "check");
  auto* commandLink = Named(new QCommandLinkButton(QStringLiteral("Next"), QStringLiteral("Go on")), "commandLink");
  auto* group = Named(new QGroupBox(QStringLiteral("Options")), "group");
  auto* edit = Named(new QLineEdit, "edit");
  edit->setPlaceholderText(QStringLiteral("Your name"));
  auto* spin = Named(new QSpinBox, "spin");
  spin->setPrefix(QStringLiteral("about "));
  spin->setSuffix(QStringLiteral(" items"));
  spin->setSpecialValueText(QStringLiteral("none"));
  auto* number = Named(new QDoubleSpinBox, "number");
  // With the box's default of two decimals this reads "1.50" in English and "1,50" in German,
  // which is how the locale tests see the switch.
  number->setValue(1.5);
  auto* combo = Named(new QComboBox, "combo");
  combo->addItems({QStringLiteral("Small"), QStringLiteral("Large")});
  combo->setPlaceholderText(QStringLiteral("Pick a size"));
  auto* list = Named(new QListWidget, "list");
  list->addItems({QStringLiteral("Red"), QStringLiteral("Green")});
  auto* tree = Named(new QTreeWidget, "tree");
  tree->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size")});
  tree->headerItem()->setToolTip(1, QStringLiteral("In bytes"));
  // Entry keys count tree rows parents first: "Folder" is Items[0] and its child "Letter" is
  // Items[1], so "small" in the second column has the key tree.Items[1].Text1.
  auto* folder = new QTreeWidgetItem(tree, {QStringLiteral("Folder"), QStringLiteral("-")});
  new QTreeWidgetItem(folder, {QStringLiteral("Letter"), QStringLiteral("small")});
  auto* table = Named(new QTableWidget(2, 2), "table");
  table->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
  table->setVerticalHeaderLabels({QStringLiteral("First"), QStringLiteral("Second")});
  // The only cell with an item; its key is table.Items[1].Text1.
  table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("Empty")));
  auto* tabs = Named(new QTabWidget, "tabs");
  tabs->addTab(Named(new QWidget, "generalPage"), QStringLiteral("General"));
  tabs->addTab(Named(new QWidget, "morePage"), QStringLiteral("More"));
  tabs->setTabToolTip(0, QStringLiteral("The usual settings"));
  auto* toolbox = Named(new QToolBox, "toolbox");
  toolbox->addItem(Named(new QWidget, "firstPage"), QStringLiteral("First steps"));
  toolbox->addItem(Named(new QWidget, "lastPage"), QStringLiteral("Last steps"));
  auto* progress = Named(new QProgressBar, "progress");
  // Qt puts the percentage in place of %p, so a translation has to keep that mark.
  progress->setFormat(QStringLiteral("%p% done"));
  // The widgets were made without a parent; adding them to the layout makes them children of
  // central, which gives them an owner and lets findChild reach them from the window.
  for (QWidget* widget : std::initializer_list<QWidget*>{label, fontLabel, button, check, commandLink, group, edit, spin,
                                                          number, combo, list, tree, table, tabs, toolbox, progress})
    layout->addWidget(widget);

  auto* open = Named(new QAction(QStringLiteral("&Open..."), window.get()), "actionOpen");
  open->setToolTip(QStringLiteral("Open a file"));
  open->setStatusTip(QStringLiteral("Opens a file"));
  open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
  // Has no tool tip of its own, so Qt derives one from the text; a test checks that this derived
  // tip gives no hint entry.
  auto* quit = Named(new QAction(QStringLiteral("&Quit"), window.get()), "actionQuit");
  auto* menu = Named(window->menuBar()->addMenu(QStringLiteral("&File")), "menuFile");
  menu->addAction(open);
  menu->addAction(quit);
  auto* toolBar = Named(window->addToolBar(QStringLiteral("Main tools")), "toolBar");
  toolBar->addAction(open);
  auto* dock = Named(new QDockWidget(QStringLiteral("Details"), window.get()), "dock");
  window->addDockWidget(Qt::RightDockWidgetArea, dock);
  return window;
}

void BridgeTest::SetUp() { FTranslator = std::make_unique<TqkQtTranslator>(); }

void BridgeTest::TearDown() { FTranslator.reset(); }

// The order sets the numbers the tests use: 1 is English, 2 German and 3 Russian.
void BridgeTest::UseThreeLanguages() {
  FTranslator->SetLangNames({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Русский")});
}

// The check on language 1 makes a mistyped key fail with its name. A failed ASSERT leaves only
// this function, so the calling test goes on.
void BridgeTest::Translate(TqkCustomLang& lang, TStringsType list, const String& key, int language, const String& text) {
  TStrings& lines = *lang.GetPropListByType(list);
  ASSERT_TRUE(EntryValue(lang, list, key, 1)) << "no entry " << StringToUtf8(key);
  lang.ReplaceStringValue(lines, text, key, language);
}

// An entry that exists but has no text in the language gives an empty string, not nullopt. The key
// must match exactly, and the first line that has it wins.
std::optional<String> BridgeTest::EntryValue(const TqkCustomLang& lang, TStringsType list, const String& key,
                                             int language) {
  const TStrings* lines = lang.GetPropListByType(list);
  const Char d = lang.LangDelimChar();
  // A null list ends the loop before its first pass, so a kind of text the container has no list
  // for counts as no entry.
  for (int i = 0; lines && i < lines->Count(); ++i) {
    const String line = lines->Strings(i);
    if (EntryKey(line, d) == key) return GetDelimitedField(line, d, language);
  }
  return std::nullopt;
}

}  // namespace qk::test
