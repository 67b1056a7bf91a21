// TReader: components, their properties, their extra data, references
// resolved after the whole stream, and Loaded.
#include "platform/core/classregistry.h"
#include "platform/core/collection.h"
#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/propertypath.h"
#include "platform/core/propertytext.h"
#include "platform/core/sysutils.h"
#include "platform/streams/globalfixups_p.h"
#include "platform/streams/reader.h"
#include "platform/streams/streamedproperties_p.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace qk {

namespace {

// An error already told to OnError and worded with its place in the stream;
// enclosing properties and components pass it on unchanged.
class EReportedReadError : public EReadError {
public:
  using EReadError::EReadError;
};

[[noreturn]] void InvalidValue() { throw EReadError(InvalidPropertyValueText()); }

// Never destroyed: finders unregister themselves from static destructors.
std::vector<TFindGlobalComponent>& GlobalFinders() {
  static auto* finders = new std::vector<TFindGlobalComponent>;
  return *finders;
}

// The component a reference's holder goes with: the instance itself, or
// the nearest component among its owners (a font's control, an item's).
TComponent* HolderOf(TObject* instance, TComponent* root) {
  // A font is not a component, so step 1 tries its owner. The limit of 16 steps ends the walk even
  // if owners form a circle; the root then stands in.
  auto persistent = As<TPersistent>(instance);
  for (int step = 0; persistent && step < 16; ++step, persistent = persistent->GetOwner())
    if (auto component = As<TComponent>(persistent)) return component;
  return root;
}

// A second window of a class made while the first still exists (one that
// was closed but not yet freed) is named Name_1, Name_2, ... among its
// owner's components, as the platform's reader names it.
String UniqueRootName(const TComponent& root, const String& name) {
  const TComponent* owner = root.Owner();
  auto taken = [&](const String& candidate) {
    const TComponent* found = owner ? owner->FindComponent(candidate) : nullptr;
    return found && found != &root;
  };
  if (!taken(name)) return name;
  for (int i = 1;; ++i)
    if (String candidate = name + u"_" + IntToStr(i); !taken(candidate)) return candidate;
}

}  // namespace

void RegisterFindGlobalComponent(TFindGlobalComponent finder) {
  auto& finders = GlobalFinders();
  // Registering a finder twice has no effect, so one unregistration is enough to remove it.
  if (std::find(finders.begin(), finders.end(), finder) == finders.end()) finders.push_back(finder);
}

void UnregisterFindGlobalComponent(TFindGlobalComponent finder) {
  auto& finders = GlobalFinders();
  finders.erase(std::remove(finders.begin(), finders.end(), finder), finders.end());
}

// Finders are asked in the order they were registered, and the first hit wins.
TComponent* FindGlobalComponent(StringView name) {
  for (auto finder : GlobalFinders())
    if (TComponent* found = finder(name)) return found;
  return nullptr;
}

// Reads one stream in two stages: ReadRootPart applies the data and collects references and
// components, then FinishRoot resolves and calls Loaded. If either throws, components made here
// are freed, while a root passed in survives without its loading flags.
TComponent* TReader::ReadRootComponent(TComponent* root, TComponent* owner) {
  FLoaded.clear();
  FCreated.clear();
  FFixups.clear();
  try {
    root = ReadRootPart(root, owner);
    FinishRoot();
  } catch (...) {
    Abandon();
    throw;
  }
  return root;
}

// Uses one reader per stream on the same root and finishes only after the last. With an ancestor's
// and a descendant's stream, the second can thus replace references from the first, and Loaded
// runs once per component.
void TReader::ReadInheritedRoot(TComponent* root, const std::vector<TStream*>& streams) {
  std::unique_ptr<TReader> reader;
  try {
    for (TStream* stream : streams) {
      auto next = std::make_unique<TReader>(*stream);
      if (reader) {
        // The lists move on before the old reader is replaced, so Abandon on the current reader
        // also covers components created from earlier streams.
        next->FLoaded = std::move(reader->FLoaded);
        next->FFixups = std::move(reader->FFixups);
        next->FCreated = std::move(reader->FCreated);
      }
      reader = std::move(next);
      reader->ReadRootPart(root, nullptr);
    }
    if (reader) reader->FinishRoot();
  } catch (...) {
    if (reader) reader->Abandon();
    throw;
  }
}

// One stream of a root, up to its end; references and Loaded wait for FinishRoot.
TComponent* TReader::ReadRootPart(TComponent* root, TComponent* owner) {
  ReadSignature();
  std::int64_t childPos = 0;
  ReadPrefix(childPos);  // a root's flags only matter to designers
  const String className = ReadStr();
  const String name = ReadStr();
  try {
    if (!root) {
      root = CreateComponent(FindClass(className), owner);
      FCreated.push_back(root);
    }
    FRoot = root;
    FOwner = root;
    root->IncludeComponentState({csLoading, csReading});
    if (std::find(FLoaded.begin(), FLoaded.end(), root) == FLoaded.end()) FLoaded.push_back(root);
    if (!name.empty() && root->Name() != name) root->SetName(UniqueRootName(*root, name));
  } catch (const EStreamError&) {
    throw;
  } catch (const Exception& e) {
    throw EReadError(u"Error reading " + (name.empty() ? className : name) + u": " + e.Message());
  }
  ReadComponentData(root, 0);
  root->ExcludeComponentState({csReading});
  return root;
}

// References are set before any Loaded call, so a Loaded handler finds them in place. FLoaded
// holds a component ahead of its children, so the root comes first. Clearing FCreated gives up the
// right to free the components, so it waits until the Loaded calls have succeeded.
void TReader::FinishRoot() {
  FixupReferences();
  for (std::size_t i = 0; i < FLoaded.size(); ++i) FLoaded[i]->Loaded();
  FRoot = FOwner = FParent = nullptr;
  FLoaded.clear();
  FCreated.clear();
  // This root may be the form that references read earlier were waiting for.
  ResolveGlobalFixups();
}

// The loading states have to be cleared first, because that step compares FLoaded with FCreated,
// which FreeCreated empties while deleting.
void TReader::Abandon() {
  FPendingBlocks.clear();
  ClearLoadingStates();
  FreeCreated();
  FRoot = FOwner = FParent = nullptr;
}

// Components in FCreated are passed over, as they are about to be deleted; the flags come off
// those that existed before the read.
void TReader::ClearLoadingStates() {
  for (TComponent* component : FLoaded)
    if (std::find(FCreated.begin(), FCreated.end(), component) == FCreated.end())
      component->ExcludeComponentState({csLoading, csReading});
  FLoaded.clear();
  FFixups.clear();
}

// The last made first: what a component owns goes before it.
void TReader::FreeCreated() {
  while (!FCreated.empty()) {
    TComponent* component = FCreated.back();
    FCreated.pop_back();
    delete component;
  }
}

// Reads two lists, properties and then children, each closed by an end marker that ReadValue
// takes. Binary blocks are delivered between the two, so a component has its own data before its
// children are read.
void TReader::ReadComponentData(TComponent* component, int depth) {
  const String context = component->Name().empty() ? component->ClassName() : component->Name();
  const std::size_t blocksBefore = FPendingBlocks.size();
  while (!EndOfList()) ReadProperty(component, context);
  ReadValue();
  DeliverPendingBlocks(blocksBefore);
  // Reading the children changes FOwner and FParent at each level, so they are put back for the
  // siblings that follow.
  TComponent* savedOwner = FOwner;
  TComponent* savedParent = FParent;
  FParent = component->GetChildParent();
  FOwner = component->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  while (!EndOfList()) ReadComponent(depth + 1);
  ReadValue();
  FOwner = savedOwner;
  FParent = savedParent;
}

// Reads the header, finds or creates the component, and hands the rest to ReadComponentData. An
// inherited component is looked up by name in the current owner, since an earlier stream or the
// constructor has to have made it.
void TReader::ReadComponent(int depth) {
  if (depth > MaxFormNesting) Malformed(u"components nested too deeply", FPosition);
  std::int64_t childPos = 0;
  const TFilerFlags flags = ReadPrefix(childPos);
  const String className = ReadStr();
  const String name = ReadStr();
  TComponent* component = nullptr;
  bool created = false;
  try {
    if (flags.Contains(ffInherited)) {
      component = FOwner->FindComponent(name);
      if (!component) throw EReadError(u"Ancestor for '" + name + u"' not found");
    } else {
      component = CreateComponent(FindClass(className), FOwner);
      created = true;
      FCreated.push_back(component);
    }
    // Set before the name and parent, so that code reached by those calls already sees the
    // component as loading.
    component->IncludeComponentState({csLoading, csReading});
    if (created) component->SetName(name);
    if (flags.Contains(ffInline)) component->SetInline(true);
    if (FParent) {
      component->SetParentComponent(FParent);
      // The order is a 64-bit number from the stream: a negative one becomes 0 and a huge one is
      // capped to fit an int.
      if (flags.Contains(ffChildPos))
        FParent->SetChildOrder(component, static_cast<int>(std::clamp<std::int64_t>(childPos, 0, std::numeric_limits<std::int32_t>::max())));
    }
  } catch (const Exception& e) {
    // A component made here is taken off FCreated before it is deleted, or Abandon would delete it
    // again. One that was only found is not this reader's to delete.
    if (created) {
      FCreated.pop_back();
      delete component;
    } else if (component) {
      component->ExcludeComponentState({csLoading, csReading});
    }
    const String message = u"Error reading " + (name.empty() ? className : name) + u": " + e.Message();
    if (!Handled(message)) throw EReportedReadError(message);
    // The header is already read, so only the properties and children remain; skipping them leaves
    // the stream at the next sibling.
    SkipComponent(false, depth);
    return;
  }
  // Listed before its data is read, which puts it ahead of its children. The search avoids a
  // second entry for a component that an earlier stream listed.
  if (std::find(FLoaded.begin(), FLoaded.end(), component) == FLoaded.end()) FLoaded.push_back(component);
  ReadComponentData(component, depth);
  component->ExcludeComponentState({csReading});
}

// Steps over the same layout that ReadComponentData reads, without creating or setting anything.
// readHeader is false when the caller has already taken the prefix and the names.
void TReader::SkipComponent(bool readHeader, int depth) {
  if (depth > MaxFormNesting) Malformed(u"components nested too deeply", FPosition);
  if (readHeader) {
    std::int64_t childPos;
    ReadPrefix(childPos);
    ReadStrBytes();
    ReadStrBytes();
  }
  while (!EndOfList()) {
    ReadStrBytes();
    SkipValue();
  }
  ReadValue();
  while (!EndOfList()) SkipComponent(true, depth + 1);
  ReadValue();
}

// Without an OnError handler the answer is false, so the caller throws.
bool TReader::Handled(const String& message) {
  bool handled = false;
  if (OnError) OnError(*this, message, handled);
  return handled;
}

void TReader::ReadProperty(TPersistent* instance, const String& context) {
  const String path = ReadStr();
  // A failed read may stop in the middle of the value. Returning to its start and skipping it
  // whole puts the stream at the next property, whatever was consumed.
  const std::int64_t valueAt = FPosition;
  try {
    ReadPropertyPath(instance, path, context);
  } catch (const EReportedReadError&) {
    // Already reported with its full place by an inner property; wrapping it again would call
    // OnError twice for one error.
    throw;
  } catch (const Exception& e) {
    const String message = u"Error reading " + context + u"." + path + u": " + e.Message();
    if (!Handled(message)) throw EReportedReadError(message);
    SeekTo(valueAt);
    SkipValue();
  }
}

// Resolves a dotted path to the object that holds the last name: for "Font.Size" the target is the
// font and the property is Size. Names that cannot be read as a published property are offered to
// the data the object defines itself.
void TReader::ReadPropertyPath(TPersistent* instance, const String& path, const String& context) {
  const TPropPathTarget found = ResolvePropPath(instance, path);
  if (found.Status == TPropPathStatus::UnknownProperty)
    throw EPropertyError(PropertyDoesNotExistText(found.Name));
  auto target = As<TPersistent>(found.Instance);
  if (!target) throw EPropertyError(u"Invalid property path");
  const TPropInfo* prop = found.Prop;
  // An object property passes even without a setter, because a collection is filled in place;
  // ReadObjectValue refuses a reference to a component there.
  if (prop && (prop->HasSetProc() || prop->Kind() == tkClass)) {
    ReadPropValue(target, prop, context + u"." + path);
    return;
  }
  // Extra data the object declares; DefineProperty sets FPropFound.
  struct TForget {
    String& Name;
    ~TForget() { Name.clear(); }
  } forget{FPropName};
  FPropName = found.Name;
  FPropContext = context + u"." + path;
  FPropFound = false;
  DefineStreamedProperties(*this, target);
  // The two messages differ because a published property without a setter does exist, but nothing
  // could take its value.
  if (!FPropFound)
    throw EPropertyError(prop ? PropertyIsReadOnlyText() : PropertyDoesNotExistText(found.Name));
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo* prop, const String& context) {
  const TTypeInfo* type = prop->PropType();
  switch (prop->Kind()) {
    case tkInteger: {
      std::int64_t value;
      // An integer may be stored as an identifier, which is converted by type; a plain number is
      // checked against the range of the type instead.
      if (NextValue() == vaIdent) {
        value = TextToOrdinal(type, ReadIdent());
      } else {
        value = ReadInt64();
        CheckOrdinalRange(type, value);
      }
      SetOrdProp(instance, prop, value);
      break;
    }
    case tkChar:
    case tkWChar: {
      const TValueType next = NextValue();
      std::int64_t value;
      // A character comes either as its number or as text, so the tag is examined before anything
      // is consumed.
      if (next == vaInt8 || next == vaInt16 || next == vaInt32 || next == vaInt64) {
        value = ReadInt64();
        CheckOrdinalRange(type, value);
      } else {
        value = TextToOrdinal(type, ReadString());
      }
      SetOrdProp(instance, prop, value);
      break;
    }
    case tkEnumeration:
      SetOrdProp(instance, prop, TextToOrdinal(type, ReadIdent()));
      break;
    case tkSet: {
      CheckValue(vaSet);
      std::uint64_t mask = 0;
      // Member names follow one another until an empty one. Members with ordinals 0 and 2 give 1 |
      // 4 = 5; an empty set gives 0.
      for (String member = ReadStr(); !member.empty(); member = ReadStr()) {
        const std::int64_t ordinal = SetMemberOrdinal(type, member);
        if (ordinal < 0) InvalidValue();
        mask |= std::uint64_t{1} << ordinal;
      }
      SetOrdProp(instance, prop, static_cast<std::int64_t>(mask));
      break;
    }
    case tkInt64:
      SetInt64Prop(instance, prop, ReadInt64());
      break;
    case tkFloat:
      SetFloatProp(instance, prop, ReadFloat());
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      SetStrProp(instance, prop, ReadString());
      break;
    case tkClass:
      ReadObjectValue(instance, prop, context);
      break;
    case tkMethod: {
      if (NextValue() == vaNil) {
        ReadValue();
        SetMethodProp(instance, prop, TMethod());
        break;
      }
      // Handlers are looked up in the class of the root and bound to the root, whichever component
      // has the event.
      const TMethodInfo* method = FRoot->ClassType()->FindMethod(ReadIdent());
      if (!method) InvalidValue();
      SetMethodProp(instance, prop, method->Bind(FRoot));
      break;
    }
    default:
      throw EPropertyError(InvalidPropertyTypeText(prop->TypeName()));
  }
}

// An object property holds nil, the name of a component, or the items of a collection it already
// has. Both nil and a name first drop a waiting reference for the same property, which
// FixupReferences would otherwise set later over the newer value.
void TReader::ReadObjectValue(TPersistent* instance, const TPropInfo* prop, const String& context) {
  switch (NextValue()) {
    case vaNil:
      ReadValue();
      DropFixupOf(instance, prop);  // an inherited form clears its ancestor's reference
      SetObjectProp(instance, prop, nullptr);
      break;
    case vaIdent: {
      // Resolved once the whole stream is read: the component may come later.
      const String reference = ReadIdent();
      // Checked now rather than in FixupReferences, so the error arises while this property is
      // being read and can be skipped like any other.
      if (!prop->HasSetProc()) throw EPropertyError(PropertyIsReadOnlyText());
      DropFixupOf(instance, prop);
      FFixups.push_back({instance, prop, reference, context});
      break;
    }
    case vaCollection: {
      auto collection = As<TCollection>(GetObjectProp(instance, prop));
      if (!collection) InvalidValue();
      // NextValue only looked at the tag; this takes it, leaving the stream at the first item.
      ReadValue();
      ReadCollection(collection, context);
      break;
    }
    default:
      InvalidValue();
  }
}

// The stream's items replace the collection's. An integer before an item is
// its order in an ancestor's collection, which only designers use.
void TReader::ReadCollection(TCollection* collection, const String& context) {
  if (FValueDepth >= MaxValueNesting) Malformed(u"collections nested too deeply", FPosition);
  ++FValueDepth;
  collection->BeginUpdate();
  try {
    // Has to come before Clear: finding the references walks from their instances up through the
    // owners, which would be freed items afterwards.
    DropFixupsOf(collection);
    collection->Clear();
    for (int index = 0; !EndOfList(); ++index) {
      const TValueType next = NextValue();
      if (next == vaInt8 || next == vaInt16 || next == vaInt32 || next == vaInt64) ReadInt64();
      TCollectionItem* item = collection->Add();
      CheckValue(vaList);
      const String itemContext = context + u"[" + IntToStr(index) + u"]";
      // Marks the blocks that belong to this item, so they are delivered as soon as its properties
      // are read and those of the enclosing component keep waiting.
      const std::size_t blocksBefore = FPendingBlocks.size();
      while (!EndOfList()) ReadProperty(item, itemContext);
      ReadValue();
      DeliverPendingBlocks(blocksBefore);
    }
    ReadValue();
  } catch (...) {
    // Keeps BeginUpdate and the nesting count balanced on failure, since a handled error lets this
    // reader go on with the next property.
    collection->EndUpdate();
    --FValueDepth;
    throw;
  }
  collection->EndUpdate();
  --FValueDepth;
}

// A reference read before for the same property (an ancestor form's) that
// the value just read replaces.
void TReader::DropFixupOf(const TObject* instance, const TPropInfo* prop) {
  std::erase_if(FFixups, [&](const TFixup& fixup) { return fixup.Instance == instance && fixup.Prop == prop; });
}

// References read into items that are about to go (a collection given twice).
void TReader::DropFixupsOf(const TCollection* collection) {
  // The reference may sit in an object inside an item rather than in the item itself, so up to 16
  // objects along the owners are tested.
  auto inCollection = [collection](TObject* instance) {
    auto persistent = As<TPersistent>(instance);
    for (int step = 0; persistent && step < 16; ++step, persistent = persistent->GetOwner())
      if (auto item = As<TCollectionItem>(persistent); item && item->Collection() == collection) return true;
    return false;
  };
  std::erase_if(FFixups, [&](const TFixup& fixup) { return inCollection(fixup.Instance); });
}

// Each reference ends in one of three ways: set now, left to the global list when its form does
// not exist yet, or reported. A handled error leaves that property unset and the loop goes on.
void TReader::FixupReferences() {
  // Setters may add fix-ups of their own; take the list first.
  const std::vector<TFixup> fixups = std::move(FFixups);
  FFixups.clear();
  for (const TFixup& fixup : fixups) {
    try {
      TComponent* target = ResolveReference(fixup.Reference);
      if (!target && WaitsForAnotherForm(fixup.Reference)) {
        AddGlobalFixup(HolderOf(fixup.Instance, FRoot), fixup.Instance, fixup.Prop, fixup.Reference);
        continue;
      }
      if (!target) throw EReadError(u"Component " + fixup.Reference + u" not found");
      SetObjectProp(fixup.Instance, fixup.Prop, target);
    } catch (const Exception& e) {
      const String message = u"Error reading " + fixup.Context + u": " + e.Message();
      if (!Handled(message)) throw EReportedReadError(message);
    }
  }
}

// "Name" in the root, "Owner" for the root, "Root.Name" in another root.
TComponent* TReader::ResolveReference(StringView reference) const {
  const auto dot = reference.find(u'.');
  const StringView first = reference.substr(0, dot);
  const StringView rest = dot == StringView::npos ? StringView() : reference.substr(dot);
  if (SameText(first, u"Owner")) return FollowComponentPath(FRoot, rest);
  if (TComponent* own = FRoot->FindComponent(first)) return FollowComponentPath(own, rest);
  if (SameText(first, FRoot->Name())) return FollowComponentPath(FRoot, rest);
  return ResolveGlobalReference(reference);
}

// "Form.Component" naming a form that is neither this root nor one that
// exists: that form may be created later. A plain name must be found here.
bool TReader::WaitsForAnotherForm(StringView reference) const {
  const auto dot = reference.find(u'.');
  if (dot == StringView::npos || dot == 0) return false;
  const StringView first = reference.substr(0, dot);
  return !SameText(first, u"Owner") && !SameText(first, FRoot->Name()) && !FRoot->FindComponent(first) &&
         !FindGlobalComponent(first);
}

void TReader::DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData,
                             bool hasData) {
  // The object offers its names one by one; all but the one being read are ignored, as is a second
  // offer of the same name or one without a read procedure.
  if (FPropFound || !readData || !SameText(name, FPropName)) return;
  FPropFound = true;
  // The reader must take exactly the one value, or the stream falls out of step.
  const std::int64_t start = FPosition;
  // Skipping the value first tells where it ends; a procedure that stops short of that point or
  // runs past it is an error.
  SkipValue();
  const std::int64_t end = FPosition;
  SeekTo(start);
  readData(*this);
  if (FPosition != end) throw EReadError(InvalidPropertyValueText());
}

void TReader::DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                                   bool hasData) {
  // The bytes are taken from the stream at once, even though the procedure gets them later, so the
  // next property can be read. The context is stored too, because FPropContext will have changed
  // by then.
  if (FPropFound || !readData || !SameText(name, FPropName)) return;
  FPropFound = true;
  CheckValue(vaBinary);
  // Handed over once the object's published properties are all applied,
  // as the block may depend on them (an encoding, a delimiter).
  FPendingBlocks.push_back({std::move(readData), ReadBytesPayload(vaBinary), FPropContext});
}

// Delivers the blocks from index from on, oldest first. With from 1 and three blocks waiting,
// those at 1 and 2 go and the one at 0 stays for the enclosing object.
void TReader::DeliverPendingBlocks(std::size_t from) {
  while (FPendingBlocks.size() > from) {
    TPendingBlock pending = std::move(FPendingBlocks[from]);
    // Removed before its procedure runs, so a block that fails with a handled error is not
    // delivered again.
    FPendingBlocks.erase(FPendingBlocks.begin() + static_cast<std::ptrdiff_t>(from));
    try {
      TReadOnlyMemoryStream block(pending.Bytes);
      pending.Read(block);
    } catch (const Exception& e) {
      const String message = u"Error reading " + pending.Context + u": " + e.Message();
      if (!Handled(message)) throw EReportedReadError(message);
    }
  }
}

}  // namespace qk
