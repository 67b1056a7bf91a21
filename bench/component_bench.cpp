// An owner taking in N components and letting them go, as a form does when
// it is made and freed: components that pass the notices of the others by
// (the Qt bridge's and the .ui reader's), labels, which hear only the
// removals of what they link to, and labels that all link to one pop-up
// menu. The time per component should stay flat as the owner grows.
#include "platform/core/component.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qk {

namespace {

class TQuietComponent final : public TComponent {
public:
  explicit TQuietComponent(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
};

template <class T>
void TakeInAndLetGo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<String> names;
  for (int i = 0; i < n; ++i) names.push_back(u"C" + IntToStr(i));
  for (auto _ : state) {
    TForm owner(nullptr);
    for (const String& name : names) (new T(&owner))->SetName(name);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_QuietComponents(benchmark::State& state) { TakeInAndLetGo<TQuietComponent>(state); }
void BM_Labels(benchmark::State& state) { TakeInAndLetGo<TLabel>(state); }

void BM_LabelsSharingAMenu(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TForm owner(nullptr);
    auto* menu = new TPopupMenu(&owner);
    for (int i = 0; i < n; ++i) (new TLabel(&owner))->SetPopupMenu(menu);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_QuietComponents)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsSharingAMenu)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace qk

BENCHMARK_MAIN();
