// The language dispatcher: one component, usually on the main form, that
// keeps every container linked to it on the same languages. It holds the
// application's language count, names, active language and default-language
// settings, pushes them to each container as it links, and switches all of
// them, in linking order, when its active language changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"
#include "runtime/testmode.h"

#include <memory>
#include <vector>

namespace qk {

class TQKBFileManager;

// Keeps every container linked to it on the same languages and switches
// them all at once.
class TqkLangDispatcher : public TComponent {
  QK_CLASS(TqkLangDispatcher, TComponent)
public:
  // One language, named "Language N1", active.
  explicit TqkLangDispatcher(TComponent* owner);
  // Every linked container is left without a dispatcher.
  ~TqkLangDispatcher() override;

  // ---- Linked containers, in linking order, not owned
  int QkLangsCount() const { return static_cast<int>(FQKComponents.size()); }
  TqkCustomLang* QkLangs(int index) const;  // EListError outside the list
  // Appends container (once) and brings it to the dispatcher's languages:
  // count, names, default language, then the active language (loaded from
  // FileName when the file exists).
  void RegisterContainer(TqkCustomLang* container);
  // Removes the first occurrence of container, if any.
  void UnregisterContainer(TqkCustomLang* container);

  // ---- Languages, pushed to every linked container
  // The language (from 1) every linked container shows.
  int ActiveLanguage() const { return FActiveLanguage; }
  // Asks the dispatcher's veto, then each container's, then switches every
  // container in linking order. Each container checks the range itself.
  void SetActiveLanguage(int value);
  int NumOfLanguages() const { return FNumOfLanguages; }
  // Stored as given; names are added or cut to match. A linked container
  // raises for values below 1.
  void SetNumOfLanguages(int value);
  // One name per language, in language order.
  TStrings* LangNames() const { return FLangNames.get(); }
  // Renames the languages of every container, keeping each on its number;
  // no names means one language.
  void SetLangNames(TStrings* value);
  // The active language's name.
  const String& Language() const { return FLanguage; }
  // A name of LangNames (any letter case); switches to its number.
  // ELanguageError "Language name shall be included in LangNames
  // property!" for another; a vetoed switch keeps the name it had.
  void SetLanguage(const String& value);
  // The containers' DefaultLanguage and UseDefaultLanguage (TqkCustomLang).
  int DefaultLanguage() const { return FDefaultLanguage; }
  void SetDefaultLanguage(int value);  // values outside 1..NumOfLanguages are ignored
  bool UseDefaultLanguage() const { return FUseDefaultLanguage; }
  void SetUseDefaultLanguage(bool value);

  // The language file each container is loaded from as it links.
  const String& FileName() const { return FFileName; }
  // Only stored: containers linked before are not loaded again.
  void SetFileName(const String& value) { FFileName = value; }

  // Owned; form streams read the settings into it.
  TTestModeInfo* TestModeInfo() const { return FTestModeInfo.get(); }

  // ---- Language files (dispatcherfiles.cpp): every linked container
  // loaded from or saved into one file, a text file parsed once for all.

  // Linking: when FileName (or, failing that, its full path) names an
  // existing file, the container is loaded from it on the dispatcher's
  // active language, and the dispatcher takes the container's language
  // names and count. False when there is no such file.
  bool LoadOnLinking(TqkCustomLang* container);
  // A QKB file (".qkb" in any letter case) loads every container's own
  // record; a text file is parsed once for all. Every container is then
  // switched and runs its end-of-loading step again, and the dispatcher
  // takes the first container's language names and count.
  void LoadAllFromFile(const String& fileName);
  // Every container written into one QKL file (TqkCustomLang::SaveAllToFile),
  // which is read and written once.
  void SaveAllToFile(const String& fileName, StringView delimiter);
  // Every container's record replaced in (or added to) the file, which is
  // read and written once.
  void SaveAllToBinaryFile(const String& fileName);
  // Every container from the stream's records; the dispatcher then takes
  // the first container's language names and count.
  void LoadAllFromBinaryStream(TStream& stream);
  // The manager that loads containers from a QKB FileName, made at the
  // first such load and kept with the dispatcher; nullptr before.
  TQKBFileManager* QKBManager() const { return FQKBManager.get(); }

  TLinkToDispatcherEvent OnLinkToDispatcher;  // a container has just linked
  TLanguageChangingEvent OnLanguageChanging;  // may veto a switch
  TNotifyEvent OnLanguageChanged;             // after a switch

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  bool Loading() const { return ComponentState().Contains(csLoading); }
  // True when a container's or the dispatcher's handler vetoes value.
  bool SwitchVetoed(int value);

  std::vector<TqkCustomLang*> FQKComponents;
  int FActiveLanguage = 1;
  int FNumOfLanguages = 1;
  String FLanguage;
  std::unique_ptr<TStringList> FLangNames;
  String FFileName;
  std::unique_ptr<TTestModeInfo> FTestModeInfo;
  std::unique_ptr<TQKBFileManager> FQKBManager;
  bool FUseDefaultLanguage = false;
  int FDefaultLanguage = 1;
};

}  // namespace qk
