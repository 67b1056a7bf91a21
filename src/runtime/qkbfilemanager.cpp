/*
 * Keeps the records of a QKB file as two parallel lists, containers in FComponents and owner names
 * in FOwners, so every change must touch the same index in both. Each record carries a flag
 * telling whether the manager deletes its container or merely listens for its removal. Reading
 * goes through a fresh container without owner: the record's class is checked, the record is read
 * into the fresh container, and only then are its contents handed on. Operations that replace all
 * records build the new set first and clear the old one last.
 */
#include "runtime/qkbfilemanager.h"

#include "langfiles/qkbfile.h"
#include "langfiles/sharedqkbfile.h"
#include "platform/core/ansistrings.h"
#include "platform/core/classregistry.h"
#include "platform/core/errormessages.h"
#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/reader.h"
#include "platform/streams/stream.h"
#include "platform/streams/writer.h"
#include "runtime/entrylines.h"

#include <functional>
#include <unordered_set>
#include <utility>

namespace qk {

QK_IMPLEMENT_CLASS(TQKBFileManager)

namespace {

// Set on the container being read and on the one it is read for, so that
// neither switches, rebuilds or looks its owner up meanwhile; cleared
// however the read ends.
class TQKBLoadingScope {
public:
  TQKBLoadingScope(TqkCustomLang& a, TqkCustomLang& b) : FA(a), FB(b) { FA.FQKBLoading = FB.FQKBLoading = true; }
  ~TQKBLoadingScope() { FA.FQKBLoading = FB.FQKBLoading = false; }

private:
  TqkCustomLang& FA;
  TqkCustomLang& FB;
};

// A record is read only as a registered container class: anything else in
// a file is an error, not a component brought to life.
TClass RecordClass(TStream& stream, std::uint32_t position, int index) {
  // Only the prefix and the class name are read here, which leaves the stream in the middle of the
  // record; ReadRecord therefore seeks to the position again. The index counts from 0 and the
  // message from 1, so index 0 is reported as record 1.
  stream.SetPosition(position);
  TReader reader(stream);
  reader.ReadSignature();
  std::int64_t childPos;
  reader.ReadPrefix(childPos);
  const String className = reader.ReadStr();
  const TClass cls = GetClass(className);
  if (!cls || !cls->InheritsFrom(TqkCustomLang::StaticClass()))
    throw EQKBFormatError(Format(u"Corrupt QKB file: record %d holds a %s, not a translation container",
                                 {index + 1, className}));
  return cls;
}

void ReadRecord(TStream& stream, std::uint32_t position, TqkCustomLang& into) {
  stream.SetPosition(position);
  TReader reader(stream);
  reader.ReadRootComponent(&into);
}

// The container's class is registered under its name before a record is
// read as it; a different class of that name makes that impossible.
void EnsureRegistered(const TqkCustomLang& comp) {
  const TClass cls = comp.ClassType();
  // A failed registration is swallowed because the comparison below decides: whatever happened,
  // the name must now lead to exactly this class, or the error names the container.
  try {
    if (!GetClass(cls->Name())) RegisterClass(cls);
  } catch (const Exception&) {
  }
  if (GetClass(cls->Name()) == cls) return;
  const String where = comp.Owner() ? comp.Owner()->ClassName() + u"." + comp.Name() : comp.Name();
  throw ELanguageError(Format(u"Unable to obtain %s class reference for %s! Please be sure you don't use "
                              u"the VCL and CLX units in the same application.",
                              {cls->Name(), where}));
}

// The owner's own line of the list (from the second line on) moves to the front.
void MoveOwnerLineFirst(TStrings& list, const String& ownerPrefix) {
  for (int i = 1; i < list.Count(); ++i)
    if (list.Strings(i).starts_with(ownerPrefix)) {
      list.Move(i, 0);
      return;
    }
}

bool KeepsOwnerLineFirst(TStringsType kind) {
  return kind == stCaptions || kind == stHints || kind == stFonts || kind == stCharSets;
}

}  // namespace

void TQKBFileManager::TakeOverRecord(TqkCustomLang& copy, TqkCustomLang& comp) {
  comp.SetStoreAsUTF8(copy.StoreAsUTF8());
  // The delimiter is settled on the copy before any list is assigned, because Assign takes the
  // lines over as they are and comp expects its own delimiter in them.
  if (copy.LangDelim() != comp.LangDelim()) copy.SetLangDelim(comp.LangDelim());
  // A record written with TAB as the delimiter does not store it (it is the
  // property's stream default): its lines arrive with TABs in a copy that
  // believes in its own delimiter, as a form resource's do.
  if (copy.LooksTabDelimited()) copy.ChangeLangDelim('\t', copy.LangDelim());
  const String ownerKey = comp.FileOwnerKey();
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    TStrings* from = copy.GetPropListByType(TStringsType(kind));
    TStrings* to = comp.GetPropListByType(TStringsType(kind));
    // A kind that either container has no list for is passed over, and comp keeps what it had for
    // it.
    if (!from || !to) continue;
    to->Assign(from);
    // The delimiter is part of the prefix so that only the whole name matches: for the owner
    // TForm1 a line starting with TForm10 is not moved.
    if (!ownerKey.empty() && KeepsOwnerLineFirst(TStringsType(kind)))
      MoveOwnerLineFirst(*to, ownerKey + comp.LangDelimChar());
  }
  comp.SetLangNames(copy.LangNames());
  TqkExtendedItems& items = *comp.ExtendedTranslations();
  items.Clear();
  const TqkExtendedItems& read = *copy.ExtendedTranslations();
  for (int i = 0; i < read.Count(); ++i) {
    TqkExtendedItem* item = items.Add();
    item->SetIdentifier(read.Items(i)->StoredIdentifier());
    // The type is worked out against comp's own components instead of being copied from the
    // record. The identifier has to be set first, since the lookup reads it back from the item.
    item->SetPropertyType(comp.GetPropTypeByPath(item->StoredIdentifier()));
    item->SetValues(read.Items(i)->Values());
  }
}

namespace {

// The manager is no component: this one hears, for it, the removal of the
// containers handed to Add.
class TRemovalWatch : public TComponent {
  QK_CLASS(TRemovalWatch, TComponent)
public:
  explicit TRemovalWatch(std::function<void(TComponent*)> removed) : TComponent(nullptr), FRemoved(std::move(removed)) {}

protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    // The manager's Forget runs from here while the container is being destroyed, so it may
    // compare the pointer but must not use the object.
    if (operation == opRemove) FRemoved(component);
  }

private:
  std::function<void(TComponent*)> FRemoved;
};

QK_IMPLEMENT_CLASS(TRemovalWatch)

std::unique_ptr<TqkCustomLang> NewContainer(TClass cls) {
  // The cast is unchecked and relies on the callers: cls comes either from RecordClass, which has
  // tested the ancestry, or from an existing container. With no owner, the returned pointer alone
  // decides when the container dies.
  return std::unique_ptr<TqkCustomLang>(static_cast<TqkCustomLang*>(cls->CreateInstance(nullptr)));
}

}  // namespace

// The watch keeps a pointer to this manager, which is one reason the manager can be neither copied
// nor moved.
TQKBFileManager::TQKBFileManager()
    : FWatch(std::make_unique<TRemovalWatch>([this](TComponent* container) { Forget(container); })),
      FOwners(std::make_unique<TStringList>()),
      FFixedLanguages(std::make_unique<TStringList>()),
      FHeader(QKBMagic) {
  FFixedLanguages->SetSorted(true);
  FFixedLanguages->SetDuplicates(dupIgnore);
}

// Clearing must come before the members are destroyed, because letting go of foreign containers
// still needs FWatch.
TQKBFileManager::~TQKBFileManager() { Clear(); }

std::unique_ptr<TQKBFileManager> TQKBFileManager::CreateByName(const String& fileName) {
  auto manager = std::make_unique<TQKBFileManager>();
  // A device or a pipe (/dev/stdout) is written in place, with nothing to merge into.
  if (FileExists(fileName) && !IsSpecialFile(fileName)) manager->LoadAllFromFile(fileName);
  return manager;
}

TqkCustomLang* TQKBFileManager::qkComponents(int index) const {
  // Remove and Move call this function just for this check, so it has to throw before they change
  // anything.
  if (index < 0 || index >= CompCount()) throw EListError(ListIndexOutOfBoundsText(index));
  return FComponents[static_cast<std::size_t>(index)].Container;
}

void TQKBFileManager::SetFixedLanguages(const TStrings* value) {
  FFixedLanguages->Clear();
  if (value) FFixedLanguages->AddStrings(*value);
}

void TQKBFileManager::Release(TRecord& record) {
  // The record's pointer is emptied first, so that the search below for other holders of the
  // container does not find this very record. A container the manager owns was never given a
  // notice, so deleting it needs no withdrawal.
  TqkCustomLang* container = std::exchange(record.Container, nullptr);
  if (record.Owned) {
    delete container;
    return;
  }
  // Another record may hold the same container: it is still heard then.
  for (const TRecord& other : FComponents)
    if (other.Container == container) return;
  container->RemoveFreeNotification(FWatch.get());
}

void TQKBFileManager::Forget(TComponent* container) {
  // Walking backwards keeps the indexes still to be visited valid after an erase: with A, B, A and
  // A destroyed, index 2 goes, then index 0, and B remains.
  for (int i = CompCount() - 1; i >= 0; --i)
    if (FComponents[static_cast<std::size_t>(i)].Container == container) {
      FComponents.erase(FComponents.begin() + i);
      FOwners->Delete(i);
    }
}

void TQKBFileManager::Clear() {
  // Every record goes, so a container handed to Add for several records is
  // let go once, without asking the others (Release) for each.
  std::unordered_set<TqkCustomLang*> letGo;
  for (TRecord& record : FComponents) {
    if (record.Owned) {
      delete record.Container;
    } else if (letGo.insert(record.Container).second) {
      record.Container->RemoveFreeNotification(FWatch.get());
    }
  }
  FComponents.clear();
  FOwners->Clear();
}

bool TQKBFileManager::TOwnerNameLess::operator()(const String& a, const String& b) const {
  // Length is compared first and text only between equal lengths, so TMain (5) sorts before TAbout
  // (6), while TMain and tmain count as the same name. The order serves lookup alone and is not
  // alphabetical.
  return a.size() != b.size() ? a.size() < b.size() : AnsiCompareText(a, b) < 0;
}

TQKBFileManager::TOwnerIndex TQKBFileManager::IndexOwners() const {
  TOwnerIndex records;
  // try_emplace keeps the earliest entry, so when records 0 and 2 share an owner name, the index
  // leads to 0.
  for (int i = 0; i < CompCount(); ++i) records.try_emplace(OwnerNames(i), i);
  return records;
}

int TQKBFileManager::Add(TqkCustomLang* comp) {
  TOwnerIndex records = IndexOwners();
  return Add(comp, records);
}

void TQKBFileManager::AddAll(std::span<TqkCustomLang* const> comps) {
  // One index serves the whole run and Add extends it, so a later container of the same owner
  // replaces an earlier one from this very call.
  TOwnerIndex records = IndexOwners();
  for (TqkCustomLang* comp : comps) Add(comp, records);
}

int TQKBFileManager::Add(TqkCustomLang* comp, TOwnerIndex& records) {
  const String owner = comp->FileOwnerKey();
  comp->FreeNotification(FWatch.get());
  // A new entry gets the current count as its index, which is where push_back puts the record:
  // with 3 records, the new one is 3. A container without an owner name never matches and is
  // always appended.
  const auto [found, isNew] = owner.empty() ? std::pair(records.end(), true) : records.try_emplace(owner, CompCount());
  if (isNew) {
    FComponents.push_back({comp, false});
    return FOwners->Add(owner);
  }
  TRecord& record = FComponents[static_cast<std::size_t>(found->second)];
  // Adding the same container again must not release it, since that would withdraw the notice just
  // requested, or delete the container if the record owned it.
  if (record.Container != comp) Release(record);
  record = {comp, false};
  return found->second;
}

void TQKBFileManager::Remove(int index) {
  // Called for its range check only; the result is not needed.
  qkComponents(index);
  Release(FComponents[static_cast<std::size_t>(index)]);
  FComponents.erase(FComponents.begin() + index);
  FOwners->Delete(index);
}

void TQKBFileManager::Move(int fromIndex, int toIndex) {
  qkComponents(fromIndex);
  qkComponents(toIndex);
  // toIndex is the final position, counted after the record has been taken out: moving 0 to 2 in
  // A, B, C leaves B, C, and inserting at 2 gives B, C, A. Both indexes are checked before the
  // first change.
  const TRecord record = FComponents[static_cast<std::size_t>(fromIndex)];
  FComponents.erase(FComponents.begin() + fromIndex);
  FComponents.insert(FComponents.begin() + toIndex, record);
  FOwners->Move(fromIndex, toIndex);
}

void TQKBFileManager::SaveToStream(TStream& stream) const {
  std::vector<String> owners;
  for (int i = 0; i < FOwners->Count(); ++i) owners.push_back(FOwners->Strings(i));
  WriteQKBFile(
      stream, *FFixedLanguages, owners,
      [&](int index) {
        TqkCustomLang& comp = *FComponents[static_cast<std::size_t>(index)].Container;
        // The link to a dispatcher belongs to the running program, not to the file.
        TqkLangDispatcher* dispatcher = std::exchange(comp.FLangDispatcher, nullptr);
        // The link is put back on either way out, because the containers are live ones and a
        // failed write must not leave them cut off from their dispatcher.
        try {
          TWriter(stream).WriteRootComponent(&comp);
        } catch (...) {
          comp.FLangDispatcher = dispatcher;
          throw;
        }
        comp.FLangDispatcher = dispatcher;
      },
      FCommentsFileName);
}

void TQKBFileManager::SaveToFile(const String& fileName) const {
  TMemoryStream bytes;
  SaveToStream(bytes);
  WriteFileAtomically(fileName, bytes.Bytes());
}

namespace {

// The index entry of the owner's first record (letter case respected), or the index's end.
size_t FirstRecordOf(const TQKBHeader& header, const String& ownerClassName) {
  size_t entry = 0;
  while (entry < header.Index.size() && header.Index[entry].OwnerClassName != ownerClassName) ++entry;
  return entry;
}

}  // namespace

void TQKBFileManager::LoadFromStream(TqkCustomLang& comp, const String& ownerClassName, TStream& stream) {
  const TQKBHeader header = ReadQKBHeader(stream);
  LoadRecord(comp, header, FirstRecordOf(header, ownerClassName), stream);
}

void TQKBFileManager::LoadRecord(TqkCustomLang& comp, const TQKBHeader& header, size_t entry, TStream& stream) {
  // The fixed languages are taken before the entry is checked, so they change even when the file
  // has no record for the owner.
  FFixedLanguages->Clear();
  FFixedLanguages->SetText(header.FixedLanguages);
  if (entry >= header.Index.size()) return;
  // Called for the exception it throws on a foreign class. The copy below takes comp's class, not
  // the one named in the record.
  RecordClass(stream, header.Index[entry].Position, static_cast<int>(entry));
  EnsureRegistered(comp);
  const auto copy = NewContainer(comp.ClassType());
  // Declared after the copy so that it is destroyed before it; its destructor still writes to both
  // containers.
  TQKBLoadingScope loading(*copy, comp);
  ReadRecord(stream, header.Index[entry].Position, *copy);
  TakeOverRecord(*copy, comp);
}

void TQKBFileManager::LoadFromFile(TqkCustomLang& comp, const String& ownerClassName, const String& fileName) {
  if (const TSharedQKBFile* shared = SharedQKBFile(fileName)) {
    TReadOnlyMemoryStream file(shared->Bytes);
    const auto found = shared->FirstRecords.find(ownerClassName);
    // A name that is not found becomes the index's size, the same mark FirstRecordOf gives, and
    // LoadRecord then leaves comp alone.
    LoadRecord(comp, shared->Header, found == shared->FirstRecords.end() ? shared->Header.Index.size() : found->second,
               file);
    return;
  }
  TBytesStream file(ReadFileBytes(fileName));
  LoadFromStream(comp, ownerClassName, file);
}

void TQKBFileManager::LoadAllFromStream(TStream& stream) {
  const TQKBHeader header = ReadQKBHeader(stream);
  // The containers read so far are held here, so an exception at a later record frees them and the
  // manager's own records stay untouched until Clear below.
  std::vector<std::unique_ptr<TqkCustomLang>> read;
  for (std::size_t i = 0; i < header.Index.size(); ++i) {
    auto comp = NewContainer(RecordClass(stream, header.Index[i].Position, static_cast<int>(i)));
    comp->FQKBLoading = true;
    ReadRecord(stream, header.Index[i].Position, *comp);
    comp->FQKBLoading = false;
    read.push_back(std::move(comp));
  }
  const String comments = ReadQKBComments(stream);
  Clear();
  FFixedLanguages->Clear();
  FFixedLanguages->SetText(header.FixedLanguages);
  for (std::size_t i = 0; i < read.size(); ++i) {
    FComponents.push_back({read[i].release(), true});
    FOwners->Add(header.Index[i].OwnerClassName);
  }
  FCommentsFileName = comments;
}

void TQKBFileManager::LoadAllFromFile(const String& fileName) {
  TBytesStream file(ReadFileBytes(fileName));
  LoadAllFromStream(file);
}

void TQKBFileManager::LoadPropFromFile(TStringsType propType, const String& fileName, TqkCustomLang& comp,
                                       const String& ownerClassName) {
  const auto temporary = NewContainer(comp.ClassType());
  temporary->FQKBLoading = true;
  // The list reaches comp in comp's delimiter.
  temporary->SetLangDelim(comp.LangDelim());
  // The temporary has no owner to take a name from, so it is lent comp's key; TakeOverRecord needs
  // that key to bring the owner's line to the front.
  temporary->OwnerClassName4Loading = comp.FileOwnerKey();
  LoadFromFile(*temporary, ownerClassName, fileName);
  TStrings* from = temporary->GetPropListByType(propType);
  TStrings* to = comp.GetPropListByType(propType);
  if (from && to) to->Assign(from);
}

void TQKBFileManager::AssignTo(TPersistent* dest) const {
  auto* other = dynamic_cast<TQKBFileManager*>(dest);
  if (!other) {
    TPersistent::AssignTo(dest);
    return;
  }
  // Assigning to itself would otherwise replace the records with copies and let go of the
  // containers handed to Add.
  if (other == this) return;
  std::vector<std::unique_ptr<TqkCustomLang>> copies;
  for (const TRecord& record : FComponents) {
    TMemoryStream bytes;
    TWriter(bytes).WriteRootComponent(record.Container);
    // The stream stands at its end after writing and has to be rewound before the copy can be read
    // from it.
    bytes.SetPosition(0);
    auto copy = NewContainer(record.Container->ClassType());
    copy->FQKBLoading = true;
    TReader(bytes).ReadRootComponent(copy.get());
    copy->FQKBLoading = false;
    copies.push_back(std::move(copy));
  }
  other->Clear();
  other->FHeader = FHeader;
  other->SetFixedLanguages(FFixedLanguages.get());
  other->FCommentsFileName = FCommentsFileName;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    other->FComponents.push_back({copies[i].release(), true});
    // The names are copied from this manager's list, because the copies have no owner from which a
    // name could be derived.
    other->FOwners->Add(FOwners->Strings(static_cast<int>(i)));
  }
}

}  // namespace qk
