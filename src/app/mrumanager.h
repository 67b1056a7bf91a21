// The recent files of a window: at most Capacity names, the latest first. A
// name already in the list moves to the top instead of being added twice;
// names are compared exactly, since two names that differ in letter case are
// two files here. Names beyond Capacity are dropped. Kept in a section of its own
// ("<storage's section>\<form class>.<name>", values Item_0, Item_1, ...)
// loaded and saved with the form storage named by IniStorage.
#pragma once

#include "app/formstorage.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/stringlist.h"

#include <memory>

namespace qk {

// A string list whose Add follows the recent-files rule.
class TRecentFileList : public TStringList {
  QK_CLASS(TRecentFileList, TStringList)
public:
  explicit TRecentFileList(int capacity) : FCapacity(capacity) {}

  int Capacity() const { return FCapacity; }
  // Cuts the list to the new capacity.
  void SetCapacity(int value);
  // Puts s at the top (index 0) and returns 0.
  int AddObject(const String& s, TObject* object) override;
  // The index of the name s, compared exactly; -1 when absent.
  int IndexOfName(StringView s) const;

private:
  void DropBeyondCapacity();
  int FCapacity;
};

class TMRUManager : public TComponent, public TStorageClient {
  QK_CLASS(TMRUManager, TComponent)
public:
  explicit TMRUManager(TComponent* owner);
  ~TMRUManager() override;

  // The list; its Add applies the rule above.
  TRecentFileList* Strings() const { return FStrings.get(); }
  int Capacity() const { return FStrings->Capacity(); }
  void SetCapacity(int value) { FStrings->SetCapacity(value); }
  TFormStorage* IniStorage() const { return FIniStorage; }
  void SetIniStorage(TFormStorage* value);
  // The section of the settings file that holds the list.
  String IniSection() const;

  void LoadSettings(const TIniFile& file) override;
  void SaveSettings(TIniFile& file) override;

  // After every change of the list, loading included.
  TNotifyEvent OnChange;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::unique_ptr<TRecentFileList> FStrings;
  TFormStorage* FIniStorage = nullptr;
};

}  // namespace qk
