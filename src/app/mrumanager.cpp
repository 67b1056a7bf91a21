/*
 * Keeps a list of names with the newest first and copies it to and from the settings file.
 * AddObject holds the order and the limit, and the manager passes the list's change event on as
 * its own OnChange. While IniStorage is set, the manager is registered there as a client;
 * LoadSettings and SaveSettings read and write the section that IniSection names.
 */
#include "app/mrumanager.h"

#include "app/settingsfile.h"
#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/ini/inifile.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TRecentFileList)
QK_IMPLEMENT_CLASS(TMRUManager,
                   Prop(u"Capacity", &TMRUManager::Capacity, &TMRUManager::SetCapacity).Default(10),
                   Prop(u"IniStorage", &TMRUManager::IniStorage, &TMRUManager::SetIniStorage),
                   Prop(u"OnChange", &TMRUManager::OnChange))

void TRecentFileList::SetCapacity(int value) {
  FCapacity = std::max(value, 0);
  DropBeyondCapacity();
}

void TRecentFileList::DropBeyondCapacity() {
  if (Count() <= FCapacity) return;
  BeginUpdate();
  while (Count() > FCapacity) Delete(Count() - 1);
  EndUpdate();
}

int TRecentFileList::IndexOfName(StringView s) const {
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) == s) return i;
  return -1;
}

int TRecentFileList::AddObject(const String& s, TObject* object) {
  // Moving or inserting and then trimming form one update, so a list with one name too many isn't
  // announced. With capacity 2 and A, B held, adding C leaves C, A.
  BeginUpdate();
  const int existing = IndexOfName(s);
  if (existing >= 0)
    Move(existing, 0);
  else
    InsertObject(0, s, object);
  DropBeyondCapacity();
  EndUpdate();
  return 0;
}

TMRUManager::TMRUManager(TComponent* owner) : TComponent(owner), FStrings(std::make_unique<TRecentFileList>(10)) {
  FStrings->OnChange = [this](TObject*) { OnChange(this); };
}

TMRUManager::~TMRUManager() { SetIniStorage(nullptr); }

void TMRUManager::SetIniStorage(TFormStorage* value) {
  if (value == FIniStorage) return;
  if (FIniStorage) {
    FIniStorage->RemoveClient(this);
    FIniStorage->RemoveFreeNotification(this);
  }
  FIniStorage = value;
  if (FIniStorage) {
    FIniStorage->AddClient(this);
    FIniStorage->FreeNotification(this);
  }
}

void TMRUManager::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // The storage is already going away, so the pointer is just forgotten; the destructor then has
  // nothing to unregister from.
  if (operation == opRemove && component == FIniStorage) FIniStorage = nullptr;
}

String TMRUManager::IniSection() const {
  const String owner = Owner() ? Owner()->ClassName() + u"." : String();
  const String base = FIniStorage ? FIniStorage->IniSection() : String();
  return (base.empty() ? String() : base + u"\\") + owner + Name();
}

void TMRUManager::LoadSettings(const TIniFile& file) {
  const String section = IniSection();
  FStrings->BeginUpdate();
  FStrings->Clear();
  // Names are appended with Insert, as Add would put each one at the top and reverse the saved
  // order. Empty items are skipped, so gaps in the numbers close up.
  for (int i = 0; i < Capacity(); ++i) {
    const String item = file.ReadString(section, Format(u"Item_%d", {i}), u"");
    // A name the file holds twice is kept once, where it first stands.
    if (!item.empty() && FStrings->IndexOfName(item) < 0) FStrings->Insert(FStrings->Count(), item);
  }
  FStrings->EndUpdate();
}

void TMRUManager::SaveSettings(TIniFile& file) {
  const String section = IniSection();
  // Rewritten whole: no item numbers of a longer list, no numbers attached
  // to items (User_%d), which this list never keeps.
  file.EraseSection(section);
  for (int i = 0; i < FStrings->Count(); ++i)
    WriteSettingString(file, section, Format(u"Item_%d", {i}), FStrings->Strings(i));
}

}  // namespace qk
