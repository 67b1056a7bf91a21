/*
 * Stores, streams and looks up the per-language texts that belong to property paths. An item keeps
 * its texts as one delimited string, which ExtendedValue cuts into fields and the ValuesEx
 * functions turn into bytes and back. The path an item reports is computed on each call: a bound
 * component's current name takes the place of the stored first segment. Find and IsRoot work on
 * that computed path, so they follow a rename, while Assign and DisplayName use the stored one.
 */
#include "platform/core/filer.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "platform/core/utf.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

namespace qk {

// Values is not stored as a property because DefineProperties streams the same text as ValuesEx.
// IsRoot is derived from the path and so has no setter.
QK_IMPLEMENT_CLASS(TqkExtendedItem,
                   Prop(u"Identifier", &TqkExtendedItem::Identifier, &TqkExtendedItem::SetIdentifier),
                   Prop(u"Values", &TqkExtendedItem::Values, &TqkExtendedItem::SetValues).Stored(false),
                   Prop(u"PropertyType", &TqkExtendedItem::PropertyType, &TqkExtendedItem::SetPropertyType),
                   Prop(u"IsRoot", &TqkExtendedItem::IsRoot, nullptr))

QK_IMPLEMENT_CLASS(TqkExtendedItems)

namespace {

bool StartsWithText(StringView text, StringView prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

TComponent* TqkExtendedItem::OwnerForm() const {
  auto items = As<TqkExtendedItems>(Collection());
  // Two steps up: the collection's owner is the container, and the container's owner is the form.
  return items && items->Owner() ? items->Owner()->Owner() : nullptr;
}

String TqkExtendedItem::Identifier() const {
  if (!FRelComponent) return FIdentifier;
  const auto dot = FIdentifier.find(u'.');
  // The rest keeps its leading dot, so a new name can simply be put in front: "Edit1.Width" bound
  // to a component now called Edit2 gives "Edit2.Width". A stored path without a dot becomes the
  // bare name.
  const String rest = dot == String::npos ? String() : FIdentifier.substr(dot);
  return (FRelComponent == OwnerForm() ? FRelComponent->ClassName() : FRelComponent->Name()) + rest;
}

bool TqkExtendedItem::IsRoot() const {
  TComponent* form = OwnerForm();
  return form && Identifier().starts_with(form->ClassName() + u".");
}

void TqkExtendedItem::Assign(const TPersistent* source) {
  if (auto item = As<TqkExtendedItem>(source)) {
    FIdentifier = item->FIdentifier;
    FValues = item->FValues;
    FPropertyType = item->FPropertyType;
    return;
  }
  inherited::Assign(source);
}

String TqkExtendedItem::DisplayName() const {
  return FIdentifier.empty() ? inherited::DisplayName() : FIdentifier;
}

// An inherited form writes only what differs from its ancestor, and
// nothing when the container takes the ancestor's data as it is.
bool TqkExtendedItem::HasValuesExData(const TFiler& filer) const {
  if (FValues.empty()) return false;
  auto ancestor = As<TqkExtendedItem>(filer.Ancestor());
  if (!ancestor) return true;
  auto items = As<TqkExtendedItems>(Collection());
  auto container = items ? As<TqkCustomLang>(items->Owner()) : nullptr;
  if (container && container->UseInheritedData()) return false;
  return FValues != ancestor->FValues;
}

void TqkExtendedItem::DefineProperties(TFiler& filer) {
  inherited::DefineProperties(filer);
  filer.DefineBinaryProperty(
      u"ValuesEx",
      [this](TStream& stream) {
        // Takes everything from the current position to the end, so the stream must hold nothing
        // after this item's data.
        std::string data(static_cast<std::size_t>(stream.Size() - stream.Position()), '\0');
        stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        FValues = DecodeValuesEx(data);
      },
      [this](TStream& stream) {
        const std::string data = EncodeValuesEx(FValues);
        stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
      },
      HasValuesExData(filer));
}

TqkExtendedItems::TqkExtendedItems(TComponent* owner)
    : TOwnedCollection(owner, TqkExtendedItem::StaticClass()), FOwner(owner) {}

TqkExtendedItem* TqkExtendedItems::Find(StringView identifier) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Items(i)->Identifier(), identifier)) return Items(i);
  return nullptr;
}

void TqkExtendedItems::ComponentRemoved(TComponent* component) {
  const String prefix = component->Name() + u".";
  // Runs backwards because Delete moves the later items down; the indexes still to be visited stay
  // valid.
  for (int i = Count() - 1; i >= 0; --i) {
    TqkExtendedItem* item = Items(i);
    if (item->RelComponent() == component) item->SetRelComponent(nullptr);
    // A component without a name gives the prefix "." of size 1, which is not used for matching.
    // The dot also keeps the items of Edit10 when Edit1 goes.
    if (prefix.size() > 1 && StartsWithText(item->Identifier(), prefix)) Delete(i);
  }
}

String ExtendedValue(StringView values, Char delim, int language) {
  for (int field = 1;; ++field) {
    const auto end = values.find(delim);
    // Tested before the end of the text, so a last field without a delimiter is still returned
    // whole. With "a,b" and language 2, the first round drops "a," and the second returns "b". A
    // language below 1 gives an empty text in the first round.
    if (field == language) return String(values.substr(0, end));
    if (end == StringView::npos || field > language) return String();
    values.remove_prefix(end + 1);
  }
}

std::string EncodeValuesEx(StringView values) { return "\xFF\xFE" + StringToUtf16LE(values); }

String DecodeValuesEx(std::string_view data) {
  // The length is given because the bytes contain a zero, at which a plain literal would end.
  if (data.starts_with(std::string_view("\x4F\x04\x4E\x00", 4))) data.remove_prefix(4);
  const bool unicode = (data.size() >= 1 && static_cast<unsigned char>(data[0]) == 0xFF) ||
                       (data.size() >= 2 && static_cast<unsigned char>(data[1]) == 0xFE);
  if (!unicode) return AnsiToString(data);
  // The data may be a single byte here, and remove_prefix must not go past the end.
  data.remove_prefix(std::min<std::size_t>(data.size(), 2));
  // Only whole pairs are converted; an odd last byte becomes a character of its own. Five bytes
  // give two characters from the first four and a third from the fifth.
  String text = Utf16LEToString(data.substr(0, data.size() & ~std::size_t{1}));
  if (data.size() % 2) text += Char(static_cast<unsigned char>(data.back()));
  return text;
}

}  // namespace qk
