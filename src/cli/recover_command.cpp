/*
 * Runs qkrecover from its arguments to the exit status. RunRecoverCommand parses them, answers
 * help and version itself, and turns exceptions into messages and statuses. Run does the work in a
 * fixed order: validate the export, search the sources, write the QKL file, print the map. Results
 * go to the output stream, while progress, errors and the closing count go to the error stream, so
 * the output can be piped.
 */
#include "cli/recover_command.h"

#include "cli/recover_args.h"
#include "cli/recover_output.h"
#include "platform/core/format.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/streams/stream.h"
#include "platform/text/decode.h"
#include "recover/recover_sources.h"
#include "recover/recovery_defaults.h"

#include <chrono>

namespace qk {

namespace {

// The progress window's two lines on one terminal line, redrawn at most ten
// times a second.
class TTerminalProgress : public RecoveryProgress {
public:
  TTerminalProgress(RecoverConsole& console, const RecoveryMessages& messages)
      : FConsole(console), FMessages(messages) {}

  void Started() override { FConsole.Err(StringToUtf8(FMessages.Text(u"IDS_0"))); }

  void Found(int count) override {
    const auto now = std::chrono::steady_clock::now();
    // The time moves only when a count is drawn: of reports 60 ms apart, the one at 0 is drawn,
    // the one at 60 dropped and the one at 120 drawn.
    if (now - FLastShown < std::chrono::milliseconds(100)) {
      return;
    }
    FLastShown = now;
    FConsole.Err("\r" + StringToUtf8(FMessages.Text(u"IDS_0") + u" " + Format(FMessages.Text(u"IDS_6"), {count})));
  }

  // Returns to the line's start and erases it, so that the next message doesn't mix with the last
  // count.
  void Finished() override { FConsole.Err("\r\x1b[K"); }

private:
  RecoverConsole& FConsole;
  const RecoveryMessages& FMessages;
  std::chrono::steady_clock::time_point FLastShown{};
};

// The command line remembers nothing between runs.
class TNoStoredSettings : public StoredSettings {
public:
  void SetStoredValue(const String&, const String&) override {}
};

String MethodList(const TRecoverArgs& args) {
  if (args.MethodsFile) {
    return DecodeBytes(ReadFileBytes(*args.MethodsFile));
  }
  const std::vector<String>& methods = args.Methods.empty() ? DefaultReplacementMethods() : args.Methods;
  String list;
  for (const String& method : methods) {
    list += method + u"\n";
  }
  return list;
}

int Run(const TRecoverArgs& args, RecoverConsole& console) {
  const RecoveryMessages messages;
  if (args.Export) {
    // Done before the search, so that bad export options don't cost a long run first.
    ValidateQklExportOptions(args.ExportOptions, messages);
  }
  std::vector<TRecoverySource> sources;
  for (const String& source : args.Sources) {
    // Without -t, a name that isn't a Pascal source's counts as C++.
    sources.push_back({source, args.SourceIsCpp.value_or(!IsPascalSourceName(source))});
  }
  TRecoveryMap results;
  TTerminalProgress terminal(console, messages);
  RecoveryProgress silent;
  const bool showProgress = !args.Quiet && console.ErrIsTerminal();
  const int calls =
      RecoverStringsFromSources(sources, MethodList(args), args.BraceComments, results, showProgress ? terminal : silent);
  if (args.Export) {
    TNoStoredSettings settings;
    // Comes before the printing, so an export that throws leaves the output stream empty.
    CreateQklFile(args.ExportOptions, results, settings, messages);
  }
  const TOutputSink out = [&](std::string_view text) { console.Out(text); };
  if (args.Json) {
    WriteResultsAsJson(results, out);
  } else {
    WriteResultsAsText(results, out);
  }
  // Written even with --quiet, which silences only the progress.
  console.Err(StringToUtf8(Format(u"%d calls, %d string IDs\n", {calls, results.Count()})));
  return 0;
}

}  // namespace

int RunRecoverCommand(const std::vector<std::string>& args, RecoverConsole& console) {
  TRecoverArgs parsed;
  try {
    parsed = ParseRecoverArgs(args);
  } catch (const EUsageError& e) {
    console.Err("qkrecover: " + StringToUtf8(e.Message()) + "\nTry 'qkrecover --help' for more information.\n");
    return 2;
  }
  if (parsed.Help) {
    console.Out(kRecoverUsage);
    return 0;
  }
  if (parsed.Version) {
    console.Out("qkrecover " QK_VERSION_STRING "\n");
    return 0;
  }
  try {
    return Run(parsed, console);
  } catch (const Exception& e) {
    // Falls through to status 1, as does running out of memory.
    console.Err(StringToUtf8(e.Message()) + "\n");
  } catch (const std::bad_alloc&) {
    console.Err("Out of memory\n");
  }
  return 1;
}

}  // namespace qk
