/*
 * Answers questions about classes at run time and makes instances of them. A class's published
 * table is built once, on the first call of Published, and starts from a copy of its parent's
 * property list, so building it builds the ancestors' tables too. Properties are found through a
 * hash index over that merged list, methods by climbing from class to parent. Copying between
 * persistent objects passes from the target's Assign to the source's AssignTo.
 */
#include "platform/core/object.h"

#include "platform/core/exceptions.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"

#include <algorithm>
#include <utility>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace qk {

namespace {

// Property names compare case-insensitively for A to Z.
struct TextHash {
  // Folds A to Z before mixing, because names that SameText calls equal must hash alike or
  // look-ups would miss them.
  std::size_t operator()(StringView s) const noexcept {
    std::size_t h = 14695981039346656037ull;
    for (Char c : s) h = (h ^ AsciiToLower(c)) * 1099511628211ull;
    return h;
  }
};
struct TextEqual {
  bool operator()(StringView a, StringView b) const noexcept { return SameText(a, b); }
};

}  // namespace

// Open addressing over the property names, at most half full: a look-up
// hashes the name once and usually compares one entry.
class TNameIndex {
public:
  // The size is a power of two, so that hash & (size - 1) picks a slot: 5 properties need 10 slots
  // and get 16. The slots left empty end Find's loop when a name is absent.
  void Build(const std::vector<const TPropInfo*>& props) {
    std::size_t size = 4;
    while (size < props.size() * 2) size *= 2;
    FSlots.assign(size, TSlot{});
    for (auto prop : props) {
      std::size_t hash = TextHash()(prop->Name());
      std::size_t i = hash & (size - 1);
      while (FSlots[i].Prop) i = (i + 1) & (size - 1);
      FSlots[i] = {hash, prop};
    }
  }
  const TPropInfo* Find(StringView name) const {
    std::size_t hash = TextHash()(name);
    std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      auto& slot = FSlots[i];
      if (!slot.Prop) return nullptr;
      if (slot.Hash == hash && SameText(slot.Prop->Name(), name)) return slot.Prop;
    }
  }

private:
  struct TSlot {
    std::size_t Hash = 0;
    const TPropInfo* Prop = nullptr;
  };
  std::vector<TSlot> FSlots;
};

// Own keeps this class's declarations alive; All and Index only point at them and at the
// ancestors', whose class information must therefore outlive this table.
struct TClassInfo::TPublished {
  TPublishedDecls Own;
  std::vector<const TPropInfo*> All;
  TNameIndex Index;
  std::unordered_map<StringView, const TMethodInfo*, TextHash, TextEqual> Methods;
};

TClassInfo::TClassInfo(String name, const TClassInfo* parent, TConstructor constructor,
                       TPublishedDeclsFunc published)
    : FName(std::move(name)),
      FParent(parent),
      FConstructor(constructor),
      FPublishedDecls(published) {
  FTypeInfo.Kind = tkClass;
  FTypeInfo.Name = FName;
  FTypeInfo.ClassType = this;
}

TClassInfo::TClassInfo(String name, const TClassInfo* parent, TPublishedDecls published)
    : TClassInfo(std::move(name), parent) {
  FGivenDecls = std::make_unique<TPublishedDecls>(std::move(published));
}

// Defined here because destroying the unique_ptr members needs TPublished and TPublishedDecls
// complete, and the header only declares them.
TClassInfo::~TClassInfo() = default;

bool TClassInfo::InheritsFrom(const TClassInfo* ancestor) const {
  for (auto c = this; c; c = c->FParent)
    if (c == ancestor) return true;
  return false;
}

const TClassInfo::TPublished& TClassInfo::Published() const {
  if (auto built = FPublishedReady.load(std::memory_order_acquire)) return *built;
  std::call_once(FPublishedOnce, [this] {
    auto p = std::make_unique<TPublished>();
    if (FParent) p->All = FParent->Published().All;
    if (FPublishedDecls) p->Own = FPublishedDecls();
    if (FGivenDecls) p->Own = std::move(*std::exchange(FGivenDecls, nullptr));
    std::unordered_map<StringView, bool, TextHash, TextEqual> declaredHere;
    for (auto& prop : p->Own.Properties) {
      // Without this check a second declaration would pass for a redeclaration below and quietly
      // replace the first.
      if (!declaredHere.emplace(prop->Name(), true).second)
        throw std::logic_error("property declared twice in one class");
      auto inherited = std::find_if(p->All.begin(), p->All.end(), [&](const TPropInfo* q) {
        return SameText(q->Name(), prop->Name());
      });
      if (inherited != p->All.end()) {
        // A redeclaration takes its ancestor's place.
        prop->SetNameIndex((*inherited)->NameIndex());
        *inherited = prop.get();
      } else {
        // A name index is the position in All: with A and B inherited, a class declaring B and C
        // gives them 1 and 2.
        prop->SetNameIndex(static_cast<int>(p->All.size()));
        p->All.push_back(prop.get());
      }
    }
    // Waits until All is final, since the index copies its pointers and would keep an ancestor's
    // property that was replaced later.
    p->Index.Build(p->All);
    for (auto& method : p->Own.Methods)
      if (!p->Methods.emplace(method->Name(), method.get()).second)
        throw std::logic_error("method published twice in one class");
    FPublished = std::move(p);
    // Stored last: the release pairs with the acquire above, so a thread that sees the pointer
    // sees the finished table.
    FPublishedReady.store(FPublished.get(), std::memory_order_release);
  });
  return *FPublished;
}

std::span<const TPropInfo* const> TClassInfo::Properties() const { return Published().All; }

const TPropInfo* TClassInfo::FindProperty(StringView name) const {
  return Published().Index.Find(name);
}

const TMethodInfo* TClassInfo::FindMethod(StringView name) const {
  for (auto c = this; c; c = c->FParent) {
    auto& methods = c->Published().Methods;
    auto found = methods.find(name);
    if (found != methods.end()) return found->second;
  }
  return nullptr;
}

// The constructor may cast arg without a check, so the caller must pass the kind of object the
// class expects.
TObject* TClassInfo::CreateInstance(TObject* arg) const {
  if (!FConstructor) throw EInvalidOperation(u"Cannot create an instance of class " + FName);
  return FConstructor(arg);
}

TClass TObject::StaticClass() {
  static const TClassInfo info(u"TObject", nullptr);
  return &info;
}

QK_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(const TPersistent* source) {
  if (!source) throw EConvertError(u"Cannot assign a nil to a " + ClassName());
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + dest->ClassName());
}

// An owner path of "Form1" gives a TFont "Form1.TFont"; an empty one leaves the class name alone.
String TPersistent::GetNamePath() const {
  String path = ClassName();
  if (auto owner = GetOwner()) {
    String ownerPath = owner->GetNamePath();
    if (!ownerPath.empty()) path = ownerPath + u'.' + path;
  }
  return path;
}

}  // namespace qk
