// The language dispatcher: one component that switches the language of
// every container linked to it. Here it holds the test-mode settings that
// its containers read.
#pragma once

#include "platform/core/component.h"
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

private:
  std::unique_ptr<TTestModeInfo> FTestModeInfo;
};

}  // namespace qk
