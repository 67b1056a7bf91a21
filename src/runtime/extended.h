// Extended translations: per-language values of any published property of a
// form (a width, an alignment, a set of options, a property of a nested
// object or of a collection item), named by a property path from the form:
// "TfrmRecoverStrsMain.Width", "vstResults.Header.Columns[1].Width". The
// container keeps them in its ExtendedTranslations and writes the active
// language's value of each through its path when the language changes.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace qk {

class TqkExtendedItem;

// Fired before an item's text is written; the handler may change the text.
QK_EVENT(TExtendedItemChangingEvent,
         void(TObject * Sender, int NewLanguage, TqkExtendedItem* Item, String& NewValue))

// One extended translation: a property path and its value in every language.
class TqkExtendedItem : public TCollectionItem {
  QK_CLASS(TqkExtendedItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;

  // The path. With a related component, its current name (the owner's
  // class name for the owner) replaces the stored first segment, so that
  // a renamed component keeps its items.
  String Identifier() const;
  void SetIdentifier(const String& value) { FIdentifier = value; }
  const String& StoredIdentifier() const { return FIdentifier; }  // the path as set, never rewritten
  // The texts of every language in order, each followed by the container's
  // delimiter; streamed as the binary "ValuesEx", never as a property.
  const String& Values() const { return FValues; }
  void SetValues(const String& value) { FValues = value; }
  // The property's kind when the item was made; kept for files only.
  TTypeKind PropertyType() const { return FPropertyType; }
  void SetPropertyType(TTypeKind value) { FPropertyType = value; }
  // True when the path starts at the owner form ("TfrmMain.Width").
  bool IsRoot() const;
  // Bound by form designers only; empty at run time.
  TComponent* RelComponent() const { return FRelComponent; }
  void SetRelComponent(TComponent* value) { FRelComponent = value; }

  // Copies the stored identifier, the values and the kind, not the related component.
  void Assign(const TPersistent* source) override;
  String DisplayName() const override;  // the stored path, when there is one
  // Declares "ValuesEx".
  void DefineProperties(TFiler& filer) override;

private:
  // The form the container of this item sits on, or nullptr.
  TComponent* OwnerForm() const;
  bool HasValuesExData(const TFiler& filer) const;

  String FIdentifier;
  String FValues;
  TTypeKind FPropertyType = tkUnknown;
  TComponent* FRelComponent = nullptr;
};

// A container's ExtendedTranslations: its items, owned by the container.
class TqkExtendedItems : public TOwnedCollection {
  QK_CLASS(TqkExtendedItems, TOwnedCollection)
public:
  // owner: the container.
  explicit TqkExtendedItems(TComponent* owner);

  TComponent* Owner() const { return FOwner; }  // the container
  // A new, empty item at the end.
  TqkExtendedItem* Add() { return static_cast<TqkExtendedItem*>(TCollection::Add()); }
  TqkExtendedItem* Items(int index) const {
    return static_cast<TqkExtendedItem*>(TCollection::Items(index));
  }
  // The first item whose Identifier equals identifier (case-insensitively
  // for A to Z), or nullptr.
  TqkExtendedItem* Find(StringView identifier) const;
  // A component of the form is going: its items go too (their paths start
  // with its name and a dot), and no item stays bound to it.
  void ComponentRemoved(TComponent* component);

private:
  TComponent* FOwner;
};

// The value of language (from 1) in an item's Values: the language-th
// field, fields ending at the next delimiter or the end of the text; a
// missing field is empty.
String ExtendedValue(StringView values, Char delim, int language);

// "ValuesEx" data: FF FE and the text in UTF-16 little-endian. Reading also
// takes data without FF FE (written by 8-bit versions) as ANSI text, and
// drops a leading 4F 04 4E 00.
std::string EncodeValuesEx(StringView values);
String DecodeValuesEx(std::string_view data);

}  // namespace qk
