// Building a container's lists from a form of 2 000 and of 20 000 components
// (labels, buttons with a font of their own, edits with a hint, list boxes):
// the first build, with empty lists, and a rebuild that finds every entry in
// place. The time per component should stay flat as the form grows.
#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "platform/core/sysutils.h"
#include "runtime/qkcomp.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace qk {

class TfrmBench : public TForm {
  QK_CLASS(TfrmBench, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmBench)

namespace {

struct TBenchForm {
  explicit TBenchForm(int components) : Form(std::make_unique<TfrmBench>(nullptr)) {
    Form->SetName(u"frmBench");
    Form->SetCaption(u"Bench");
    Lang = new TqkLang(Form.get());
    Lang->SetNumOfLanguages(3);
    for (int i = 0; i < components; ++i) {
      const String n = IntToStr(i);
      switch (i % 4) {
        case 0: {
          auto* label = new TLabel(Form.get());
          label->SetName(u"Label" + n);
          label->SetCaption(u"Label text " + n);
          break;
        }
        case 1: {
          auto* button = new TButton(Form.get());
          button->SetName(u"Button" + n);
          button->SetCaption(u"Button " + n);
          button->SetHint(u"Press button " + n);
          button->Font()->SetName(u"Arial");
          break;
        }
        case 2: {
          auto* edit = new TEdit(Form.get());
          edit->SetName(u"Edit" + n);
          edit->SetText(u"Value " + n);
          edit->SetHint(u"Type value " + n);
          break;
        }
        default: {
          auto* list = new TListBox(Form.get());
          list->SetName(u"List" + n);
          list->Items()->SetCommaText(u"One,Two,\"Item " + n + u"\"");
          break;
        }
      }
    }
  }
  std::unique_ptr<TfrmBench> Form;
  TqkLang* Lang;
};

// Forms are made once per size: making one costs more than building its lists.
TBenchForm& FormOf(int components) {
  static std::map<int, std::unique_ptr<TBenchForm>> forms;
  auto& form = forms[components];
  if (!form) form = std::make_unique<TBenchForm>(components);
  return *form;
}

int EntryCount(const TqkCustomLang& lang) {
  return lang.Captions()->Count() + lang.Hints()->Count() + lang.Fonts()->Count() + lang.CharSets()->Count() +
         lang.MultiLines()->Count() + lang.OtherStrings()->Count();
}

void SetCounters(benchmark::State& state, const TqkCustomLang& lang) {
  const auto components = static_cast<double>(state.range(0));
  state.counters["entries"] = EntryCount(lang);
  state.counters["per_component"] =
      benchmark::Counter(components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildListFirst(benchmark::State& state) {
  TBenchForm& form = FormOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    form.Lang->ClearTranslations();
    state.ResumeTiming();
    form.Lang->BuildList();
  }
  SetCounters(state, *form.Lang);
}

void BM_BuildListAgain(benchmark::State& state) {
  TBenchForm& form = FormOf(static_cast<int>(state.range(0)));
  form.Lang->BuildList();
  for (auto _ : state) form.Lang->BuildList();
  SetCounters(state, *form.Lang);
}

BENCHMARK(BM_BuildListFirst)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildListAgain)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk

BENCHMARK_MAIN();
