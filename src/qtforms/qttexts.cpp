/*
 * Answers questions about Qt's widget classes from one constant table, and derives from a kind of
 * text how it is published. A row holds what its class adds, and names its parent; inherited texts
 * are found by following those names upward, one lookup per step. The kind in each text then
 * decides whether it is a string, a list or a collection, and for collections which fields an item
 * has. Nothing here changes after start-up, so the order of calls does not matter.
 */
#include "qtforms/qttexts.h"

#include "platform/core/sysutils.h"

#include <algorithm>
#include <array>

namespace qk::qtforms {

namespace {

using enum TQtTextKind;

// The texts a translator sees in Qt Designer's property editor (and that a
// retranslateUi sets), under the containers' names where the suite has one:
// Caption for the main text, Hint for the tool tip, Font for the font.
constexpr TQtText ActionTexts[] = {
    {u"Caption", "text", Text},         {u"Hint", "toolTip", ActionText},
    {u"statusTip", "statusTip", Text},  {u"whatsThis", "whatsThis", Text},
    {u"iconText", "iconText", ActionText}, {u"shortcut", "shortcut", Shortcut},
};
// A class further down may publish one of these names again for another Qt property: QWidget's
// Caption is windowTitle, while QLabel's is text.
constexpr TQtText WidgetTexts[] = {
    {u"Caption", "windowTitle", Text},
    {u"Hint", "toolTip", Text},
    {u"statusTip", "statusTip", Text},
    {u"whatsThis", "whatsThis", Text},
    {u"accessibleName", "accessibleName", Text},
    {u"accessibleDescription", "accessibleDescription", Text},
    {u"Font", "font", Font},
};
constexpr TQtText CaptionIsText[] = {{u"Caption", "text", Text}};
// Stands at QAbstractButton, so push buttons, tool buttons, check boxes and radio buttons inherit
// both texts and have no list of their own.
constexpr TQtText ButtonTexts[] = {{u"Caption", "text", Text}, {u"shortcut", "shortcut", Shortcut}};
constexpr TQtText CaptionIsTitle[] = {{u"Caption", "title", Text}};
// The button's caption and shortcut come from QAbstractButton by way of QPushButton; this adds the
// second line of text.
constexpr TQtText CommandLinkTexts[] = {{u"description", "description", Text}};
constexpr TQtText PlaceholderTexts[] = {{u"placeholderText", "placeholderText", Text}};
constexpr TQtText SpinBoxBaseTexts[] = {{u"specialValueText", "specialValueText", Text}};
// Named by both QSpinBox and QDoubleSpinBox, as neither derives from the other. It can't move up
// to QAbstractSpinBox, where the date and time editors would inherit a prefix and suffix they
// don't have.
constexpr TQtText SpinBoxTexts[] = {{u"prefix", "prefix", Text}, {u"suffix", "suffix", Text}};
constexpr TQtText ComboBoxTexts[] = {{u"placeholderText", "placeholderText", Text}, {u"Items", "", ComboItems}};
// A font combo box lists the system's fonts: data, not texts of the form.
constexpr TQtText FontComboBoxTexts[] = {{u"Items", "", NoItems}};
constexpr TQtText ListWidgetTexts[] = {{u"Items", "", ListItems}};
constexpr TQtText TreeWidgetTexts[] = {{u"Header", "", TreeHeader}, {u"Items", "", TreeItems}};
constexpr TQtText TableWidgetTexts[] = {{u"HorizontalHeader", "", TableHorizontalHeader},
                                        {u"VerticalHeader", "", TableVerticalHeader},
                                        {u"Items", "", TableItems}};
constexpr TQtText TabWidgetTexts[] = {{u"Tabs", "", TabPages}};
constexpr TQtText ToolBoxTexts[] = {{u"Pages", "", ToolBoxPages}};
constexpr TQtText ProgressBarTexts[] = {{u"format", "format", Text}};
constexpr TQtText WizardPageTexts[] = {{u"title", "title", Text}, {u"subTitle", "subTitle", Text}};

// Parents before children; each class derives from the nearest Qt class the
// table knows, as its meta-object says.
constexpr TQtClass Classes[] = {
    {"QObject", "", {}},
    {"QAction", "QObject", ActionTexts},
    {"QWidgetAction", "QAction", {}},
    {"QWidget", "QObject", WidgetTexts},
    {"QFrame", "QWidget", {}},
    {"QLabel", "QFrame", CaptionIsText},
    {"QAbstractButton", "QWidget", ButtonTexts},
    {"QPushButton", "QAbstractButton", {}},
    {"QCommandLinkButton", "QPushButton", CommandLinkTexts},
    {"QToolButton", "QAbstractButton", {}},
    {"QCheckBox", "QAbstractButton", {}},
    {"QRadioButton", "QAbstractButton", {}},
    {"QGroupBox", "QWidget", CaptionIsTitle},
    {"QLineEdit", "QWidget", PlaceholderTexts},
    {"QAbstractScrollArea", "QFrame", {}},
    {"QTextEdit", "QAbstractScrollArea", PlaceholderTexts},
    {"QTextBrowser", "QTextEdit", {}},
    {"QPlainTextEdit", "QAbstractScrollArea", PlaceholderTexts},
    {"QScrollArea", "QAbstractScrollArea", {}},
    {"QMdiArea", "QAbstractScrollArea", {}},
    {"QAbstractItemView", "QAbstractScrollArea", {}},
    {"QListView", "QAbstractItemView", {}},
    {"QListWidget", "QListView", ListWidgetTexts},
    {"QTreeView", "QAbstractItemView", {}},
    {"QTreeWidget", "QTreeView", TreeWidgetTexts},
    {"QTableView", "QAbstractItemView", {}},
    {"QTableWidget", "QTableView", TableWidgetTexts},
    {"QColumnView", "QAbstractItemView", {}},
    {"QUndoView", "QListView", {}},
    {"QAbstractSpinBox", "QWidget", SpinBoxBaseTexts},
    {"QSpinBox", "QAbstractSpinBox", SpinBoxTexts},
    {"QDoubleSpinBox", "QAbstractSpinBox", SpinBoxTexts},
    {"QDateTimeEdit", "QAbstractSpinBox", {}},
    {"QDateEdit", "QDateTimeEdit", {}},
    {"QTimeEdit", "QDateTimeEdit", {}},
    {"QComboBox", "QWidget", ComboBoxTexts},
    {"QFontComboBox", "QComboBox", FontComboBoxTexts},
    {"QTabWidget", "QWidget", TabWidgetTexts},
    {"QToolBox", "QFrame", ToolBoxTexts},
    {"QStackedWidget", "QFrame", {}},
    {"QSplitter", "QFrame", {}},
    {"QLCDNumber", "QFrame", {}},
    {"QAbstractSlider", "QWidget", {}},
    {"QSlider", "QAbstractSlider", {}},
    {"QScrollBar", "QAbstractSlider", {}},
    {"QDial", "QAbstractSlider", {}},
    {"QProgressBar", "QWidget", ProgressBarTexts},
    {"QCalendarWidget", "QWidget", {}},
    {"QKeySequenceEdit", "QWidget", {}},
    {"QDialogButtonBox", "QWidget", {}},
    {"QMenu", "QWidget", CaptionIsTitle},
    {"QMenuBar", "QWidget", {}},
    {"QToolBar", "QWidget", {}},
    {"QStatusBar", "QWidget", {}},
    {"QDockWidget", "QWidget", {}},
    {"QMainWindow", "QWidget", {}},
    {"QDialog", "QWidget", {}},
    {"QWizard", "QDialog", {}},
    {"QWizardPage", "QWidget", WizardPageTexts},
};

}  // namespace

// Together with Font, the three groups tested here split the enumeration without overlap.
// PublishedType relies on that, so a new kind must join exactly one group.
bool IsStringKind(TQtTextKind kind) { return kind == Text || kind == ActionText || kind == Shortcut; }
bool IsListKind(TQtTextKind kind) { return kind == ComboItems || kind == ListItems || kind == NoItems; }
bool IsCollectionKind(TQtTextKind kind) {
  return kind == TreeHeader || kind == TreeItems || kind == TableHorizontalHeader || kind == TableVerticalHeader ||
         kind == TableItems || kind == TabPages || kind == ToolBoxPages;
}
// Header sections are left out although a header spans columns: each section is an item of its
// own, with one set of fields.
bool HasColumns(TQtTextKind kind) { return kind == TreeItems || kind == TableItems; }

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// and callers must not free it.
const TQtClass* FindQtClass(std::string_view name) {
  auto found = std::find_if(std::begin(Classes), std::end(Classes), [&](const TQtClass& c) { return c.Name == name; });
  return found == std::end(Classes) ? nullptr : &*found;
}

std::span<const TQtClass> QtClasses() { return Classes; }

bool PublishesTexts(const TQtClass& cls) {
  // Climbs until a class has texts of its own: QPushButton has none, QAbstractButton has, so the
  // answer is true. The walk ends without a find at QObject, whose parent is empty, or at a parent
  // name the table lacks.
  for (const TQtClass* c = &cls; c; c = c->Parent.empty() ? nullptr : FindQtClass(c->Parent))
    if (!c->Texts.empty()) return true;
  return false;
}

namespace {

// White space as Qt trims it.
bool IsSpace(Char c) {
  return c <= u' ' || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// Works in one pass, then trims: "&Save As..." gives "Save As", and "Fish && Chips" gives "Fish &
// Chips". A lone "&" at the very end is dropped.
String StrippedActionText(StringView text) {
  String stripped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 3) == u"...") {
      // Two steps here and one by the loop pass the three dots, so a run of four dots leaves one.
      i += 2;
    } else if (text[i] == u'&') {
      // "&&" stands for one "&".
      if (i + 1 < text.size()) stripped += text[++i];
    } else if (text[i] != u'\u2026') {
      stripped += text[i];
    }
  }
  // Trimming has to come last, since removing an ellipsis can bare a space: "Open ..." is "Open "
  // by now. In a text of nothing but spaces begin meets end, and the result is empty.
  std::size_t begin = 0, end = stripped.size();
  while (begin < end && IsSpace(stripped[begin])) ++begin;
  while (end > begin && IsSpace(stripped[end - 1])) --end;
  return stripped.substr(begin, end - begin);
}

// Lists all roles of one column before the next. A tree row with two columns gives Text, ToolTip,
// StatusTip, WhatsThis, Text1, ToolTip1, StatusTip1, WhatsThis1.
std::vector<TQtItemField> ItemFields(TQtTextKind kind, int columns) {
  using enum TQtItemRole;
  // Inside this function Text means the item role, as the inner using enum hides the text kind of
  // the same name.
  struct TRoleName {
    TQtItemRole Role;
    const char16_t* Name;
  };
  // Serves the cells of trees and tables as well as header sections.
  static constexpr TRoleName Sections[] = {{Text, u"Text"}, {ToolTip, u"ToolTip"}, {StatusTip, u"StatusTip"},
                                           {WhatsThis, u"WhatsThis"}};
  static constexpr TRoleName Tabs[] = {{Text, u"Text"}, {ToolTip, u"ToolTip"}, {WhatsThis, u"WhatsThis"}};
  static constexpr TRoleName Pages[] = {{Text, u"Text"}, {ToolTip, u"ToolTip"}};
  // Any kind other than tabs and pages gets the section roles, even a string kind, so callers
  // should ask for collection kinds alone.
  const std::span<const TRoleName> roles = kind == TabPages ? std::span<const TRoleName>(Tabs)
                                           : kind == ToolBoxPages ? std::span<const TRoleName>(Pages)
                                                                  : std::span<const TRoleName>(Sections);
  std::vector<TQtItemField> fields;
  // Kinds without columns ignore the count and give one set of fields; a tree or table with zero
  // columns gives none.
  for (int column = 0; column < (HasColumns(kind) ? columns : 1); ++column)
    for (const TRoleName& role : roles)
      fields.push_back({column == 0 ? String(role.Name) : role.Name + IntToStr(column), role.Role, column});
  return fields;
}

}  // namespace qk::qtforms
