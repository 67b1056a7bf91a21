// The language dispatcher: one component that switches the language of
// every container linked to it. Here it holds the test-mode settings that
// its containers read.
#pragma once

#include "platform/core/component.h"
#include "runtime/testmode.h"

#include <memory>

namespace qk {

class TqkLangDispatcher : public TComponent {
  QK_CLASS(TqkLangDispatcher, TComponent)
public:
  explicit TqkLangDispatcher(TComponent* owner);
  ~TqkLangDispatcher() override;

  // Owned; form streams read the settings into it.
  TTestModeInfo* TestModeInfo() const { return FTestModeInfo.get(); }

private:
  std::unique_ptr<TTestModeInfo> FTestModeInfo;
};

}  // namespace qk
