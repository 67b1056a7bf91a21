// Switching a form between two languages: a form of 200, 2 000 or 20 000
// components whose container holds 10 000 entries (captions, hints, other
// strings and collection items), and forms of 5 000 to 40 000 entries, five
// a component. Every switch writes every entry, alternating between the
// two languages. Goal: the cost grows with the entries alone (no search
// through all components per entry) and stays under 1 µs an entry.
#include "platform/core/collection.h"
#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "runtime/qkcomp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qk {

// A component with three texts and a collection of captioned columns.
class TBenchColumn : public TCollectionItem {
  QK_CLASS(TBenchColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  String Caption;
};

class TBenchControl : public TComponent {
  QK_CLASS(TBenchControl, TComponent)
public:
  explicit TBenchControl(TComponent* owner) : TComponent(owner) {}
  TCollection* Columns() const { return FColumns.get(); }
  String Caption;
  String Hint;
  String Title;

private:
  std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TBenchColumn::StaticClass());
};

QK_IMPLEMENT_CLASS(TBenchColumn, Prop(u"Caption", &TBenchColumn::Caption))
QK_IMPLEMENT_CLASS(TBenchControl, Prop(u"Caption", &TBenchControl::Caption), Prop(u"Hint", &TBenchControl::Hint),
                   Prop(u"Title", &TBenchControl::Title), Prop(u"Columns", &TBenchControl::Columns, nullptr))

namespace {

String Num(int n) {
  const std::string digits = std::to_string(n);
  return String(digits.begin(), digits.end());
}

// "key D English D Deutsch D".
String Entry(const String& key, const String& text) {
  const Char d = u'\x01';
  return key + d + text + d + text + u" (de)" + d;
}

// The form and its container: entries spread over the components in turn,
// a caption, a hint and a title first, then one collection item after another.
struct TBenchForm {
  TBenchForm(int components, int entries) : Form(std::make_unique<TForm>(nullptr)) {
    Lang = new TqkLang(Form.get());
    Lang->SetNumOfLanguages(2);
    std::vector<TBenchControl*> controls;
    for (int i = 0; i < components; ++i) {
      auto* control = new TBenchControl(Form.get());
      control->SetName(u"Control" + Num(i));
      controls.push_back(control);
    }
    int added = 0;
    for (int round = 0; added < entries; ++round) {
      for (int i = 0; i < components && added < entries; ++i, ++added) {
        TBenchControl* control = controls[std::size_t(i)];
        const String name = control->Name();
        const String text = u"Text " + Num(added);
        switch (round) {
          case 0: Lang->Captions()->Add(Entry(name, text)); break;
          case 1: Lang->Hints()->Add(Entry(name, text)); break;
          case 2: Lang->OtherStrings()->Add(Entry(name + u".Title", text)); break;
          default:
            control->Columns()->Add();
            Lang->Collections()->Add(Entry(name + u".Columns[" + Num(round - 3) + u"].Caption", text));
        }
      }
    }
  }
  std::unique_ptr<TForm> Form;
  TqkLang* Lang;
};

void Switch(benchmark::State& state, int components, int entries) {
  TBenchForm form(components, entries);
  int language = 1;
  for (auto _ : state) {
    language = 3 - language;
    form.Lang->SetActiveLanguage(language);
  }
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["per_entry"] = benchmark::Counter(
      double(state.iterations()) * entries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SwitchByComponents(benchmark::State& state) { Switch(state, int(state.range(0)), 10000); }
BENCHMARK(BM_SwitchByComponents)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Five entries a component (caption, hint, title, two columns), so that
// the mix of kinds stays the same as the entries grow.
void BM_SwitchByEntries(benchmark::State& state) { Switch(state, int(state.range(0)) / 5, int(state.range(0))); }
BENCHMARK(BM_SwitchByEntries)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk

BENCHMARK_MAIN();
