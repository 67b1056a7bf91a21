// Looking up and setting one string property by name on 100 000 components
// (100 forms of 1 000 controls each), against calling the setter directly.
#include "platform/core/component.h"
#include "platform/core/published.h"
#include "platform/core/rtti.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace qk {

// A control-like component: 18 published properties of its own after
// TComponent's Name and Tag, Caption in the middle.
class TBenchControl : public TComponent {
  QK_CLASS(TBenchControl, TComponent)
public:
  using TComponent::TComponent;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value) {
    // An equal text is not assigned again, so a benchmark that passed the same text each time
    // would measure the comparison and not the store.
    if (value != FCaption) FCaption = value;
  }

  // These fields are public because the property table below names them by member pointer and
  // reads and writes them without accessors.
  int Left = 0, Top = 0, Width = 75, Height = 25, HelpContext = 0, TabOrder = 0;
  bool Enabled = true, Visible = true, ShowHint = false, ParentFont = true, TabStop = true;
  String Hint, HelpKeyword, Text, ImeName;
  double Opacity = 1;
  std::int64_t Ticks = 0;

private:
  // Private, so the property table has to go through Caption and SetCaption, the same setter that
  // BM_DirectSetter calls.
  String FCaption;
};

// Caption is the ninth of the eighteen entries. The values given to Default repeat the field
// initializers above, such as true for Enabled and 0 for HelpContext; keep the two in step when
// changing either.
QK_IMPLEMENT_CLASS(TBenchControl,
                   Prop(u"Left", &TBenchControl::Left),
                   Prop(u"Top", &TBenchControl::Top),
                   Prop(u"Width", &TBenchControl::Width),
                   Prop(u"Height", &TBenchControl::Height),
                   Prop(u"Enabled", &TBenchControl::Enabled).Default(true),
                   Prop(u"Visible", &TBenchControl::Visible).Default(true),
                   Prop(u"Hint", &TBenchControl::Hint),
                   Prop(u"ShowHint", &TBenchControl::ShowHint),
                   Prop(u"Caption", &TBenchControl::Caption, &TBenchControl::SetCaption),
                   Prop(u"ParentFont", &TBenchControl::ParentFont).Default(true),
                   Prop(u"HelpContext", &TBenchControl::HelpContext).Default(0),
                   Prop(u"HelpKeyword", &TBenchControl::HelpKeyword),
                   Prop(u"TabOrder", &TBenchControl::TabOrder),
                   Prop(u"TabStop", &TBenchControl::TabStop),
                   Prop(u"Text", &TBenchControl::Text),
                   Prop(u"ImeName", &TBenchControl::ImeName),
                   Prop(u"Opacity", &TBenchControl::Opacity),
                   Prop(u"Ticks", &TBenchControl::Ticks))

namespace {

constexpr int kForms = 100;
constexpr int kControlsPerForm = 1000;

// Holds the components that the instance benchmarks walk through. Owners keeps the forms alive
// through unique_ptr, while Controls is a flat list of plain pointers in creation order, so a
// benchmark can visit every control in a single loop without going through the forms.
struct Forms {
  std::vector<std::unique_ptr<TComponent>> Owners;
  std::vector<TBenchControl*> Controls;

  Forms() {
    for (int f = 0; f < kForms; ++f) {
      Owners.push_back(std::make_unique<TComponent>(nullptr));
      // Each control gets the form just added as its constructor argument; 100 forms of 1000
      // controls give 100000 entries in Controls.
      for (int c = 0; c < kControlsPerForm; ++c)
        Controls.push_back(new TBenchControl(Owners.back().get()));
    }
  }
};

Forms& TheForms() {
  // Built on the first call and shared by every later one. The benchmarks call this before their
  // timing loop, so creating the components is not measured.
  static Forms forms;
  return forms;
}

// Alternating texts, so that every call really stores a new value.
const String kTexts[2] = {u"Open the selected source file", u"Öffnen Sie die Quelldatei"};

void BM_GetPropInfoAndSetStrProp(benchmark::State& state) {
  auto& controls = TheForms().Controls;
  int round = 0;
  for (auto _ : state) {
    // The index runs 1, 0, 1, 0, so the first pass of a run sets the German text and the next one
    // the English.
    const String& text = kTexts[++round & 1];
    for (auto control : controls) {
      // The lookup is repeated for each control on purpose: moving it out of the loop would leave
      // only the cost of setting.
      auto prop = GetPropInfo(control, u"Caption");
      SetStrProp(control, prop, text);
    }
  }
  // One pass counts as 100000 items, so the reported rate is per control and can be compared
  // between the benchmarks here.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(controls.size()));
}
BENCHMARK(BM_GetPropInfoAndSetStrProp)->Unit(benchmark::kMillisecond);

// The same through the by-name overload, with the name in another case.
void BM_SetStrPropByNameOtherCase(benchmark::State& state) {
  auto& controls = TheForms().Controls;
  int round = 0;
  for (auto _ : state) {
    const String& text = kTexts[++round & 1];
    // Lookup and setting happen inside one call here, while the benchmark above does them as two
    // steps.
    for (auto control : controls) SetStrProp(control, u"CAPTION", text);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(controls.size()));
}
BENCHMARK(BM_SetStrPropByNameOtherCase)->Unit(benchmark::kMillisecond);

// The lookup alone.
void BM_GetPropInfo(benchmark::State& state) {
  auto& controls = TheForms().Controls;
  for (auto _ : state)
    for (auto control : controls) benchmark::DoNotOptimize(GetPropInfo(control, u"Caption"));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(controls.size()));
}
BENCHMARK(BM_GetPropInfo)->Unit(benchmark::kMillisecond);

// The lookup on the class, without touching the instances.
void BM_GetPropInfoOnClass(benchmark::State& state) {
  // The class is fetched once before timing, and TheForms is not called, so this benchmark needs
  // no components. Its inner loop still makes 100 * 1000 lookups, the same number as
  // BM_GetPropInfo.
  auto cls = TBenchControl::StaticClass();
  for (auto _ : state)
    for (int i = 0; i < kForms * kControlsPerForm; ++i)
      benchmark::DoNotOptimize(GetPropInfo(cls, u"Caption"));
  // The product starts from the 64-bit iteration count, so it is computed in 64 bits without a
  // cast.
  state.SetItemsProcessed(state.iterations() * kForms * kControlsPerForm);
}
BENCHMARK(BM_GetPropInfoOnClass)->Unit(benchmark::kMillisecond);

// What the same work costs without run-time type information.
void BM_DirectSetter(benchmark::State& state) {
  auto& controls = TheForms().Controls;
  int round = 0;
  for (auto _ : state) {
    const String& text = kTexts[++round & 1];
    // Same texts, same controls and same setter as in BM_GetPropInfoAndSetStrProp, so the
    // difference in time is what finding the property and setting through it add.
    for (auto control : controls) control->SetCaption(text);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(controls.size()));
}
BENCHMARK(BM_DirectSetter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk

BENCHMARK_MAIN();
