// app_process SOURCE: the main window, on Qt's offscreen platform, processes
// SOURCE as a user would (file box, Process) and prints how long Process took
// and how many results the list shows. The rest of the program's cost
// (Qt, the window) is in the whole run that app_vs_qkrecover.sh measures.
#include "app/mainform.h"
#include "app/shellforms.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_process SOURCE\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int status = 0;
  {
    qk::qt::TQtWidgetSet widgetSet;
    qk::SetWidgetSet(&widgetSet);
    // As the program does: Process makes the progress window from its resource.
    qk::RegisterShellForms();
    qk::TfrmRecoverStrsMain* form = nullptr;
    qk::Application()->CreateForm(form);
    form->Show();
    form->edSourceFile->SetText(qk::Utf8ToString(argv[1]));
    const auto start = std::chrono::steady_clock::now();
    form->btProcess->Click();
    app.processEvents();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f %u\n", elapsed.count(), form->vstResults->RootNodeCount());
    status = form->vstResults->RootNodeCount() > 0 ? 0 : 1;
    delete form;
    qk::SetWidgetSet(nullptr);
  }
  return status;
}
