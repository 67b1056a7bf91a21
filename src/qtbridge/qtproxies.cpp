/*
 * Ties components to live Qt objects that are looked up late, and reads and writes their texts
 * through small adapters. WorkOn has to pick a window first: while none is picked, targets are
 * null and fonts, item lists and collections come back as nullptr. A component finds its object by
 * upper-cased name and keeps the answer as long as the form's generation stays the same. Adapters
 * hold the proxy and not the widget, so one adapter follows its component from window to window.
 * Epoch, generation and work number are plain counters whose comparison tells when objects or tree
 * items must be read again.
 */
#include "qtbridge/qtproxies_p.h"

#include "platform/core/sysutils.h"
#include "qtbridge/qtclasses_p.h"
#include "qtbridge/qtwindows_p.h"
#include "widgetset/qt/qtconvert.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>

namespace qk::qtbridge {

using namespace qtforms;

namespace {

// The font of a widget that sets a family of its own; writing a name sets the family.
class TQtFont final : public TFont {
public:
  explicit TQtFont(const TQtProxy& proxy) : FProxy(proxy) {}

  // Copying the widget's font in raises Changed; FReading keeps that from being written straight
  // back to the widget.
  void ReadFrom(const QWidget& widget) {
    FReading = true;
    qt::AssignQFont(*this, widget.font());
    FReading = false;
  }

protected:
  void Changed() override {
    TFont::Changed();
    if (FReading) return;
    auto* widget = qobject_cast<QWidget*>(FProxy.Target());
    const QString family = qt::ToQString(Name());
    // value(0) yields an empty string for a font without families, so no separate check is needed.
    // An equal family ends here, which spares the widget a needless font change.
    if (!widget || widget->font().families().value(0) == family) return;
    // Starts from the widget's present font, so that size, weight and style stay and the family
    // list alone is replaced.
    QFont font = widget->font();
    font.setFamilies({family});
    widget->setFont(font);
  }

private:
  // The proxy owns this font and so outlives it; its target is asked for anew at each write.
  const TQtProxy& FProxy;
  bool FReading = false;
};

// WA_SetFont alone is not enough: a widget on which just the size or bold was set has that
// attribute too, yet takes its family from its parent. The resolve mask tells whether the family
// itself was set.
bool ShowsOwnFamily(const QWidget& widget) {
  return widget.testAttribute(Qt::WA_SetFont) &&
         (widget.font().resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) != 0;
}

// A combo box's or list widget's item texts as lines; an item list that is
// not there has none and takes none.
class TQtItemList final : public TStrings {
public:
  TQtItemList(const TQtProxy& proxy, TQtTextKind kind) : FProxy(proxy), FKind(kind) {}

  int Count() const override {
    if (auto* combo = Combo()) return combo->count();
    if (auto* list = List()) return list->count();
    return 0;
  }
  void Insert(int index, const String& s) override {
    // index may equal Count, which appends; with 3 lines, 0 to 3 are accepted.
    if (index < 0 || index > Count()) ListIndexError(index);
    if (auto* combo = Combo()) combo->insertItem(index, qt::ToQString(s));
    if (auto* list = List()) list->insertItem(index, qt::ToQString(s));
  }
  void Delete(int index) override {
    Check(index);
    if (auto* combo = Combo()) combo->removeItem(index);
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (auto* list = List()) delete list->takeItem(index);
  }
  void Clear() override {
    if (auto* combo = Combo()) combo->clear();
    if (auto* list = List()) list->clear();
  }

protected:
  String Get(int index) const override {
    Check(index);
    if (auto* combo = Combo()) return qt::FromQString(combo->itemText(index));
    // List() needs no null check: without a combo box or list Count is 0, so Check refuses every
    // index. This relies on ListIndexError not returning.
    return qt::FromQString(List()->item(index)->text());
  }
  void Put(int index, const String& s) override {
    Check(index);
    if (auto* combo = Combo()) combo->setItemText(index, qt::ToQString(s));
    if (auto* list = List()) list->item(index)->setText(qt::ToQString(s));
  }

private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
  }
  // Both casts depend on FKind, so at most one of Combo and List is non-null, and a missing target
  // gives null for both.
  QComboBox* Combo() const {
    return FKind == TQtTextKind::ComboItems ? qobject_cast<QComboBox*>(FProxy.Target()) : nullptr;
  }
  QListWidget* List() const {
    return FKind == TQtTextKind::ListItems ? qobject_cast<QListWidget*>(FProxy.Target()) : nullptr;
  }

  const TQtProxy& FProxy;
  TQtTextKind FKind;
};

int RoleOf(TQtItemRole role) {
  switch (role) {
    case TQtItemRole::Text: return Qt::DisplayRole;
    case TQtItemRole::ToolTip: return Qt::ToolTipRole;
    case TQtItemRole::StatusTip: return Qt::StatusTipRole;
    case TQtItemRole::WhatsThis: return Qt::WhatsThisRole;
  }
  return Qt::DisplayRole;
}

// A parent comes before its children: A with children A1 and A2, followed by B, is numbered A 0,
// A1 1, A2 2, B 3. The collection's indices rest on this order.
void AddDepthFirst(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& items) {
  items.push_back(item);
  for (int i = 0; i < item->childCount(); ++i) AddDepthFirst(item->child(i), items);
}

// A table's header item or cell, made when a text is written where there is none.
QTableWidgetItem* TableItem(QTableWidget& table, TQtTextKind kind, int index, int column, bool make) {
  // The column counts for cells alone; for the two headers index is the section.
  QTableWidgetItem* item = kind == TQtTextKind::TableHorizontalHeader ? table.horizontalHeaderItem(index)
                           : kind == TQtTextKind::TableVerticalHeader ? table.verticalHeaderItem(index)
                                                                      : table.item(index, column);
  if (item || !make) return item;
  // The table takes ownership of the new item when it is set below.
  item = new QTableWidgetItem;
  if (kind == TQtTextKind::TableHorizontalHeader)
    table.setHorizontalHeaderItem(index, item);
  else if (kind == TQtTextKind::TableVerticalHeader)
    table.setVerticalHeaderItem(index, item);
  else
    table.setItem(index, column, item);
  return item;
}

}  // namespace

// ---- components

TQtProxy::TQtProxy(TComponent* owner, TClass cls) : TDescribedComponent(owner, cls) {}

// Defined here, where TQtItemCollection is a complete type, as deleting the kept collections
// requires.
TQtProxy::~TQtProxy() = default;

TQtObjectProxy::TQtObjectProxy(TQtFormProxy& form, TClass cls, const String& name)
    : TQtProxy(&form, cls), FForm(form), FKey(UpperCase(name)) {
  PassOthersNoticesBy();
  SetName(name);
}

QObject* TQtObjectProxy::Target() const {
  // No window gives generation 0, which is also the starting value, so a component that was never
  // looked up answers null without a search. Each reading of a window's objects gets a new number
  // from 1 up.
  if (FTargetGeneration != FForm.Generation()) {
    FTarget = FForm.ObjectNamed(FKey);
    FTargetGeneration = FForm.Generation();
  }
  // The pointer leads to the form's QPointer, which turns null by itself when Qt destroys the
  // object between two readings.
  return FTarget ? FTarget->data() : nullptr;
}

TFont* TQtProxy::Font() const {
  auto* widget = qobject_cast<QWidget*>(Target());
  if (!widget || !ShowsOwnFamily(*widget)) return nullptr;
  if (!FFont) FFont = std::make_unique<TQtFont>(*this);
  // Read again at each call, because the one kept font serves whichever window is being worked on.
  static_cast<TQtFont&>(*FFont).ReadFrom(*widget);
  return FFont.get();
}

// One list is kept for each proxy, with the kind of the first call; callers must ask a component
// for the same kind each time.
TStrings* TQtProxy::Items(TQtTextKind kind) const {
  if (kind == TQtTextKind::NoItems || !Target()) return nullptr;
  if (!FItems) FItems = std::make_unique<TQtItemList>(*this, kind);
  return FItems.get();
}

TCollection* TQtProxy::Collection(TQtTextKind kind) const {
  QObject* target = Target();
  if (!target) return nullptr;
  const int columns = TQtItemCollection::ColumnsOf(target, kind);
  auto& collection = FCollections[kind];
  // The item class depends on the number of columns, so a tree that goes from 2 to 3 columns gets
  // a new collection. Pointers to the old collection or its items are dead after that.
  if (!collection || collection->Columns() != columns)
    collection = std::make_unique<TQtItemCollection>(*this, kind, columns);
  collection->Sync();
  return collection.get();
}

// ---- the owner form

namespace {

// Bumped whenever objects are added to or removed from any object, so
// that windows read their objects again before they are next worked on.
unsigned ObjectsEpoch = 1;
// Never the same twice, so that what a component found in a window that
// has gone never passes for what it would find now.
unsigned LastGeneration = 0;

}  // namespace

TQtFormProxy::TQtFormProxy(TClass cls) : TQtProxy(nullptr, cls) {}

TQtFormProxy::~TQtFormProxy() = default;

void TQtFormProxy::AddWindow(QWidget* window) {
  if (HasWindow(window)) return;
  auto entry = std::make_unique<TWindow>();
  entry->Window = window;
  ReadObjects(*entry);
  FWindows.push_back(std::move(entry));
}

void TQtFormProxy::RemoveWindow(const QWidget* window) {
  std::erase_if(FWindows, [&](const std::unique_ptr<TWindow>& entry) {
    // Entries whose window Qt has already destroyed are dropped along with the one asked for.
    const bool gone = !entry->Window || entry->Window == window;
    // Must come before the entry is freed, or FCurrent would be left dangling.
    if (gone && FCurrent == entry.get()) FCurrent = nullptr;
    return gone;
  });
}

bool TQtFormProxy::HasWindow(const QWidget* window) const {
  return std::any_of(FWindows.begin(), FWindows.end(), [&](const auto& entry) { return entry->Window == window; });
}

std::vector<QWidget*> TQtFormProxy::Windows() const {
  std::vector<QWidget*> windows;
  for (const auto& entry : FWindows)
    if (entry->Window) windows.push_back(entry->Window);
  return windows;
}

// Cheap by design of the counter: nothing is read here, and each window catches up in its next
// WorkOn. With the epoch going from 1 to 2, a window read at 1 is read again then.
void TQtFormProxy::ObjectsChanged() { ++ObjectsEpoch; }

void TQtFormProxy::WorkOn(QWidget* window) {
  FCurrent = nullptr;
  // Testing window itself matters: an entry whose window was destroyed holds null and would
  // otherwise match WorkOn(nullptr).
  for (auto& entry : FWindows)
    if (window && entry->Window == window) FCurrent = entry.get();
  if (FCurrent && FCurrent->Epoch != ObjectsEpoch) ReadObjects(*FCurrent);
  ++FWorkNumber;
}

const QPointer<QObject>* TQtFormProxy::ObjectNamed(const String& key) const {
  if (!FCurrent) return nullptr;
  auto found = FCurrent->Objects.find(key);
  // The address of a map element survives later insertions, but not the clear in ReadObjects,
  // which is why that also changes the generation.
  return found == FCurrent->Objects.end() ? nullptr : &found->second;
}

void TQtFormProxy::ReadObjects(TWindow& entry) {
  entry.Objects.clear();
  entry.Epoch = ObjectsEpoch;
  // Taken from a counter shared by all forms, so two windows never have the same number and a
  // component cannot mistake one window's object for another's.
  entry.Generation = ++LastGeneration;
  if (!entry.Window) return;
  ForEachNamedObject(entry.Window, [&](QObject* object, const String& name) {
    entry.Objects.emplace(UpperCase(name), object);
    // Windows of the class share components: a name met again in a second window reuses the first
    // one's component, whose class was described from the first object of that name.
    if (!FindComponent(name)) new TQtObjectProxy(*this, QtClassOf(object->metaObject()), name);
  });
}

// ---- collections

TQtItemCollection::TQtItemCollection(const TQtProxy& proxy, TQtTextKind kind, int columns)
    : TCollection(QtItemClassOf(kind, columns)), FProxy(proxy), FKind(kind), FColumns(columns) {}

int TQtItemCollection::ColumnsOf(QObject* target, TQtTextKind kind) {
  if (!HasColumns(kind)) return 1;
  if (auto* tree = qobject_cast<QTreeWidget*>(target)) return tree->columnCount();
  if (auto* table = qobject_cast<QTableWidget*>(target)) return table->columnCount();
  return 1;
}

const std::vector<QTreeWidgetItem*>& TQtItemCollection::TreeItems() const {
  QObject* target = FProxy.Target();
  // The work number is compared, not the generation, because tree items are no QObjects and can
  // come and go without any object changing.
  if (FTreeOf != target || FTreeWorkNumber != FProxy.Form().WorkNumber()) {
    FTreeItems.clear();
    if (auto* tree = qobject_cast<QTreeWidget*>(target))
      for (int i = 0; i < tree->topLevelItemCount(); ++i) AddDepthFirst(tree->topLevelItem(i), FTreeItems);
    FTreeOf = target;
    FTreeWorkNumber = FProxy.Form().WorkNumber();
  }
  return FTreeItems;
}

// Items are removed and added at the end alone, so each item's fixed index stays equal to its
// position. With 5 items and a target of 3, items 4 and 3 go.
void TQtItemCollection::Sync() {
  QObject* target = FProxy.Target();
  int count = 0;
  switch (FKind) {
    case TQtTextKind::TreeHeader:
      if (auto* tree = qobject_cast<QTreeWidget*>(target)) count = tree->columnCount();
      break;
    case TQtTextKind::TreeItems:
      count = static_cast<int>(TreeItems().size());
      break;
    case TQtTextKind::TableHorizontalHeader:
      if (auto* table = qobject_cast<QTableWidget*>(target)) count = table->columnCount();
      break;
    case TQtTextKind::TableVerticalHeader:
    case TQtTextKind::TableItems:
      if (auto* table = qobject_cast<QTableWidget*>(target)) count = table->rowCount();
      break;
    case TQtTextKind::TabPages:
      if (auto* tabs = qobject_cast<QTabWidget*>(target)) count = tabs->count();
      break;
    case TQtTextKind::ToolBoxPages:
      if (auto* box = qobject_cast<QToolBox*>(target)) count = box->count();
      break;
    default:
      break;
  }
  while (Count() > count) Delete(Count() - 1);
  while (Count() < count) new TQtItem(this, ItemClass(), Count());
}

String TQtItemCollection::Read(int index, const TQtItemField& field) const {
  QObject* target = FProxy.Target();
  const int role = RoleOf(field.Role);
  QVariant value;
  switch (FKind) {
    case TQtTextKind::TreeHeader:
      // Header sections are the columns of one header item, so index takes the column's place
      // here.
      if (auto* tree = qobject_cast<QTreeWidget*>(target)) value = tree->headerItem()->data(index, role);
      break;
    case TQtTextKind::TreeItems:
      // The tree may have fewer items by now than when Sync counted them; an index past the end
      // then reads as empty text.
      if (const auto& items = TreeItems(); index < static_cast<int>(items.size()))
        value = items[static_cast<std::size_t>(index)]->data(field.Column, role);
      break;
    case TQtTextKind::TableHorizontalHeader:
    case TQtTextKind::TableVerticalHeader:
    case TQtTextKind::TableItems:
      if (auto* table = qobject_cast<QTableWidget*>(target))
        if (QTableWidgetItem* item = TableItem(*table, FKind, index, field.Column, false)) value = item->data(role);
      break;
    case TQtTextKind::TabPages:
      if (auto* tabs = qobject_cast<QTabWidget*>(target))
        value = field.Role == TQtItemRole::ToolTip     ? tabs->tabToolTip(index)
                : field.Role == TQtItemRole::WhatsThis ? tabs->tabWhatsThis(index)
                                                       : tabs->tabText(index);
      break;
    case TQtTextKind::ToolBoxPages:
      // Tool box pages have texts and tool tips here; every role but ToolTip reads the page's
      // text.
      if (auto* box = qobject_cast<QToolBox*>(target))
        value = field.Role == TQtItemRole::ToolTip ? box->itemToolTip(index) : box->itemText(index);
      break;
    default:
      break;
  }
  // A value that was never set, as for a cell without an item, becomes an empty string.
  return qt::FromQString(value.toString());
}

// Const because the text goes into the Qt object and the collection itself stays as it is. Without
// a fitting target nothing is written.
void TQtItemCollection::Write(int index, const TQtItemField& field, const String& text) const {
  QObject* target = FProxy.Target();
  const QString value = qt::ToQString(text);
  const int role = RoleOf(field.Role);
  switch (FKind) {
    case TQtTextKind::TreeHeader:
      if (auto* tree = qobject_cast<QTreeWidget*>(target)) tree->headerItem()->setData(index, role, value);
      break;
    case TQtTextKind::TreeItems:
      if (const auto& items = TreeItems(); index < static_cast<int>(items.size()))
        items[static_cast<std::size_t>(index)]->setData(field.Column, role, value);
      break;
    case TQtTextKind::TableHorizontalHeader:
    case TQtTextKind::TableVerticalHeader:
    case TQtTextKind::TableItems:
      // Unlike Read, this makes a missing cell or header item, even when the text is empty.
      if (auto* table = qobject_cast<QTableWidget*>(target))
        TableItem(*table, FKind, index, field.Column, true)->setData(role, value);
      break;
    case TQtTextKind::TabPages:
      if (auto* tabs = qobject_cast<QTabWidget*>(target)) {
        if (field.Role == TQtItemRole::ToolTip)
          tabs->setTabToolTip(index, value);
        else if (field.Role == TQtItemRole::WhatsThis)
          tabs->setTabWhatsThis(index, value);
        else
          tabs->setTabText(index, value);
      }
      break;
    case TQtTextKind::ToolBoxPages:
      if (auto* box = qobject_cast<QToolBox*>(target)) {
        if (field.Role == TQtItemRole::ToolTip)
          box->setItemToolTip(index, value);
        else
          box->setItemText(index, value);
      }
      break;
    default:
      break;
  }
}

}  // namespace qk::qtbridge
