// The program as a user starts it: its arguments, its answer where there is
// no display, the signals that close its window, and its help.
#include "app/help.h"
#include "app/signalcloser.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "shell_fixture.h"
#include "support/run_program.h"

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
      {"--version", 0, "qkrecoverstrings 0.1"},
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
