// Showing a form of N controls, half labels and half buttons, with their Qt
// peers (the models made, the form shown, the events it posts handled),
// against Qt making and showing the same widgets in the same places, on the
// offscreen platform in one program. Goal: at most twice Qt's time, growing
// linearly with N (200, 2 000, 20 000).
#include "platform/core/sysutils.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/widgetset.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qk;

constexpr int kColumns = 50;
constexpr int kWidth = 75;
constexpr int kHeight = 24;

int LeftOf(int i) { return (i % kColumns) * (kWidth + 4); }
int TopOf(int i) { return (i / kColumns) * (kHeight + 4); }

// Deferred deletes and whatever else the last round left.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void FormWithPeers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  qt::TQtWidgetSet widgetSet;
  SetWidgetSet(&widgetSet);
  for (auto _ : state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, kColumns * (kWidth + 4), TopOf(count) + kHeight);
    for (int i = 0; i < count; ++i) {
      TControl* control = i % 2 ? static_cast<TControl*>(new TButton(form.get())) : new TLabel(form.get());
      control->SetBounds(LeftOf(i), TopOf(i), kWidth, kHeight);
      control->SetCaption(u"Item " + IntToStr(i));
      control->SetParent(form.get());
    }
    form->Show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    form.reset();
    Settle();
    state.ResumeTiming();
  }
  SetWidgetSet(nullptr);
  state.SetComplexityN(count);
}

void QtWidgets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setGeometry(0, 0, kColumns * (kWidth + 4), TopOf(count) + kHeight);
    for (int i = 0; i < count; ++i) {
      const QString text = QStringLiteral("Item ") + QString::number(i);
      QWidget* widget = i % 2 ? static_cast<QWidget*>(new QPushButton(text, window.get())) : new QLabel(text, window.get());
      widget->setGeometry(LeftOf(i), TopOf(i), kWidth, kHeight);
    }
    window->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.reset();
    Settle();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

BENCHMARK(FormWithPeers)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(QtWidgets)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
