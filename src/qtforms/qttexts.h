// What the suite translates in Qt's widget classes: for each class a form may
// hold, the texts it publishes to the containers and where Qt keeps them.
// The bridge over live Qt windows and the reader of Designer's .ui files both
// describe Qt's classes from this one table, so that a form's texts come out
// the same either way. No Qt here: classes are known by their names.
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qk::qtforms {

// Where a published text lives in a Qt object, and so what it is to the containers.
enum class TQtTextKind : std::uint8_t {
  Text,         // a QString property (a string)
  ActionText,   // a QAction's QString property that shows its text until set (a string, empty until set)
  Shortcut,     // a QKeySequence property as its portable text, "Ctrl+O" (a string)
  Font,         // the widget's own font (a TFont), none while it shows its parent's family
  ComboItems,   // a QComboBox's item texts (a string list)
  ListItems,    // a QListWidget's item texts (a string list)
  NoItems,      // items that are data, not texts (a string list that is never there)
  TreeHeader,   // a QTreeWidget's header sections (a collection)
  TreeItems,    // a QTreeWidget's items, depth first, with a cell per column (a collection)
  TableHorizontalHeader,
  TableVerticalHeader,
  TableItems,   // a QTableWidget's rows, with a cell per column (a collection)
  TabPages,     // a QTabWidget's tabs (a collection)
  ToolBoxPages, // a QToolBox's pages (a collection)
};

bool IsStringKind(TQtTextKind kind);      // Text, ActionText, Shortcut
bool IsListKind(TQtTextKind kind);        // ComboItems, ListItems, NoItems
bool IsCollectionKind(TQtTextKind kind);  // the header, item, tab and page collections
bool HasColumns(TQtTextKind kind);        // TreeItems, TableItems

// One text a Qt class publishes to the containers.
struct TQtText {
  StringView Published;      // the property the containers see ("Caption", "statusTip", "Items")
  std::string_view QtName;   // the Qt property it stands for; empty for lists and collections
  TQtTextKind Kind;          // how the containers collect it
};

// One Qt class of the table, with the texts it adds to its parent's.
struct TQtClass {
  std::string_view Name;  // "QPushButton"
  std::string_view Parent;  // the Qt class it derives from; empty for QObject
  std::span<const TQtText> Texts;  // its own, in declaration order
};

// The table's class of that name; nullptr for a class it does not know.
const TQtClass* FindQtClass(std::string_view name);
std::span<const TQtClass> QtClasses();  // the whole table
// True when objects of the class (or of the table's class it derives from)
// publish texts at all: widgets and actions do, layouts and plain objects not.
bool PublishesTexts(const TQtClass& cls);

// What a QAction shows where its tool tip or icon text is not set: its text
// without "&" markers and ellipses, trimmed. Such a text is the action's
// text's to translate, so it reads as not set.
String StrippedActionText(StringView text);

// The role of a field of a header section, tab, page or cell.
enum class TQtItemRole : std::uint8_t { Text, ToolTip, StatusTip, WhatsThis };

// One field an item of a collection kind publishes.
struct TQtItemField {
  String Name;  // "Text", "ToolTip"; a cell of a later column adds its number: "Text1"
  TQtItemRole Role;
  int Column = 0;  // the cell's column; 0 outside rows of cells
};

// The fields of one item of a collection kind; rows of cells have them for
// each of `columns` columns.
std::vector<TQtItemField> ItemFields(TQtTextKind kind, int columns = 1);

}  // namespace qk::qtforms
