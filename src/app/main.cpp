// qkrecoverstrings: the string-recovery utility's window. Reads its
// arguments before anything needs a display, so that --help and --version
// work anywhere; then sets up the application as the utility expects it
// (title, help file, main form on the taskbar), creates the main window and
// turns the message loop until that window closes.
#include "app/emblem.h"
#include "app/help.h"
#include "app/mainform.h"
#include "app/shellforms.h"
#include "app/signalcloser.h"
#include "app_buildinfo.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr char Usage[] =
    "Usage: qkrecoverstrings [FILE]\n"
    "\n"
    "Opens the window of the string recovery: pick a Pascal or C++ source, press Process\n"
    "to list the string IDs and texts left in comments after lookup calls, and create a\n"
    "QKL language file from them. FILE, when given, is put into the source file box.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "For scripts and machines without a display, qkrecover does the same job on the\n"
    "command line (qkrecover --help).\n";

struct TArguments {
  std::optional<std::string> File;
  int ExitCode = -1;  // set when the program ends without a window
};

TArguments ReadArguments(int argc, char** argv) {
  TArguments arguments;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      std::fputs(Usage, stdout);
      arguments.ExitCode = 0;
      return arguments;
    } else if (!optionsEnded && argument == "--version") {
      std::printf("qkrecoverstrings %s\n", QK_VERSION_STRING);
      arguments.ExitCode = 0;
      return arguments;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "qkrecoverstrings: unknown option %s (see qkrecoverstrings --help)\n", argument.c_str());
      arguments.ExitCode = 2;
      return arguments;
    } else if (arguments.File) {
      std::fprintf(stderr, "qkrecoverstrings: one source file at most (see qkrecoverstrings --help)\n");
      arguments.ExitCode = 2;
      return arguments;
    } else {
      arguments.File = argument;
    }
  }
  return arguments;
}

// Qt would abort without a display; say so in one line instead.
bool DisplayReachable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qk;
  const TArguments arguments = ReadArguments(argc, argv);
  if (arguments.ExitCode >= 0) return arguments.ExitCode;
  if (!DisplayReachable()) {
    std::fputs("qkrecoverstrings: no display to show the window on; use qkrecover for the command line "
               "(qkrecover --help)\n",
               stderr);
    return 1;
  }

  QApplication qtApplication(argc, argv);
  int exitCode = 0;
  {
    qt::TQtWidgetSet widgetSet;
    SetWidgetSet(&widgetSet);
    RegisterShellForms();
    Application()->SetMainFormOnTaskbar(true);
    Application()->SetTitle(u"Recover TqkLang Translated Strings");
    Application()->SetHelpFile(HelpFileName());
    Application()->Icon()->LoadFromBytes(EmblemPng(64));

    try {
      auto mainWindow = static_cast<TfrmRecoverStrsMain*>(
          Application()->CreateForm(TfrmRecoverStrsMain::StaticClass()));
      // Shown first: showing restores the settings, and the file's own
      // source type should win over the remembered one.
      mainWindow->Show();
      if (arguments.File) mainWindow->edSourceFile->SetText(Utf8ToString(*arguments.File));
      TSignalCloser closer([] {
        if (auto form = Application()->MainForm()) form->Close();
      });
      Application()->Run();
    } catch (...) {
      Application()->HandleException(Application());
      exitCode = 1;
    }
    Application()->DestroyComponents();
    SetWidgetSet(nullptr);
  }
  return exitCode;
}
