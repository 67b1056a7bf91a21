// The program as a user starts it: its arguments, its answer where there is
// no display, the signals that close its window, and its help.
#include "app/help.h"
#include "app/signalcloser.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/forms/application.h"
#include "shell_fixture.h"
#include "support/run_program.h"
#include "support/tempdir.h"

#include <QTest>

#include <csignal>

namespace qk::test {
namespace {

TEST(Program, AnswersItsArgumentsWithoutADisplay) {
  struct Case {
    const char* arguments;
    int status;
    const char* output;
  };
  const Case cases[] = {
      {"--version", 0, "qkrecoverstrings " QK_VERSION_STRING "\n"},
      {"--help", 0, "Usage: qkrecoverstrings [FILE]"},
      {"-h", 0, "qkrecover --help"},
      {"--frobnicate", 2, "unknown option --frobnicate"},
      {"a.pas b.pas", 2, "one source file at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TRun run = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " QKRECOVERSTRINGS_PATH,
                                c.arguments);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_NE(run.Output.find(c.output), std::string::npos) << run.Output;
  }
}

TEST(Program, WithoutADisplaySaysSoInOneLineAndPointsToTheCommandLine) {
  const TRun run = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " QKRECOVERSTRINGS_PATH,
                              "unit1.pas");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
  EXPECT_NE(run.Output.find("no display"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("qkrecover --help"), std::string::npos) << run.Output;
}

// The real program closed by SIGTERM, as when the user logs out: its window
// closes as by its close box and saves the settings. The file named on the
// command line is put in after the settings are restored, so its own source
// type (Pascal) wins over the remembered one (C++), and that is saved.
TEST(Program, ClosedBySigtermItSavesItsSettings) {
  TempDir dir;
  const auto settings = dir.Path("config") / "Brelmark" / "TqkLang.ini";
  std::filesystem::create_directories(settings.parent_path());
  WriteFile(settings, "[RecoverStrings]\nrgSourceType_ItemIndex=1\nLanguage=Deutsch\n");
  WriteFile(dir.Path("unit1.pas"), "begin end.\n");
  // Sends the signal once the program catches it (its SigCgt mask has bit
  // 15), that is once the window is up.
  const std::string script =
      "export XDG_CONFIG_HOME=" + dir.Path("config").string() + " QT_QPA_PLATFORM=offscreen; " +
      QKRECOVERSTRINGS_PATH " " + dir.Path("unit1.pas").string() + " & p=$!; " +
      "for i in $(seq 600); do m=$(grep ^SigCgt /proc/$p/status | cut -f2); "
      "[ $(( 0x${m:-0} & 0x4000 )) -ne 0 ] && break; sleep 0.05; done; "
      "kill -TERM $p; wait $p";
  const TRun run = RunProgram("bash -c", "'" + script + "'");
  EXPECT_EQ(run.Status, 0) << run.Output;
  const std::string saved = ReadFile(settings);
  EXPECT_NE(saved.find("rgSourceType_ItemIndex=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Language=Deutsch"), std::string::npos) << saved;
  EXPECT_NE(saved.find("NormPos="), std::string::npos) << saved;
}

// The shell script that starts the program on a source, with the settings in
// config and the session's runtime folder in runtime (as a desktop sets
// them), and sends SIGTERM once the program catches it (its SigCgt mask has
// bit 15), that is once the window is up; ended after 20 s if it will not.
std::string StartAndTerminate(const TempDir& dir, const std::string& source) {
  return "export XDG_CONFIG_HOME=" + dir.Path("config").string() + " XDG_RUNTIME_DIR=" +
         dir.Path("runtime").string() + " QT_QPA_PLATFORM=offscreen; " QKRECOVERSTRINGS_PATH " " + source +
         " & p=$!; " +
         "for i in $(seq 600); do m=$(grep ^SigCgt /proc/$p/status | cut -f2); "
         "[ $(( 0x${m:-0} & 0x4000 )) -ne 0 ] && break; sleep 0.05; done; "
         "kill -TERM $p; for i in $(seq 400); do kill -0 $p 2>/dev/null || break; sleep 0.05; done; "
         "if kill -0 $p 2>/dev/null; then kill -KILL $p; wait $p; echo still running after SIGTERM; exit 124; fi; "
         "wait $p";
}

TEST(Program, AStartAndACloseSayNothingOnStandardError) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("runtime"), dir.Path());
  std::filesystem::permissions(dir.Path("runtime"), std::filesystem::perms::owner_all);
  WriteFile(dir.Path("unit1.pas"), "begin GetText('IDS_1' (* 'One' *)); end.\n");
  const TRun run = RunProgram("bash -c", "'" + StartAndTerminate(dir, dir.Path("unit1.pas").string()) + "'");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "");
}

// Where the settings cannot be written, SIGTERM still ends the window; the
// lost settings are said on standard error instead of in a box nobody sees.
TEST(Program, ClosedBySigtermWithSettingsItCannotWriteItSaysSoAndEnds) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("config"));
  WriteFile(dir.Path("config") / "Brelmark", "a file where the settings folder should be");
  WriteFile(dir.Path("unit1.pas"), "begin end.\n");
  const TRun run = RunProgram("bash -c", "'" + StartAndTerminate(dir, dir.Path("unit1.pas").string()) + "'");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("qkrecoverstrings: the settings were not saved: "), std::string::npos) << run.Output;
}

class Signals : public ShellTest {};

TEST_F(Signals, TermAndIntRunTheCloseActionOnTheEventLoop) {
  int closes = 0;
  TSignalCloser closer([&] {
    ++closes;
    MainWindow->Close();
  });
  std::raise(SIGTERM);
  EXPECT_EQ(closes, 0) << "nothing runs inside the signal handler";
  ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5000));
  EXPECT_FALSE(MainWindow->Visible());
  std::raise(SIGINT);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 2; }, 5000));
}

class Help : public ShellTest {};

TEST_F(Help, OpensTheGuideWithTheDesktopsViewer) {
  Application()->SetHelpFile(Utf8ToString(QK_HELP_SOURCE));
  ShowHelpContents();
  ASSERT_EQ(WidgetSet->Opened.size(), 1u);
  EXPECT_EQ(WidgetSet->Opened[0], QUrl::fromLocalFile(QStringLiteral(QK_HELP_SOURCE)));

  Application()->SetHelpFile(u"/nonexistent/qkrecoverstrings.html");
  try {
    ShowHelpContents();
    ADD_FAILURE() << "a missing guide is reported";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Cannot open the help file \"/nonexistent/qkrecoverstrings.html\"");
  }
  Application()->SetHelpFile(u"");
}

}  // namespace
}  // namespace qk::test
