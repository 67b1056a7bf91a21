// Switching a shown Qt window of N labels and buttons to German and back:
// the suite's bridge (every window's container, one engine pass) against
// Qt's own way (a QTranslator from lrelease installed, and setText(tr(...))
// for every widget, as a hand-written retranslateUi does). Also what
// taking a window in costs: its proxies and the collection of its texts
// (BuildList). Offscreen; the widgets are real QLabel and QPushButton.
#include "qtbridge/qkqttranslator.h"
#include "platform/core/sysutils.h"
#include "runtime/qkcomp.h"
#include "widgetset/qt/qtconvert.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

QString English(int i) { return QStringLiteral("Text number %1").arg(i); }
QString German(int i) { return QStringLiteral("Text Nummer %1").arg(i); }

// A window of n widgets, every other one a label, each with a name and a text.
struct TWindow {
  explicit TWindow(int n) : Window(std::make_unique<QWidget>()) {
    Window->setObjectName(QStringLiteral("BenchWindow"));
    auto* layout = new QVBoxLayout(Window.get());
    for (int i = 0; i < n; ++i) {
      QWidget* widget = i % 2 ? static_cast<QWidget*>(new QPushButton(English(i))) : new QLabel(English(i));
      widget->setObjectName(QStringLiteral("w%1").arg(i));
      layout->addWidget(widget);
      Widgets.push_back(widget);
    }
  }
  std::unique_ptr<QWidget> Window;
  std::vector<QWidget*> Widgets;
};

void SetText(QWidget* widget, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(text);
  else
    static_cast<QPushButton*>(widget)->setText(text);
}

// The timed work of each benchmark in a function of its own, so that a
// profiler can be told to count just that (valgrind --toggle-collect).
[[gnu::noinline]] void SwitchThereAndBack(qk::TqkQtTranslator& translator) {
  translator.SetActiveLanguage(2);
  translator.SetActiveLanguage(1);
}

void BM_SuiteSwitch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  qk::TqkQtTranslator translator;
  translator.SetLangNames({QStringLiteral("English"), QStringLiteral("Deutsch")});
  TWindow window(n);
  window.Window->show();
  qk::TqkCustomLang& lang = *translator.ContainerOf(window.Window.get());
  // Each collected line "wI|Text number I||" gets its German text.
  qk::TStrings& captions = *lang.Captions();
  const qk::Char d = lang.LangDelimChar();
  for (int i = 0; i < captions.Count(); ++i) {
    const qk::String line = captions.Strings(i);
    const qk::String key = line.substr(0, line.find(d));
    if (key.size() > 1 && key[0] == u'w')
      captions.SetStrings(i, line.substr(0, line.size() - 1) + qk::qt::FromQString(German(qk::StrToInt(key.substr(1)))) + d);
  }
  translator.SetActiveLanguage(2);
  if (window.Widgets.back()->property("text").toString() != German(n - 1)) state.SkipWithError("not switched");
  translator.SetActiveLanguage(1);
  for (auto _ : state) SwitchThereAndBack(translator);
  if (window.Widgets.back()->property("text").toString() != English(n - 1)) state.SkipWithError("not switched back");
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

// The German catalogue, compiled by lrelease as a Qt program ships it.
QString GermanCatalogue(const QTemporaryDir& dir, int n) {
  QFile ts(dir.filePath(QStringLiteral("bench_de.ts")));
  if (!ts.open(QIODevice::WriteOnly)) return {};
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                               "<TS version=\"2.1\" language=\"de\"><context><name>BenchWindow</name>\n");
  for (int i = 0; i < n; ++i)
    xml += QStringLiteral("<message><source>%1</source><translation>%2</translation></message>\n").arg(English(i), German(i));
  xml += QStringLiteral("</context></TS>\n");
  ts.write(xml.toUtf8());
  ts.close();
  const QString qm = dir.filePath(QStringLiteral("bench_de.qm"));
  if (QProcess::execute(QStringLiteral(QK_LRELEASE), {QStringLiteral("-silent"), ts.fileName(), QStringLiteral("-qm"), qm}) != 0)
    return {};
  return qm;
}

void Retranslate(const TWindow& window, const std::vector<QByteArray>& sources) {
  for (std::size_t i = 0; i < window.Widgets.size(); ++i)
    SetText(window.Widgets[i], QCoreApplication::translate("BenchWindow", sources[i].constData()));
}

[[gnu::noinline]] void RetranslateThereAndBack(const TWindow& window, const std::vector<QByteArray>& sources,
                                               QTranslator& german) {
  QCoreApplication::installTranslator(&german);
  Retranslate(window, sources);
  QCoreApplication::removeTranslator(&german);
  Retranslate(window, sources);
}

void BM_QtRetranslate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  QTranslator german;
  if (!german.load(GermanCatalogue(dir, n))) {
    state.SkipWithError("lrelease made no catalogue");
    return;
  }
  TWindow window(n);
  window.Window->show();
  std::vector<QByteArray> sources;
  for (int i = 0; i < n; ++i) sources.push_back(English(i).toUtf8());
  QCoreApplication::installTranslator(&german);
  Retranslate(window, sources);
  if (window.Widgets.back()->property("text").toString() != German(n - 1)) state.SkipWithError("not translated");
  QCoreApplication::removeTranslator(&german);
  for (auto _ : state) RetranslateThereAndBack(window, sources, german);
  if (window.Widgets.back()->property("text").toString() != English(n - 1)) state.SkipWithError("not switched back");
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

// Taking a new window class in: its proxies, the container, the collection.
void BM_SuiteTakeIn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto translator = std::make_unique<qk::TqkQtTranslator>();
    TWindow window(n);
    state.ResumeTiming();
    translator->Attach(window.Window.get());
    state.PauseTiming();
    translator.reset();
    window.Window.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_SuiteSwitch)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRetranslate)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuiteTakeIn)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
