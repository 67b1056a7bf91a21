#include "runtime/langdispatcher.h"

#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TqkLangDispatcher,
                   Prop(u"TestModeInfo", &TqkLangDispatcher::TestModeInfo, nullptr))

TqkLangDispatcher::TqkLangDispatcher(TComponent* owner)
    : TComponent(owner), FTestModeInfo(std::make_unique<TTestModeInfo>()), FLangNames(std::make_unique<TStringList>()) {
  FLangNames->Add(u"Language N1");
}

TqkLangDispatcher::~TqkLangDispatcher() = default;

TqkCustomLang* TqkLangDispatcher::QkLangs(int index) const {
  if (index < 0 || index >= QkLangsCount()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
  return FQKComponents[static_cast<std::size_t>(index)];
}

void TqkLangDispatcher::UnregisterContainer(TqkCustomLang* container) {
  auto found = std::find(FQKComponents.begin(), FQKComponents.end(), container);
  if (found != FQKComponents.end()) FQKComponents.erase(found);
}

}  // namespace qk
