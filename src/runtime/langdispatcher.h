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
  // Links a container once: it takes the dispatcher's languages and is
  // switched to the active one.
  void RegisterContainer(TqkCustomLang* container);
  // Removes the first occurrence of container, if any.
  void UnregisterContainer(TqkCustomLang* container);
  std::vector<TqkCustomLang*> FQKComponents;

  // The languages every linked container follows. Only stored here: the
  // dispatcher's own switching of its containers is not built yet.
  int ActiveLanguage() const { return FActiveLanguage; }
  int NumOfLanguages() const { return FNumOfLanguages; }
  TStrings* LangNames() const { return FLangNames.get(); }
  const String& Language() const { return FLanguage; }
  int DefaultLanguage() const { return FDefaultLanguage; }
  bool UseDefaultLanguage() const { return FUseDefaultLanguage; }
  int FActiveLanguage = 1;
  int FNumOfLanguages = 1;
  String FLanguage;
  int FDefaultLanguage = 1;
  bool FUseDefaultLanguage = false;

private:
  std::unique_ptr<TTestModeInfo> FTestModeInfo;
  std::unique_ptr<TStringList> FLangNames;
};

}  // namespace qk
