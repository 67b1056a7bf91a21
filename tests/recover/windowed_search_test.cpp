// Searching the text a window at a time finds what one search over the whole
// text finds: on random sources searched through windows of a few characters,
// so that every kind of window boundary occurs, the results, their order, the
// progress and the errors equal those of a search in one window.
#include "recover/recover_strings.h"

#include "platform/text/decode.h"
#include "platform/core/utf.h"
#include "recover/recover_errors.h"
#include "support/random_recovery_source.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qk {
namespace {

class TRecordingProgress : public RecoveryProgress {
public:
  void Found(int count) override { Events += " " + std::to_string(count); }
  std::string Events;
};

// Everything a run shows its caller, in one comparable value.
struct TRunResult {
  int Count = -1;
  std::vector<std::pair<String, String>> Entries;
  std::string Progress;
  String Error;

  bool operator==(const TRunResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRunResult& run) {
  out << "count " << run.Count << ", progress" << run.Progress << ", error \"" << StringToUtf8(run.Error) << "\"";
  for (const auto& [id, text] : run.Entries) {
    out << "\n  [" << StringToUtf8(id) << "] = [" << StringToUtf8(text) << "]";
  }
  return out;
}

TRunResult RunRecovery(const std::string& source, StringView methods, bool cpp, bool brace, const TSearchWindowSize& window) {
  TRunResult run;
  TRecoveryMap map;
  TRecordingProgress progress;
  try {
    run.Count = RecoverStringsFromBytes(source, u"random.pas", methods, cpp, brace, map, progress, window);
  } catch (const ESearchLimitError& e) {
    run.Error = e.Message();
  }
  for (const auto& entry : map) {
    run.Entries.emplace_back(String(entry.Key), String(entry.Value));
  }
  run.Progress = progress.Events;
  return run;
}

TEST(WindowedSearch, TinyWindowsFindWhatTheWholeTextSearchFinds) {
  // Method lines that look before the match, assert the text's start, the search's start or
  // the end, look ahead, or hold groups of their own.
  const std::vector<String> methodLists = {
      u"GetText\nGetTextW\nGetTextOrDefault", u"", u"Get\n\nGetText", u"G(e)t", u"(?<=\\.)GetText\n(?<!x)Get",
      u"\\bGetText\\b\n\\Bet", u"\\AGetText\n^Get\nx$", u"\\GGetText\n\\G\\s*Get", u"Get(?=Text)\n(?=\\s)",
      u"(?<=(?<!s)\\.)Get\n\\R"};
  const TTextEncoding encodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE};
  std::mt19937 random(20261215);
  int withMatches = 0;
  for (int round = 0; round < 2000; ++round) {
    // Several random sources in a row give windows more to cut through.
    std::string utf8;
    for (int part = static_cast<int>(random() % 4); part >= 0; --part) {
      utf8 += test::RandomRecoverySource(random);
    }
    const TTextEncoding encoding = encodings[random() % 3];
    const std::string source = EncodeText(Utf8ToString(utf8), encoding, encoding != TTextEncoding::Utf8 || random() % 2);
    const String& methods = methodLists[random() % methodLists.size()];
    const TSearchWindowSize tiny{2 + random() % 40, 1 + random() % 12};
    for (int style = 0; style < 3; ++style) {
      const bool cpp = style == 2;
      const bool brace = style == 1;
      const TRunResult whole = RunRecovery(source, methods, cpp, brace, {});
      ASSERT_EQ(RunRecovery(source, methods, cpp, brace, tiny), whole)
          << "window " << tiny.TextUnits << ", piece " << tiny.SourceBytes << ", methods "
          << StringToUtf8(methods) << "\n" << utf8;
      withMatches += whole.Count > 0;
    }
  }
  // The sources must exercise both outcomes for the comparison to mean something.
  EXPECT_GT(withMatches, 400);
  EXPECT_LT(withMatches, 8000);
}

// A lookbehind, nested in another, looks two characters before the match; the
// window must still hold them wherever it was cut.
TEST(WindowedSearch, LookbehindsSeeTheTextBeforeTheWindow) {
  const std::string source = "s.GetText('A'(*'x'*)) x.GetText('B'(*'y'*))s.GetText('C'(*'z'*))";
  const TRunResult whole = RunRecovery(source, u"(?<=(?<!s)\\.)GetText", false, false, {});
  ASSERT_EQ(whole.Count, 1);
  for (std::size_t units = 2; units < 50; ++units) {
    EXPECT_EQ(RunRecovery(source, u"(?<=(?<!s)\\.)GetText", false, false, {units, 1 + units % 5}), whole) << units;
  }
}

TEST(WindowedSearch, AnErrorNamesTheLineWhereTheSearchBegan) {
  const std::string hostile = std::string(40, 'a') + "b\r\n c('A'(*'x'*))\r\n";
  const std::string call = "GetText('IDS_1' (* 'Text' *))\r\n";
  struct Case {
    std::string source;
    int line;
  };
  const Case cases[] = {
      {hostile, 1},
      // The search begins where the last match ended, lines before the run of a's.
      {"x := 1;\r\n" + call + call + "\r\n" + hostile, 3},
      {call + call + "\r\n\n\r" + hostile, 2},
      // Windows have moved on through hundreds of lines since the search began.
      {call + "{" + std::string(500, ' ') + "\r\n" + std::string(300, '\n') + hostile, 1},
  };
  for (const Case& c : cases) {
    for (const TSearchWindowSize window : {TSearchWindowSize{}, TSearchWindowSize{7, 3}, TSearchWindowSize{64, 50}}) {
      const TRunResult run = RunRecovery(c.source, u"GetText\n(a|aa)+c", false, false, window);
      EXPECT_EQ(run.Error, u"Search of \"random.pas\" stopped after line " + Utf8ToString(std::to_string(c.line)) +
                               u": match limit exceeded")
          << c.line << " " << window.TextUnits;
      EXPECT_TRUE(run.Entries.empty());
    }
  }
}

}  // namespace
}  // namespace qk
