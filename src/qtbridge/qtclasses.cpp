/*
 * Describes Qt classes to the translation engine as class infos whose published properties read
 * and write live Qt objects. QtClassOf builds one info per meta-object, superclass first, from the
 * texts a table lists for the class and from its plain number, Boolean and enumeration properties;
 * QtFormClassOf and QtItemClassOf add infos for windows and collection items. The accessor classes
 * reach the Qt data through the proxy or item instance they are given. Infos stay in one registry
 * that has no lock, so calls belong on the GUI thread.
 */
#include "qtbridge/qtclasses_p.h"

#include "platform/core/sysutils.h"
#include "qtbridge/qtproxies_p.h"
#include "qtforms/described.h"
#include "widgetset/qt/qtconvert.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

namespace qk::qtbridge {

using namespace qtforms;

namespace {

const TQtProxy& ProxyOf(const TObject* instance) { return *static_cast<const TQtProxy*>(instance); }

String NameOf(const char* name) { return qt::FromQString(QString::fromUtf8(name)); }

// The getters and setters of Qt's commonest texts, called as they are:
// through the meta-object system, reading or writing a text costs about half
// as much again as the setter itself, which a switch of a large window shows.
// Each is the READ and WRITE function of the property that class declares,
// which is the one the table's texts name.
struct TDirectText {
  const QMetaObject* Class;
  const char* Name;
  QString (*Get)(const QObject* object);
  void (*Set)(QObject* object, const QString& text);
  // The setter returns at once for the text it holds (a test checks it):
  // a switch need not read it first.
  bool SetterCompares;
};

// The getter and setter are template arguments, so the lambdas capture nothing and convert to
// plain function pointers. Their casts rely on DirectTextOf having matched the class that declares
// the property.
template <class C, QString (C::*Getter)() const, void (C::*Setter)(const QString&)>
TDirectText Direct(const char* name, bool setterCompares) {
  return {&C::staticMetaObject, name, [](const QObject* object) { return (static_cast<const C*>(object)->*Getter)(); },
          [](QObject* object, const QString& text) { (static_cast<C*>(object)->*Setter)(text); }, setterCompares};
}

// Matches on the declaring class: the text of a QPushButton is declared by QAbstractButton and is
// found, while the text of a QLineEdit is not listed and gives null, which sends the caller
// through the meta-object. A subclass that declares the property again is not matched, so its own
// accessors are used.
const TDirectText* DirectTextOf(const QMetaProperty& prop) {
  static const TDirectText texts[] = {
      Direct<QLabel, &QLabel::text, &QLabel::setText>("text", true),
      Direct<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>("text", true),
      Direct<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>("title", true),
      Direct<QMenu, &QMenu::title, &QMenu::setTitle>("title", true),
      Direct<QAction, &QAction::text, &QAction::setText>("text", true),
      Direct<QWidget, &QWidget::windowTitle, &QWidget::setWindowTitle>("windowTitle", true),
#if QT_CONFIG(tooltip)
      Direct<QWidget, &QWidget::toolTip, &QWidget::setToolTip>("toolTip", false),
#endif
#if QT_CONFIG(statustip)
      Direct<QWidget, &QWidget::statusTip, &QWidget::setStatusTip>("statusTip", false),
#endif
#if QT_CONFIG(whatsthis)
      Direct<QWidget, &QWidget::whatsThis, &QWidget::setWhatsThis>("whatsThis", false),
#endif
      Direct<QLineEdit, &QLineEdit::placeholderText, &QLineEdit::setPlaceholderText>("placeholderText", false),
  };
  for (const TDirectText& text : texts)
    if (prop.enclosingMetaObject() == text.Class && std::strcmp(prop.name(), text.Name) == 0) return &text;
  return nullptr;
}

// A QString property of the target, or a QKeySequence one as its portable text.
class TTextAccess final : public TPropAccess {
public:
  TTextAccess(const QMetaProperty& prop, TQtTextKind kind)
      : TPropAccess(prop.isReadable(), prop.isWritable()), FProp(prop), FKind(kind), FDirect(DirectTextOf(prop)) {}

  String GetStr(const TObject* instance) const override {
    QObject* target = ProxyOf(instance).Target();
    if (!target) return {};
    if (FKind == TQtTextKind::Shortcut) {
      const QKeySequence shortcut = FProp.read(target).value<QKeySequence>();
      // A button's mnemonic shortcut follows its text ("&Order" gives Alt+O):
      // no text of its own, or a switch would keep the first language's key.
      if (const auto* button = qobject_cast<const QAbstractButton*>(target);
          button && shortcut == QKeySequence::mnemonic(button->text()))
        return {};
      return qt::FromQString(shortcut.toString(QKeySequence::PortableText));
    }
    String text = qt::FromQString(Read(*target));
    // A value equal to the stripped form of the action's own text is reported as empty, like a
    // button's mnemonic shortcut: it follows the text, and collecting it would fix one language's
    // wording in place.
    if (FKind == TQtTextKind::ActionText && text == StrippedActionText(qt::FromQString(target->property("text").toString())))
      return {};
    return text;
  }
  // Compared as Qt holds it, without making a String of it.
  bool StrEquals(const TObject* instance, StringView value) const override {
    // GetStr may report these two kinds as empty while the property holds something, so a direct
    // comparison would disagree with it.
    if (FKind == TQtTextKind::Shortcut || FKind == TQtTextKind::ActionText) return GetStr(instance) == value;
    QObject* target = ProxyOf(instance).Target();
    if (!target) return value.empty();
    return Read(*target) == QStringView(value.data(), static_cast<qsizetype>(value.size()));
  }
  void SetStrIfOther(TObject* instance, const String& value) const override {
    // The setter is called without a read first just when it compares for itself, as QLabel's
    // setText does; a tool tip goes to the base class. ActionText goes there too, because what
    // GetStr reports can differ from what the property holds.
    if (!FDirect || !FDirect->SetterCompares || FKind == TQtTextKind::ActionText) {
      TPropAccess::SetStrIfOther(instance, value);
      return;
    }
    if (QObject* target = ProxyOf(instance).Target()) FDirect->Set(target, qt::ToQString(value));
  }
  void SetStr(TObject* instance, const String& value) const override {
    QObject* target = ProxyOf(instance).Target();
    if (!target) return;
    const QString text = qt::ToQString(value);
    if (FKind == TQtTextKind::Shortcut)
      FProp.write(target, QVariant::fromValue(QKeySequence::fromString(text, QKeySequence::PortableText)));
    else if (FDirect)
      FDirect->Set(target, text);
    else
      FProp.write(target, text);
  }

private:
  QString Read(const QObject& target) const { return FDirect ? FDirect->Get(&target) : FProp.read(&target).toString(); }

  QMetaProperty FProp;
  TQtTextKind FKind;
  const TDirectText* FDirect;
};

class TFontAccess final : public TPropAccess {
public:
  TFontAccess() : TPropAccess(true, true) {}
  TObject* GetObject(const TObject* instance) const override { return ProxyOf(instance).Font(); }
  // The engine hands back the proxy's own font, which applied itself as it changed.
  void SetObject(TObject* instance, TObject* value) const override {
    TFont* own = ProxyOf(instance).Font();
    if (own && value && value != own) own->SetName(static_cast<TFont*>(value)->Name());
  }
};

class TItemsAccess final : public TPropAccess {
public:
  explicit TItemsAccess(TQtTextKind kind) : TPropAccess(true, true), FKind(kind) {}
  TObject* GetObject(const TObject* instance) const override { return ProxyOf(instance).Items(FKind); }
  void SetObject(TObject* instance, TObject* value) const override {
    TStrings* own = ProxyOf(instance).Items(FKind);
    if (own && value && value != own) own->Assign(static_cast<TStrings*>(value));
  }

private:
  TQtTextKind FKind;
};

// Qt's item collections cannot be replaced, only their texts written.
class TCollectionAccess final : public TPropAccess {
public:
  explicit TCollectionAccess(TQtTextKind kind) : TPropAccess(true, false), FKind(kind) {}
  TObject* GetObject(const TObject* instance) const override { return ProxyOf(instance).Collection(FKind); }

private:
  TQtTextKind FKind;
};

class TFieldAccess final : public TPropAccess {
public:
  // The instance here is a TQtItem, not a proxy. It knows its collection and its index in it;
  // reading and writing go to the collection by that index, and the accessor holds no text itself.
  explicit TFieldAccess(TQtItemField field) : TPropAccess(true, true), FField(std::move(field)) {}
  String GetStr(const TObject* instance) const override {
    const auto& item = *static_cast<const TQtItem*>(instance);
    return item.Items().Read(item.ItemIndex(), FField);
  }
  void SetStr(TObject* instance, const String& value) const override {
    const auto& item = *static_cast<const TQtItem*>(instance);
    item.Items().Write(item.ItemIndex(), FField, value);
  }

private:
  TQtItemField FField;
};

// The table's texts of one meta-object's class.
class TQtAccessFactory final : public TQtTextAccess {
public:
  explicit TQtAccessFactory(const QMetaObject* metaObject) : FMetaObject(metaObject) {}

  std::unique_ptr<const TPropAccess> Text(const TQtText& text) const override {
    if (IsStringKind(text.Kind)) {
      // For a name the class does not have, the index is -1 and the property is invalid; the
      // accessor then reports itself as neither readable nor writable.
      const std::string name(text.QtName);
      return std::make_unique<TTextAccess>(FMetaObject->property(FMetaObject->indexOfProperty(name.c_str())),
                                           text.Kind);
    }
    if (text.Kind == TQtTextKind::Font) return std::make_unique<TFontAccess>();
    if (IsListKind(text.Kind)) return std::make_unique<TItemsAccess>(text.Kind);
    return std::make_unique<TCollectionAccess>(text.Kind);
  }
  std::unique_ptr<const TPropAccess> Field(TQtTextKind, const TQtItemField& field) const override {
    return std::make_unique<TFieldAccess>(field);
  }

private:
  const QMetaObject* FMetaObject;
};

// A plain property of the target: a number, a Boolean or an enumeration
// (numbered by the order of its keys), for extended translations.
class TPlainAccess final : public TPropAccess {
public:
  explicit TPlainAccess(const QMetaProperty& prop) : TPropAccess(true, true), FProp(prop) {}

  // An enumeration is numbered by key position, not value. QFrame's Shadow has Plain 16, Raised 32
  // and Sunken 48, so a raised frame reads as 1, and SetOrd with 1 writes 32 back. Where two keys
  // share a value, the first is reported, and a value with no key reads as 0, like the first key.
  std::int64_t GetOrd(const TObject* instance) const override {
    QObject* target = ProxyOf(instance).Target();
    if (!target) return 0;
    const QVariant value = FProp.read(target);
    if (!FProp.isEnumType()) return value.toLongLong();
    const QMetaEnum enumerator = FProp.enumerator();
    const int number = value.toInt();
    for (int i = 0; i < enumerator.keyCount(); ++i)
      if (enumerator.value(i) == number) return i;
    return 0;
  }
  void SetOrd(TObject* instance, std::int64_t value) const override {
    QObject* target = ProxyOf(instance).Target();
    if (!target) return;
    // The first branch turns a key position back into its value. Numbers are written as 64-bit
    // integers, which Qt converts to the property's type.
    if (FProp.isEnumType())
      FProp.write(target, FProp.enumerator().value(static_cast<int>(value)));
    else if (FProp.metaType().id() == QMetaType::Bool)
      FProp.write(target, value != 0);
    else
      FProp.write(target, QVariant::fromValue(value));
  }
  double GetFloat(const TObject* instance) const override {
    QObject* target = ProxyOf(instance).Target();
    return target ? FProp.read(target).toDouble() : 0.0;
  }
  void SetFloat(TObject* instance, double value) const override {
    if (QObject* target = ProxyOf(instance).Target()) FProp.write(target, value);
  }

private:
  QMetaProperty FProp;
};

// Class and type infos are handed out as raw pointers, so their addresses must hold while more are
// added. A deque does not move its elements when one is appended, and the maps hold the infos
// through unique_ptr, apart from their own storage.
struct TRegistry {
  std::deque<TTypeInfo> EnumTypes;
  std::unordered_map<const QMetaObject*, std::unique_ptr<TClassInfo>> Classes;
  std::map<std::pair<const QMetaObject*, String>, std::unique_ptr<TClassInfo>> Forms;
  std::map<std::pair<TQtTextKind, int>, std::unique_ptr<TClassInfo>> Items;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

// Null means the property is not published: strings, flags and other types fall out here. Flags
// are left out because a combination of bits has no single key position for GetOrd to report.
const TTypeInfo* PlainType(const QMetaProperty& prop) {
  if (prop.isEnumType()) {
    if (prop.isFlagType()) return nullptr;
    const QMetaEnum enumerator = prop.enumerator();
    TTypeInfo& type = Registry().EnumTypes.emplace_back();
    type.Kind = tkEnumeration;
    type.Name = NameOf(enumerator.name());
    for (int i = 0; i < enumerator.keyCount(); ++i) type.EnumNames.push_back(NameOf(enumerator.key(i)));
    type.MaxValue = static_cast<std::int64_t>(type.EnumNames.size()) - 1;
    return &type;
  }
  switch (prop.metaType().id()) {
    case QMetaType::Bool:
      return detail::BooleanTypeInfo();
    case QMetaType::Int:
    case QMetaType::Short:
      return detail::BuiltinTypeInfo(tkInteger, true, 4);
    // An unsigned int goes with the 64-bit type because a value such as 3000000000 does not fit in
    // a signed 32-bit one.
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return detail::BuiltinTypeInfo(tkInt64, true, 8);
    case QMetaType::Double:
    case QMetaType::Float:
      return detail::BuiltinTypeInfo(tkFloat, true, 8);
    default:
      return nullptr;
  }
}

// The meta-object's own plain properties that no text of its class or its
// ancestors is published as.
void AddPlainProperties(const QMetaObject* metaObject, TClass parent, TPublishedDecls& decls) {
  for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
    const QMetaProperty prop = metaObject->property(i);
    if (!prop.isReadable() || !prop.isWritable()) continue;
    const String name = NameOf(prop.name());
    const TTypeInfo* type = PlainType(prop);
    if (!type || parent->FindProperty(name)) continue;
    const bool published = std::any_of(decls.Properties.begin(), decls.Properties.end(),
                                       [&](const auto& declared) { return SameText(declared->Name(), name); });
    if (!published) decls.Properties.push_back(std::make_unique<TPropInfo>(name, type, std::make_unique<TPlainAccess>(prop)));
  }
}

}  // namespace

// Recurses to the superclass first, so QPushButton also registers QAbstractButton, QWidget and
// QObject; QObject has no superclass and sits under TDescribedComponent. The new info is put into
// the map last, since the recursion inserts into the same map.
TClass QtClassOf(const QMetaObject* metaObject) {
  TRegistry& registry = Registry();
  if (auto found = registry.Classes.find(metaObject); found != registry.Classes.end()) return found->second.get();
  const TClass parent =
      metaObject->superClass() ? QtClassOf(metaObject->superClass()) : TDescribedComponent::StaticClass();
  TPublishedDecls decls;
  // The table is asked for this very class; texts of its ancestors come through the parent. Texts
  // are declared before the plain properties, which give way to a text of the same name.
  if (const TQtClass* entry = FindQtClass(metaObject->className())) decls = TextDecls(*entry, TQtAccessFactory(metaObject));
  AddPlainProperties(metaObject, parent, decls);
  auto cls = std::make_unique<TClassInfo>(NameOf(metaObject->className()), parent, std::move(decls));
  return registry.Classes.emplace(metaObject, std::move(cls)).first->second.get();
}

// A window whose owner name is its class name uses the class as it is. Otherwise, as for a plain
// QDialog with the object name LoginDialog, a class of that name without properties of its own is
// put below it. The key holds the meta-object too, because a QDialog and a QWidget may share an
// object name.
TClass QtFormClassOf(const QMetaObject* metaObject, const String& ownerClass) {
  const TClass cls = QtClassOf(metaObject);
  if (cls->Name() == ownerClass) return cls;
  auto& slot = Registry().Forms[{metaObject, ownerClass}];
  if (!slot) slot = std::make_unique<TClassInfo>(ownerClass, cls, TPublishedDecls{});
  return slot.get();
}

TClass QtItemClassOf(TQtTextKind kind, int columns) {
  // Kinds without columns share the key 1, so a differing column count does not produce a second
  // info for them.
  auto& slot = Registry().Items[{kind, HasColumns(kind) ? columns : 1}];
  if (!slot) slot = DescribeItemClass(kind, columns, TQtAccessFactory(&QObject::staticMetaObject));
  return slot.get();
}

// Climbs to the closest ancestor the table lists, so a program's own subclass of a listed class is
// treated as that class. A null result is remembered too, and the climb is not repeated.
const TQtClass* NearestQtClass(const QMetaObject* metaObject) {
  static std::unordered_map<const QMetaObject*, const TQtClass*> nearest;
  if (auto found = nearest.find(metaObject); found != nearest.end()) return found->second;
  const TQtClass* entry = nullptr;
  for (const QMetaObject* m = metaObject; m && !entry; m = m->superClass()) entry = FindQtClass(m->className());
  return nearest.emplace(metaObject, entry).first->second;
}

bool PublishesTexts(const QMetaObject* metaObject) {
  const TQtClass* entry = NearestQtClass(metaObject);
  // The qualifier is needed: inside this namespace the function being defined hides the one of the
  // same name from qtforms.
  return entry && qtforms::PublishesTexts(*entry);
}

String MainTextOf(const QObject* object) {
  // Climbs the table's own parent links rather than the meta-objects. The closest class with a
  // text published as Caption decides, even if that text is empty; with none, the result is empty.
  for (const TQtClass* c = NearestQtClass(object->metaObject()); c; c = c->Parent.empty() ? nullptr : FindQtClass(c->Parent))
    for (const TQtText& text : c->Texts)
      if (text.Published == u"Caption") return qt::FromQString(object->property(std::string(text.QtName).c_str()).toString());
  return {};
}

}  // namespace qk::qtbridge
