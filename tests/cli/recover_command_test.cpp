/*
 * Runs the qkrecover command on small source files and compares exit status, standard output and
 * standard error with exact expected text. Nearly all tests call the command in process: a helper
 * passes it an argument list and a console that collects what it prints, then hands back all three
 * results. The last test starts the built program through the shell instead, so that real streams
 * and a real exit status are covered too. Inputs come from the test data folder or are written to
 * a temporary directory of the test's own.
 */
#include "cli/recover_command.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qk {
namespace {

using test::TempDir;

// Text is appended, so progress and summary pieces stay in the order written within a stream; the
// order between the two streams is not kept.
class TCapturedConsole : public RecoverConsole {
public:
  explicit TCapturedConsole(bool terminal = false) : FTerminal(terminal) {}
  void Out(std::string_view text) override { Stdout += text; }
  void Err(std::string_view text) override { Stderr += text; }
  bool ErrIsTerminal() const override { return FTerminal; }
  std::string Stdout, Stderr;

private:
  bool FTerminal;
};

struct TResult {
  int Status;
  std::string Stdout, Stderr;
};

// Each call gets a new console, so nothing printed by one run shows up in the next. By default the
// run behaves as if standard error were redirected.
TResult RunCommand(std::vector<std::string> args, bool terminal = false) {
  TCapturedConsole console(terminal);
  const int status = RunRecoverCommand(args, console);
  return {status, console.Stdout, console.Stderr};
}

// Joined by the compiler, so the macro must be a string literal. The closing slash lets tests
// append a bare file name.
const std::string kData = QK_TEST_DATA_DIR "/recover/";

TEST(RecoverCommand, PrintsOneEscapedLinePerIdAndASummary) {
  const TResult r = RunCommand({kData + "unit1.pas"});
  EXPECT_EQ(r.Status, 0);
  // A line break inside a text is printed as the characters \r\n, which keeps one ID to one line.
  // A backslash is doubled, so that a real one can be told from an escape.
  EXPECT_EQ(r.Stdout,
            "IDS_12\tFile not found.\n"
            "IDS_13\tOverwrite the file?\\r\\nIts old content is lost.\n"
            "IDS_14\tTab\\tand \\\\backslash\n");
  // Calls and distinct IDs are counted apart, hence 4 against 3.
  EXPECT_EQ(r.Stderr, "4 calls, 3 string IDs\n");
}

TEST(RecoverCommand, PrintsJsonInTheMapsOrder) {
  const TResult r = RunCommand({"--json", kData + "unit1.pas", "-q"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Stdout,
            "{\n"
            "  \"IDS_12\": \"File not found.\",\n"
            "  \"IDS_13\": \"Overwrite the file?\\r\\nIts old content is lost.\",\n"
            "  \"IDS_14\": \"Tab\\tand \\\\backslash\"\n"
            "}\n");
}

TEST(RecoverCommand, SourceTypeByExtensionOrOption) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Reading a file as the other language finds nothing but is still a success. Methods given with
  // -m replace the built-in ones: GetTextW alone loses IDS_12, and adding GetTextOrDefault brings
  // it back.
  const Case cases[] = {
      {{kData + "main.cpp"}, "IDS_12\tFile not found!\nIDS_15\tSay \\\\\"hi\\\\\"\n"},
      {{"-t", "pascal", kData + "main.cpp"}, ""},
      {{"--type=cpp", kData + "unit1.pas"}, ""},
      {{"-m", "GetTextW", "-m", "GetTextOrDefault", kData + "main.cpp"}, "IDS_12\tFile not found!\nIDS_15\tSay \\\\\"hi\\\\\"\n"},
      {{"--method=GetTextW", kData + "main.cpp"}, "IDS_15\tSay \\\\\"hi\\\\\"\n"},
  };
  for (const Case& c : cases) {
    const TResult r = RunCommand(c.args);
    EXPECT_EQ(r.Status, 0) << c.args[0];
    EXPECT_EQ(r.Stdout, c.out) << c.args[0];
  }
}

// Each source's type by its own extension; a later source's text for an ID
// replaces the earlier one where the ID stands.
TEST(RecoverCommand, SeveralSourcesIntoOneMap) {
  TempDir dir;
  test::WriteFile(dir.Path("later.pas"), "GetText('IDS_13' (* 'Later' *)) GetText('IDS_99' (* 'New' *))\r\n");
  const TResult r = RunCommand({kData + "unit1.pas", kData + "main.cpp", dir.Path("later.pas").string()});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Stdout,
            "IDS_12\tFile not found!\n"
            "IDS_13\tLater\n"
            "IDS_14\tTab\\tand \\\\backslash\n"
            "IDS_15\tSay \\\\\"hi\\\\\"\n"
            "IDS_99\tNew\n");
  // The sources add up to 4 + 2 + 2 = 8 calls. IDS_12 and IDS_13 each occur in two sources and
  // count once, which leaves 5 IDs.
  EXPECT_EQ(r.Stderr, "8 calls, 5 string IDs\n");
}

TEST(RecoverCommand, BraceCommentsAndMethodsFile) {
  TempDir dir;
  // The three calls differ in method or comment style, so each option set below picks out its own.
  // With -b brace comments are read instead of the (* *) kind, not besides them: X3 is missing
  // even when any method matches.
  test::WriteFile(dir.Path("form.dpr"), "A := Tr('X1' { 'one' }) + GetText('X2' { 'two' }) + Tr('X3' (* 'three' *));");
  // Neither the byte order mark nor the CRLF may become part of the method name, or Tr would match
  // no call and X1 would not be printed.
  test::WriteFile(dir.Path("methods.txt"), "\xEF\xBB\xBFTr\r\n");
  EXPECT_EQ(RunCommand({"-b", "--methods-file", dir.Path("methods.txt").string(), dir.Path("form.dpr").string()}).Stdout,
            "X1\tone\n");
  EXPECT_EQ(RunCommand({"--brace-comments", dir.Path("form.dpr").string()}).Stdout, "X2\ttwo\n");
  EXPECT_EQ(RunCommand({"-m", "Tr", dir.Path("form.dpr").string()}).Stdout, "X3\tthree\n");
  // An empty method matches any call.
  EXPECT_EQ(RunCommand({"-m", "", "-b", dir.Path("form.dpr").string()}).Stdout, "X1\tone\nX2\ttwo\n");
}

TEST(RecoverCommand, ProgressOnlyOnATerminalAndNotWhenQuiet) {
  TempDir dir;
  std::string source;
  for (int i = 0; i < 30; ++i) {
    source += "GetText('IDS_" + std::to_string(i) + "' (* 'x' *));\n";
  }
  test::WriteFile(dir.Path("many.pas"), source);
  const std::string file = dir.Path("many.pas").string();
  EXPECT_EQ(RunCommand({file}, false).Stderr, "30 calls, 30 string IDs\n");
  // Quiet drops the progress but keeps the summary.
  EXPECT_EQ(RunCommand({"-q", file}, true).Stderr, "30 calls, 30 string IDs\n");
  const std::string shown = RunCommand({file}, true).Stderr;
  EXPECT_EQ(shown.substr(0, 22), "Parsing source code...");
  EXPECT_NE(shown.find("Found so far: 10"), std::string::npos);
  // The last 28 characters are 4 that return to the line's start and erase it, then the 24 of the
  // summary, so no progress text is left beside it.
  EXPECT_EQ(shown.substr(shown.size() - 28), "\r\x1b[K30 calls, 30 string IDs\n");
}

TEST(RecoverCommand, ExitStatusAndMessages) {
  TempDir dir;
  test::WriteFile(dir.Path("empty.pas"), "");
  const std::string empty = dir.Path("empty.pas").string();
  const std::string missing = dir.Path("missing.pas").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole of standard error, or its start when ending with "..."
  };
  const std::string usageHint = "\nTry 'qkrecover --help' for more information.\n";
  // Status 2 goes with the usage hint; status 1 comes without it, also for missing export options.
  // A method is a regular expression placed inside a longer one: offset 125 lies far beyond the
  // four characters of "Get(", so changing the text around it changes this number.
  const Case cases[] = {
      {{empty}, 0, "0 calls, 0 string IDs\n"},
      {{}, 2, "qkrecover: no SOURCE given" + usageHint},
      {{empty, empty}, 0, "0 calls, 0 string IDs\n"},
      {{empty, missing, empty}, 1, "Cannot open file \"" + missing + "\". No such file or directory\n"},
      {{"--frobnicate", empty}, 2, "qkrecover: unknown option '--frobnicate'" + usageHint},
      {{empty, "-m"}, 2, "qkrecover: option '-m' needs a value" + usageHint},
      {{"--json=yes", empty}, 2, "qkrecover: option '--json' takes no value" + usageHint},
      {{"-t", "basic", empty}, 2, "qkrecover: the source type is 'pascal' or 'cpp', not 'basic'" + usageHint},
      {{"-m", "A", "--methods-file", "x", empty}, 2,
       "qkrecover: give the methods either with -m or with --methods-file" + usageHint},
      {{missing}, 1, "Cannot open file \"" + missing + "\". No such file or directory\n"},
      {{"--methods-file", missing, empty}, 1, "Cannot open file \"" + missing + "\". No such file or directory\n"},
      {{"-m", "Get(", empty}, 1, "Error in regular expression at offset 125: missing closing parenthesis\n"},
      {{"--owner", "TfrmMain", empty}, 1, "Please specify QKL file name to create!\n"},
      {{"--qkl", dir.Path("a.qkl").string(), empty}, 1,
       "Please specify owner form/datamodule type name to use for storing in the QKL file!\n"},
      {{"-o", dir.Path("a.qkl").string(), "--owner", "T", "--language", "", empty}, 1,
       "Please specify language name to store in the QKL file!\n"},
      {{"-o", dir.Path("a.qkl").string(), "--owner", "T", "--delimiter=", empty}, 1,
       "Please specify delimiter to use for storing in the QKL file!\n"},
      {{"-o", dir.Path("no/such/dir/a.qkl").string(), "--owner", "T", empty}, 1,
       "Unable to write to " + dir.Path("no/such/dir/a.qkl").string() + "\nNo such file or directory\n"},
      // A device is not read as a file to merge into, nor replaced by one.
      {{"-o", "/dev/full", "--owner", "T", empty}, 1, "Unable to write to /dev/full\nNo space left on device\n"},
  };
  for (const Case& c : cases) {
    const TResult r = RunCommand(c.args);
    // Labelled by the message, since one case has no arguments to show.
    EXPECT_EQ(r.Status, c.status) << c.err;
    EXPECT_EQ(r.Stderr, c.err);
    if (c.status != 0) {
      EXPECT_EQ(r.Stdout, "") << c.err;
    }
  }
  // A missing export option is reported before the source is read.
  EXPECT_EQ(RunCommand({"--owner", "T", missing}).Stderr, "Please specify QKL file name to create!\n");
  // Three cases above name this file, each with the owner, language or delimiter missing, and none
  // may leave it behind.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("a.qkl")));
}

// The QKL file named as a file the run reads, by its name or another: nothing is
// read or written, the source stays as it was.
TEST(RecoverCommand, AnExportOverAFileTheRunReadsIsRefused) {
  TempDir dir;
  const std::string source = dir.Path("unit.pas").string();
  const std::string methods = dir.Path("methods.txt").string();
  const std::string sourceText = "\xEF\xBB\xBFlang1.GetText('IDS_1' (* '\xD0\x9E\xD0\xBA' *));\n";
  test::WriteFile(source, sourceText);
  test::WriteFile(methods, "lang1.GetText\n");
  // A second name for the source: comparing the paths as text would not find that both are one
  // file.
  std::filesystem::create_symlink(source, dir.Path("link.pas"));
  const std::string usageHint = "\nTry 'qkrecover --help' for more information.\n";
  // The message quotes both files as they were given, so for the link the output and the input
  // differ.
  const struct {
    std::vector<std::string> args;
    std::string input, output;
  } cases[] = {
      {{"-o", source, "--owner", "T", source}, source, source},
      {{"--qkl", dir.Path("link.pas").string(), "--owner", "T", source}, source, dir.Path("link.pas").string()},
      {{"--methods-file", methods, "--qkl", methods, "--owner", "T", source}, methods, methods},
  };
  for (const auto& c : cases) {
    const TResult r = RunCommand(c.args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Stderr, "qkrecover: the QKL file " + c.output + " would write over " + c.input +
                            ", which the run reads" + usageHint);
    EXPECT_EQ(r.Stdout, "");
  }
  EXPECT_EQ(test::ReadFile(source), sourceText);
  EXPECT_EQ(test::ReadFile(methods), "lang1.GetText\n");
}

TEST(RecoverCommand, HelpAndVersion) {
  const TResult help = RunCommand({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Stdout.substr(0, 36), "Usage: qkrecover [options] SOURCE...");
  EXPECT_NE(help.Stdout.find("--methods-file FILE"), std::string::npos);
  // Only success is checked for the two together, not which of them is answered.
  const TResult version = RunCommand({"-h", "--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(RunCommand({"--version"}).Stdout.substr(0, 10), "qkrecover ");
}

TEST(RecoverCommand, ExportsAsCreateQklDoes) {
  TempDir dir;
  const std::string qkl = dir.Path("out.qkl").string();
  const TResult r = RunCommand({kData + "unit1.pas", "-o", qkl, "--owner", "TfrmMain", "--language=Deutsch",
                         "--delimiter", "|", "--utf8"});
  EXPECT_EQ(r.Status, 0);
  // Exporting does not replace the normal list on standard output.
  EXPECT_EQ(r.Stdout.substr(0, 7), "IDS_12\t");
  // The QKL file has its own escaping: a line break becomes the bytes 19 and 1A, while tab and
  // backslash are stored as they are. The delimiter also follows the last text.
  EXPECT_EQ(test::ReadFile(qkl),
            "[OPTIONS]\r\nIsUTF8File=1\r\nDelimiter=|\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=Deutsch\r\n"
            "[Strings]\r\n"
            "TfrmMain.IDS_12=File not found.|\r\n"
            "TfrmMain.IDS_13=Overwrite the file?\x19\x1AIts old content is lost.|\r\n"
            "TfrmMain.IDS_14=Tab\tand \\backslash|\r\n");
}

TEST(RecoverCommand, TheProgramItself) {
  TempDir dir;
  const std::string out = dir.Path("out").string();
  const std::string err = dir.Path("err").string();
  // Both output files are overwritten by each run, so they must be read before the next one. A
  // program ended by a signal gives -1, which equals no expected status.
  const auto run = [&](const std::string& args) {
    const int status = std::system((std::string(QKRECOVER_PATH) + " " + args + " >" + out + " 2>" + err).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--json " + kData + "main.cpp"), 0);
  // The text holds a backslash before each quote. JSON escapes both characters, which gives three
  // backslashes and a quote.
  EXPECT_EQ(test::ReadFile(out), "{\n  \"IDS_12\": \"File not found!\",\n  \"IDS_15\": \"Say \\\\\\\"hi\\\\\\\"\"\n}\n");
  EXPECT_EQ(test::ReadFile(err), "2 calls, 2 string IDs\n");
  EXPECT_EQ(run("--no-such-option"), 2);
  EXPECT_EQ(run(dir.Path("missing.pas").string()), 1);
}

}  // namespace
}  // namespace qk
