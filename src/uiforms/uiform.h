// Qt Designer's forms (.ui files, XML) read into what the suite translates in
// them: the form's class, its widgets and actions with their names and
// classes, and of each the texts Designer stores (properties, tab and page
// attributes, item lists, header columns and rows, table cells). Everything
// else of a form (layouts, geometry, connections, resources) is passed over.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/string.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace qk::uiforms {

// A .ui file that is no form: its message names the line and what is wrong.
class EUiFormError : public Exception {
public:
  using Exception::Exception;
};

// One property or attribute of a widget, action or item, as Designer wrote it.
struct TUiValue {
  String Name;                        // "text", "toolTip", "title", "font"
  std::optional<String> Text;         // a <string>
  bool NoTranslation = false;         // the <string> was marked notr="true"
  std::optional<String> FontFamily;   // a <font> with a <family>
};

// An item of a combo box, list, tree or table, or a header's column or row.
struct TUiItem {
  std::vector<TUiValue> Properties;   // in order: a tree item's text starts a column
  std::vector<TUiItem> Items;         // a tree item's children
  int Row = -1;                       // a table cell's place
  int Column = -1;                    // -1 outside a table
};

// A widget or an action of the form.
struct TUiObject {
  String Class;                       // "QPushButton", or QAction for an action
  String Name;                        // the object name (its "name" attribute)
  std::vector<TUiValue> Properties;   // in file order
  std::vector<TUiValue> Attributes;   // a page's tab title, tool box label, ...
  std::vector<TUiItem> Items;         // its <item>s
  std::vector<TUiItem> Columns;       // its <column>s: a tree's or table's header
  std::vector<TUiItem> Rows;          // its <row>s: a table's row header
  std::vector<TUiObject> Children;    // widgets inside it (through layouts) and actions

  // The first of that name (letter case respected); nullptr for none.
  const TUiValue* Property(StringView name) const;
  const TUiValue* Attribute(StringView name) const;
};

// A whole form as ReadUiForm gives it.
struct TUiForm {
  String Class;                       // the class of the window using the form (<class>)
  TUiObject Widget;                   // the form's top widget
  std::map<String, String> Extends;   // custom widget classes and the class each extends
};

// Raises EUiFormError for malformed XML, a document type declaration (a form
// has none, and entities could make a small file huge), nesting deeper than
// any form needs, or a file without a form's <ui>, <class> and <widget>.
TUiForm ReadUiForm(std::string_view bytes);

}  // namespace qk::uiforms
