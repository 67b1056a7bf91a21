#include "runtime/langdispatcher.h"

#include "platform/core/published.h"

namespace qk {

QK_IMPLEMENT_CLASS(TqkLangDispatcher,
                   Prop(u"TestModeInfo", &TqkLangDispatcher::TestModeInfo, nullptr))

TqkLangDispatcher::TqkLangDispatcher(TComponent* owner)
    : TComponent(owner), FTestModeInfo(std::make_unique<TTestModeInfo>()) {}

TqkLangDispatcher::~TqkLangDispatcher() = default;

}  // namespace qk
