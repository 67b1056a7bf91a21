#include "uiforms/uicomponents.h"

#include "platform/core/graphics.h"
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "qtforms/described.h"

#include <unordered_set>

namespace qk::uiforms {

using namespace qtforms;

namespace {

// Deeper than any custom widget class derives from another.
constexpr int MaxClassDepth = 64;

// An item of a collection: the texts of its fields by field name.
class TUiItemTexts : public TDescribedItem {
public:
  using TDescribedItem::TDescribedItem;
  std::map<String, String> Texts;
};

// A widget or action of the form, or the form's window: its texts as the
// form gives them, and what a container writes into them. A large form has
// thousands: the owner's notices about the others pass them by.
class TUiComponent final : public TDescribedComponent {
public:
  TUiComponent(TComponent* owner, TClass cls, const TUiObject& object) : TDescribedComponent(owner, cls), FObject(object) {
    PassOthersNoticesBy();
  }

  const TUiObject& Object() const { return FObject; }
  std::map<String, String> Written;
  std::unique_ptr<TFont> Font;
  std::map<TQtTextKind, std::unique_ptr<TStrings>> Lists;
  std::map<TQtTextKind, std::unique_ptr<TCollection>> Collections;

private:
  const TUiObject& FObject;
};

String PropertyText(const TUiObject& object, StringView name) {
  const TUiValue* value = object.Property(name);
  return value && value->Text && !value->NoTranslation ? *value->Text : String();
}

class TUiTextAccess final : public TPropAccess {
public:
  explicit TUiTextAccess(const TQtText& text)
      : TPropAccess(true, true), FPublished(text.Published), FQtName(String(text.QtName.begin(), text.QtName.end())),
        FKind(text.Kind) {}

  String GetStr(const TObject* instance) const override {
    const auto& component = *static_cast<const TUiComponent*>(instance);
    if (auto written = component.Written.find(FPublished); written != component.Written.end()) return written->second;
    String text = PropertyText(component.Object(), FQtName);
    if (FKind == TQtTextKind::ActionText && text == StrippedActionText(PropertyText(component.Object(), u"text")))
      return {};
    return text;
  }
  void SetStr(TObject* instance, const String& value) const override {
    static_cast<TUiComponent*>(instance)->Written[FPublished] = value;
  }

private:
  String FPublished;
  String FQtName;
  TQtTextKind FKind;
};

class TUiObjectAccess final : public TPropAccess {
public:
  explicit TUiObjectAccess(TQtTextKind kind) : TPropAccess(true, kind == TQtTextKind::Font || IsListKind(kind)), FKind(kind) {}

  TObject* GetObject(const TObject* instance) const override {
    const auto& component = *static_cast<const TUiComponent*>(instance);
    if (FKind == TQtTextKind::Font) return component.Font.get();
    if (IsListKind(FKind)) {
      auto found = component.Lists.find(FKind);
      return found == component.Lists.end() ? nullptr : found->second.get();
    }
    auto found = component.Collections.find(FKind);
    return found == component.Collections.end() ? nullptr : found->second.get();
  }
  // The container hands back the component's own font or list, already changed.
  void SetObject(TObject*, TObject*) const override {}

private:
  TQtTextKind FKind;
};

class TUiFieldAccess final : public TPropAccess {
public:
  explicit TUiFieldAccess(String name) : TPropAccess(true, true), FName(std::move(name)) {}
  String GetStr(const TObject* instance) const override {
    const auto& texts = static_cast<const TUiItemTexts*>(instance)->Texts;
    auto found = texts.find(FName);
    return found == texts.end() ? String() : found->second;
  }
  void SetStr(TObject* instance, const String& value) const override {
    static_cast<TUiItemTexts*>(instance)->Texts[FName] = value;
  }

private:
  String FName;
};

class TUiAccessFactory final : public TQtTextAccess {
public:
  std::unique_ptr<const TPropAccess> Text(const TQtText& text) const override {
    if (IsStringKind(text.Kind)) return std::make_unique<TUiTextAccess>(text);
    return std::make_unique<TUiObjectAccess>(text.Kind);
  }
  std::unique_ptr<const TPropAccess> Field(TQtTextKind, const TQtItemField& field) const override {
    return std::make_unique<TUiFieldAccess>(field.Name);
  }
};

// The role a Designer property of an item, or an attribute of a page,
// stands for in a collection of that kind.
std::optional<TQtItemRole> RoleOf(StringView name, TQtTextKind kind) {
  if (name == (kind == TQtTextKind::TabPages ? u"title" : kind == TQtTextKind::ToolBoxPages ? u"label" : u"text"))
    return TQtItemRole::Text;
  if (name == u"toolTip") return TQtItemRole::ToolTip;
  if (name == u"statusTip") return TQtItemRole::StatusTip;
  if (name == u"whatsThis") return TQtItemRole::WhatsThis;
  return std::nullopt;
}

// The field of that role and column; empty where the kind has none.
String FieldName(TQtItemRole role, int column, TQtTextKind kind) {
  for (const TQtItemField& field : ItemFields(kind, column + 1))
    if (field.Role == role && field.Column == column) return field.Name;
  return {};
}

bool Translatable(const TUiValue& value) { return value.Text && !value.NoTranslation; }

// A header's column or row, or a page: one text per role.
void SetTexts(TUiItemTexts& item, const std::vector<TUiValue>& values, TQtTextKind kind) {
  for (const TUiValue& value : values)
    if (const std::optional<TQtItemRole> role = RoleOf(value.Name, kind); role && Translatable(value))
      if (const String name = FieldName(*role, 0, kind); !name.empty()) item.Texts[name] = *value.Text;
}

// A tree item's or a table cell's texts. As Qt's loader reads a tree item,
// each "text" starts the next column and the other roles belong to the
// column of the text before them.
void SetCellTexts(TUiItemTexts& row, const TUiItem& item, TQtTextKind kind, int columns, int column) {
  for (const TUiValue& value : item.Properties) {
    const std::optional<TQtItemRole> role = RoleOf(value.Name, kind);
    if (!role) continue;
    if (*role == TQtItemRole::Text && kind == TQtTextKind::TreeItems) ++column;
    if (column >= 0 && column < columns && Translatable(value)) row.Texts[FieldName(*role, column, kind)] = *value.Text;
  }
}

void AddDepthFirst(const TUiItem& item, std::vector<const TUiItem*>& items) {
  items.push_back(&item);
  for (const TUiItem& child : item.Items) AddDepthFirst(child, items);
}

}  // namespace

TUiFormComponents::TUiFormComponents(const TUiForm& form) : FForm(form) {
  TClass widgetClass = ClassOf(form.Widget.Class);
  // The window's class derives from the top widget's, as a class of the
  // program that uses the form does.
  if (widgetClass->Name() != form.Class) {
    FFormClass = std::make_unique<TClassInfo>(form.Class, widgetClass, TPublishedDecls{});
    widgetClass = FFormClass.get();
  }
  FOwner = std::make_unique<TUiComponent>(nullptr, widgetClass, form.Widget);
  FillTexts(*FOwner);
  AddComponents(form.Widget);
}

TUiFormComponents::~TUiFormComponents() = default;

TClass TUiFormComponents::ClassOf(const String& className, int depth) {
  if (auto found = FClasses.find(className); found != FClasses.end()) return found->second.get();
  const std::string name = StringToUtf8(className);
  TClass parent = TDescribedComponent::StaticClass();
  TPublishedDecls decls;
  if (const TQtClass* entry = FindQtClass(name)) {
    if (!entry->Parent.empty()) parent = ClassOf(Utf8ToString(entry->Parent), depth + 1);
    decls = TextDecls(*entry, TUiAccessFactory());
  } else {
    auto extends = FForm.Extends.find(className);
    // A class the form does not say more of is a widget.
    const String base = extends != FForm.Extends.end() && !extends->second.empty() && depth < MaxClassDepth
                            ? extends->second
                            : String(u"QWidget");
    parent = ClassOf(base == className ? String(u"QWidget") : base, depth + 1);
  }
  auto& slot = FClasses[className];
  slot = std::make_unique<TClassInfo>(className, parent, std::move(decls));
  return slot.get();
}

TClass TUiFormComponents::ItemClass(TQtTextKind kind, int columns) {
  auto& slot = FItemClasses[{kind, HasColumns(kind) ? columns : 1}];
  if (!slot) slot = DescribeItemClass(kind, columns, TUiAccessFactory());
  return slot.get();
}

void TUiFormComponents::AddComponents(const TUiObject& form) {
  std::unordered_set<String> seen;
  std::vector<const TUiObject*> pending;
  const auto pushChildren = [&](const TUiObject& object) {
    for (auto it = object.Children.rbegin(); it != object.Children.rend(); ++it) pending.push_back(&*it);
  };
  pushChildren(form);
  // Depth first, without recursion: a form may nest as deep as its reader allows.
  while (!pending.empty()) {
    const TUiObject& object = *pending.back();
    pending.pop_back();
    pushChildren(object);
    const TClass cls = ClassOf(object.Class);
    if (!IsValidIdent(object.Name) || object.Name.starts_with(u"qt_") || !PublishesTexts(cls) ||
        !seen.insert(UpperCase(object.Name)).second)
      continue;
    auto* component = new TUiComponent(FOwner.get(), cls, object);
    component->SetName(object.Name);
    FillTexts(*component);
  }
}

const TQtClass* TUiFormComponents::NearestQtClass(TClass cls) const {
  for (TClass c = cls; c; c = c->Parent())
    if (const TQtClass* entry = FindQtClass(StringToUtf8(c->Name()))) return entry;
  return nullptr;
}

bool TUiFormComponents::PublishesTexts(TClass cls) const {
  const TQtClass* entry = NearestQtClass(cls);
  return entry && qtforms::PublishesTexts(*entry);
}

// What Qt keeps outside properties, for every such text the class publishes.
void TUiFormComponents::FillTexts(TComponent& target) {
  auto& component = static_cast<TUiComponent&>(target);
  const TUiObject& object = component.Object();
  for (const TQtClass* c = NearestQtClass(component.ClassType()); c; c = c->Parent.empty() ? nullptr : FindQtClass(c->Parent))
    for (const TQtText& text : c->Texts) {
      const TQtTextKind kind = text.Kind;
      if (kind == TQtTextKind::Font) {
        const TUiValue* font = object.Property(u"font");
        if (font && font->FontFamily && !font->FontFamily->empty()) {
          component.Font = std::make_unique<TFont>();
          component.Font->SetName(*font->FontFamily);
        }
      } else if (kind == TQtTextKind::ComboItems || kind == TQtTextKind::ListItems) {
        // One entry for the whole list: every item's text, marked or not.
        auto lines = std::make_unique<TStringList>();
        for (const TUiItem& item : object.Items)
          for (const TUiValue& value : item.Properties)
            if (value.Name == u"text" && value.Text) lines->Add(*value.Text);
        if (lines->Count() > 0) component.Lists[kind] = std::move(lines);
      } else if (IsCollectionKind(kind)) {
        component.Collections[kind] = MakeCollection(object, kind);
      }
    }
}

std::unique_ptr<TCollection> TUiFormComponents::MakeCollection(const TUiObject& object, TQtTextKind kind) {
  const int columns = static_cast<int>(object.Columns.size());
  auto collection = std::make_unique<TCollection>(ItemClass(kind, columns));
  const auto add = [&] { return new TUiItemTexts(collection.get(), collection->ItemClass()); };
  switch (kind) {
    case TQtTextKind::TreeHeader:
    case TQtTextKind::TableHorizontalHeader:
      for (const TUiItem& column : object.Columns) SetTexts(*add(), column.Properties, kind);
      break;
    case TQtTextKind::TableVerticalHeader:
      for (const TUiItem& row : object.Rows) SetTexts(*add(), row.Properties, kind);
      break;
    case TQtTextKind::TreeItems: {
      std::vector<const TUiItem*> items;
      for (const TUiItem& item : object.Items) AddDepthFirst(item, items);
      for (const TUiItem* item : items) SetCellTexts(*add(), *item, kind, columns, -1);
      break;
    }
    case TQtTextKind::TableItems: {
      std::vector<TUiItemTexts*> rows;
      for (std::size_t i = 0; i < object.Rows.size(); ++i) rows.push_back(add());
      for (const TUiItem& cell : object.Items)
        if (cell.Row >= 0 && cell.Row < static_cast<int>(rows.size()))
          SetCellTexts(*rows[static_cast<std::size_t>(cell.Row)], cell, kind, columns, cell.Column);
      break;
    }
    case TQtTextKind::TabPages:
    case TQtTextKind::ToolBoxPages:
      for (const TUiObject& page : object.Children)
        if (page.Class != u"QAction") SetTexts(*add(), page.Attributes, kind);
      break;
    default:
      break;
  }
  return collection;
}

}  // namespace qk::uiforms
