// The language dispatcher: one component that switches the language of
// every container linked to it. Here it holds the test-mode settings that
// its containers read.
#pragma once

#include "platform/core/component.h"
#include "platform/core/stringlist.h"
#include "runtime/testmode.h"

#include <memory>
#include <vector>

namespace qk {

class TqkCustomLang;

class TqkLangDispatcher : public TComponent {
  QK_CLASS(TqkLangDispatcher, TComponent)
public:
  explicit TqkLangDispatcher(TComponent* owner);
  ~TqkLangDispatcher() override;

  // Owned; form streams read the settings into it.
  TTestModeInfo* TestModeInfo() const { return FTestModeInfo.get(); }

  // The linked containers in linking order, not owned. Containers whose
  // Options delegate their lookups search them in this order.
  int QkLangsCount() const { return static_cast<int>(FQKComponents.size()); }
  TqkCustomLang* QkLangs(int index) const;  // EListError outside the list
  // Removes the first occurrence of container, if any.
  void UnregisterContainer(TqkCustomLang* container);
  // Kept by whoever links containers: for now the program (and its tests).
  std::vector<TqkCustomLang*> FQKComponents;

  // ---- Languages: the smallest form that the file operations need.
  int ActiveLanguage() const { return FActiveLanguage; }
  int NumOfLanguages() const { return FNumOfLanguages; }
  TStrings* LangNames() const { return FLangNames.get(); }
  const String& Language() const { return FLanguage; }
  // Copies the names into every linked container; their count (1 for none)
  // becomes the number of languages.
  void SetLangNames(TStrings* value);
  // Names new languages "Language N" and their number; every linked
  // container gets the count.
  void SetNumOfLanguages(int value);

  // ---- Language files (dispatcherfiles.cpp): every linked container
  // loaded from or saved into one file, a text file parsed once for all.
  // The file each container is loaded from when it links.
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  // Linking: when FileName (or, failing that, its full path) names an
  // existing file, the container is loaded from it on the dispatcher's
  // active language, and the dispatcher takes the container's language
  // names and count. False when there is no such file.
  bool LoadOnLinking(TqkCustomLang* container);
  void LoadAllFromFile(const String& fileName);
  void SaveAllToFile(const String& fileName, StringView delimiter);

private:
  std::unique_ptr<TTestModeInfo> FTestModeInfo;
  int FActiveLanguage = 1;
  int FNumOfLanguages = 1;
  String FLanguage;
  std::unique_ptr<TStringList> FLangNames;
  String FFileName;
};

}  // namespace qk
