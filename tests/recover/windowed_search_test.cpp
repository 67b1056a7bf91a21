// Searching the text a window at a time finds what one search over the whole
// text finds: on random sources searched through windows of a few characters,
// so that every kind of window boundary occurs, the results, their order, the
// progress and the errors equal those of a search in one window. So do
// sources searched in two halves at once, wherever the halves meet.
#include "recover/recover_strings.h"

#include "platform/text/bom.h"
#include "platform/text/decode.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "recover/parted_search.h"
#include "recover/recover_errors.h"
#include "recover/recovery_regex.h"
#include "recover/second_half.h"
#include "recover/usable_cores.h"
#include "recover/windowed_search.h"
#include "support/random_recovery_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// Calls `start(open, first, text, search, pattern, quote)` with what a
// recovery of the source with these settings has before it reads anything.
template <class Start>
bool StartsSearch(const std::string& source, StringView methods, bool cpp, bool brace,
                  const TSearchWindowSize& window, Start&& start) {
  const std::function<std::unique_ptr<TStream>()> open = [&]() -> std::unique_ptr<TStream> {
    return std::make_unique<TReadOnlyMemoryStream>(source);
  };
  const std::unique_ptr<TStream> first = open();
  TSearchWindow text(*first, window.SourceBytes);
  const TSourceSyntax syntax = SourceSyntaxFor(cpp, brace);
  const TRecoveryPattern pattern = AssembleRecoveryPattern(methods, syntax);
  TRecoveryRegex regex(pattern);
  TWindowedSearch search(text, regex, pattern, window.TextUnits);
  return start(open, *first, text, search, pattern, syntax.Quote);
}

// Whether a recovery with these settings searches the source in two halves.
bool SearchesInHalves(const std::string& source, StringView methods, bool cpp, bool brace,
                      const TSearchWindowSize& window) {
  return StartsSearch(source, methods, cpp, brace, window,
                      [&](const auto& open, TStream& first, TSearchWindow& text, TWindowedSearch& search,
                          const TRecoveryPattern& pattern, Char quote) {
                        return TSecondHalfSearch::Start(open, first, text, search, pattern, quote, window) != nullptr;
                      });
}

// Whether a recovery with these settings searches the source in parts that all meet.
bool MeetsInParts(const std::string& source, StringView methods, bool cpp, bool brace,
                  const TSearchWindowSize& window) {
  return StartsSearch(source, methods, cpp, brace, window,
                      [&](const auto& open, TStream& first, TSearchWindow& text, TWindowedSearch& search,
                          const TRecoveryPattern& pattern, Char quote) {
                        TRecoveryMap results;
                        RecoveryProgress silent;
                        return RecoverInParts(open, first, text, search, pattern, quote, window, u"random.pas",
                                              results, silent)
                                   .Kind == TPartedOutcome::Done;
                      });
}

// Method lines that look before the match, assert the text's start, the search's start or
// the end, look ahead, or hold groups of their own.
const std::vector<String> kMethodLists = {
    u"GetText\nGetTextW\nGetTextOrDefault", u"", u"Get\n\nGetText", u"G(e)t", u"(?<=\\.)GetText\n(?<!x)Get",
    u"\\bGetText\\b\n\\Bet", u"\\AGetText\n^Get\nx$", u"\\GGetText\n\\G\\s*Get", u"Get(?=Text)\n(?=\\s)",
    u"(?<=(?<!s)\\.)Get\n\\R"};
const TTextEncoding kEncodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE};

// `utf8` in one of the encodings, with a byte-order mark or (UTF-8) without.
std::string Encoded(const std::string& utf8, std::mt19937& random) {
  const TTextEncoding encoding = kEncodings[random() % 3];
  return EncodeText(Utf8ToString(utf8), encoding, encoding != TTextEncoding::Utf8 || random() % 2);
}

// A random source of `lines` calls and lines around them, each followed by
// `lineEnd`, now and then (one in `oddEvery`) a line longer than the lines
// before a boundary may be, or a NUL ending the text; encoded, and now and then
// with a byte that is no UTF-8, which makes a source without a mark one of the
// ANSI code page (learnt by reading it through on several threads).
struct TRandomSource {
  std::string Utf8;
  std::string Bytes;
};
TRandomSource RandomSource(std::mt19937& random, int lines, const char* lineEnd, unsigned oddEvery) {
  TRandomSource made;
  for (int line = 0; line < lines; ++line) {
    made.Utf8 += test::RandomRecoverySource(random) + lineEnd;
    if (random() % oddEvery == 0) {
      made.Utf8 += random() % 2 ? std::string(500 + random() % 2000, ' ') : std::string(1, '\0');
    }
  }
  made.Bytes = Encoded(made.Utf8, random);
  if (random() % 6 == 0 && DetectBom(made.Bytes).Length == 0 && !made.Bytes.empty()) {
    made.Bytes.insert(random() % made.Bytes.size(), "\xE9");
  }
  return made;
}

// Runs `source` in each of the three styles with `window` and in one window;
// false, with a failure, where the two differ. `counted(cpp, brace, whole)`
// follows each style that agrees.
template <class Counted>
bool SameAsWholeText(const std::string& source, const std::string& utf8, const String& methods,
                     const TSearchWindowSize& window, Counted&& counted) {
  for (int style = 0; style < 3; ++style) {
    const bool cpp = style == 2;
    const bool brace = style == 1;
    const TRunResult whole = RunRecovery(source, methods, cpp, brace, {});
    const TRunResult run = RunRecovery(source, methods, cpp, brace, window);
    EXPECT_EQ(run, whole) << "window " << window.TextUnits << ", piece " << window.SourceBytes << ", halves from "
                          << window.HalvesFrom << ", methods " << StringToUtf8(methods) << "\n" << utf8;
    if (!(run == whole)) {
      return false;
    }
    counted(cpp, brace, whole);
  }
  return true;
}

TEST(WindowedSearch, TinyWindowsFindWhatTheWholeTextSearchFinds) {
  std::mt19937 random(20261215);
  int withMatches = 0;
  for (int round = 0; round < 2000; ++round) {
    // Several random sources in a row give windows more to cut through.
    std::string utf8;
    for (int part = static_cast<int>(random() % 4); part >= 0; --part) {
      utf8 += test::RandomRecoverySource(random);
    }
    const std::string source = Encoded(utf8, random);
    const String& methods = kMethodLists[random() % kMethodLists.size()];
    const TSearchWindowSize tiny{2 + random() % 40, 1 + random() % 12};
    ASSERT_TRUE(SameAsWholeText(source, utf8, methods, tiny,
                                [&](bool, bool, const TRunResult& whole) { withMatches += whole.Count > 0; }));
  }
  // The sources must exercise both outcomes for the comparison to mean something.
  EXPECT_GT(withMatches, 400);
  EXPECT_LT(withMatches, 8000);
}

// Sources are searched in halves only where two threads run at once.
class Halves : public ::testing::Test {
protected:
  void SetUp() override {
    if (UsableCores() < 2) {
      GTEST_SKIP() << "one core: no source is searched in two halves";
    }
  }
};

// Sources of a few kilobytes searched in two halves from the smallest size on:
// the first search meets the second at a match's end or at the end of a
// window without matches, or, where the second failed or the text ends before
// the boundary, searches on alone; every way gives the whole-text results.
TEST_F(Halves, FindWhatTheWholeTextSearchFinds) {
  std::mt19937 random(20261216);
  int halved = 0;
  int rounds = 0;
  for (int round = 0; round < 400; ++round) {
    const auto [utf8, source] = RandomSource(random, 9 + static_cast<int>(random() % 24), "", 40);
    const String& methods = kMethodLists[random() % kMethodLists.size()];
    TSearchWindowSize halves{2 + random() % 400, 1 + random() % 300, 0};
    if (random() % 4 == 0) {
      halves = TSearchWindowSize{.HalvesFrom = 0};
    }
    ASSERT_TRUE(SameAsWholeText(source, utf8, methods, halves, [&](bool cpp, bool brace, const TRunResult&) {
      halved += SearchesInHalves(source, methods, cpp, brace, halves);
      ++rounds;
    }));
  }
  // Most sources must be halved for the comparison to mean something (not those searched with \G).
  EXPECT_GT(halved, rounds / 2);
}

// The first search's match from before the boundary ends inside a match of
// the second search, which hides a match that the whole-text search finds
// next: the halves must not meet there.
TEST_F(Halves, DoNotMeetInsideAMatch) {
  std::string filler;
  while (filler.size() < 2000) {
    filler += "x := 1;\n";
  }
  const std::string source = "Q\n" + filler + "R\n('A'(* u *))\nS('C'(* w *))\nX('B'(* v *))\n";
  const StringView methods = u"Q[\\s\\S]*?\nR[\\s\\S]*?X\nS";
  const TSearchWindowSize halves{.HalvesFrom = 0};
  ASSERT_TRUE(SearchesInHalves(source, methods, false, false, halves));
  const TRunResult run = RunRecovery(source, methods, false, false, halves);
  const std::vector<std::pair<String, String>> expected = {{u"A", u"u"}, {u"C", u"w"}};
  EXPECT_EQ(run.Entries, expected);
  EXPECT_EQ(run, RunRecovery(source, methods, false, false, {}));
}

// The first search's window ends right at the boundary, where a call stands
// whose lookbehind reaches two lines back: the second search must see the
// lines before the boundary, or it misses the call, and the first, pausing at
// the boundary (no match of its own can start before), takes over the
// second's results without it.
TEST_F(Halves, TheSecondSeesTheLinesBeforeTheBoundary) {
  const std::string line = "x := 1;\r\n";
  const std::string call = "  GetText('A'(* t *))\r\n";
  const StringView methods = u"(?<=1;\\r\\nx := 1;\\r\\n  )GetText";
  const int after = 2000;
  for (int before = after; before < after + 10; ++before) {
    std::string source;
    for (int i = 0; i < before; ++i) {
      source += line;
    }
    const std::size_t boundary = source.size();  // one byte a unit: CR LF line ends, ASCII
    source += call;
    for (int i = 0; i < after; ++i) {
      source += line;
    }
    // The halves' boundary is the first line start from the middle on.
    if (boundary < source.size() / 2 || boundary - line.size() >= source.size() / 2) {
      continue;
    }
    const TSearchWindowSize halves{boundary, 64, 0};
    ASSERT_TRUE(SearchesInHalves(source, methods, false, false, halves));
    const TRunResult run = RunRecovery(source, methods, false, false, halves);
    EXPECT_EQ(run.Count, 1);
    EXPECT_EQ(run, RunRecovery(source, methods, false, false, {}));
    return;
  }
  FAIL() << "no source has the call at the boundary";
}

// Where the second half's search fails, the first searches on and reports
// the error with the line where its own search began.
TEST_F(Halves, AFailedSecondLeavesTheSearchToTheFirst) {
  std::string calls;
  for (int i = 0; i < 40; ++i) {
    calls += "GetText('IDS_" + std::to_string(i) + "' (* 'Text' *))\r\n";
  }
  const std::string hostile = std::string(40, 'a') + "b\r\n c('A'(*'x'*))\r\n";
  const TSearchWindowSize halves{.HalvesFrom = 0};
  ASSERT_TRUE(SearchesInHalves(calls + hostile, u"GetText\n(a|aa)+c", false, false, halves));
  const TRunResult run = RunRecovery(calls + hostile, u"GetText\n(a|aa)+c", false, false, halves);
  EXPECT_EQ(run.Error, u"Search of \"random.pas\" stopped after line 40: match limit exceeded");
  EXPECT_TRUE(run.Entries.empty());
  // The same calls without the hostile line: the halves meet.
  const TRunResult whole = RunRecovery(calls + calls, u"GetText\n(a|aa)+c", false, false, {});
  EXPECT_EQ(whole.Count, 80);
  EXPECT_EQ(RunRecovery(calls + calls, u"GetText\n(a|aa)+c", false, false, halves), whole);
}

// Sources of a few kilobytes searched in two to six parts from the smallest
// size on, with method lists of plain names (the others are searched in
// halves): each part meets the next at a match's end or at the end of a
// window without matches, or, where a part failed or the text ended before a
// boundary, the source is searched again as one; every way gives the
// whole-text results and progress.
TEST(Parts, FindWhatTheWholeTextSearchFinds) {
  const std::vector<String> plainNames = {u"GetText\nGetTextW\nGetTextOrDefault", u"", u"Get\n\nGetText",
                                          u"gettextordefault\nGETTEXT"};
  std::mt19937 random(20270104);
  int met = 0;
  int rounds = 0;
  for (int round = 0; round < 200; ++round) {
    // Sources of many lines, so that every part finds a boundary of its own.
    const auto [utf8, source] = RandomSource(random, 41 + static_cast<int>(random() % 60), "\r\n", 150);
    const String& methods = plainNames[random() % plainNames.size()];
    const std::size_t parts = 2 + random() % 5;
    TSearchWindowSize window{2 + random() % 400, 1 + random() % 300, 0, parts};
    if (random() % 4 == 0) {
      window = TSearchWindowSize{.HalvesFrom = 0, .Parts = parts};
    }
    ASSERT_TRUE(SameAsWholeText(source, utf8, methods, window, [&](bool cpp, bool brace, const TRunResult&) {
      met += MeetsInParts(source, methods, cpp, brace, window);
      ++rounds;
    }));
  }
  // Most sources must be searched in parts that meet for the comparison to mean something.
  EXPECT_GT(met, rounds / 2) << met << " of " << rounds;
}

// A NUL ends the text in the first part: the later parts searched the bytes
// after it, which are no text, so the parts do not meet and the source is
// searched as one, its results ending at the NUL.
TEST(Parts, ATextEndingBeforeABoundaryIsSearchedAsOne) {
  std::string calls;
  for (int i = 0; i < 200; ++i) {
    calls += "  GetText('IDS_" + std::to_string(i) + "' (* 'Text " + std::to_string(i) + "' *));\r\n";
  }
  const std::string source = calls + std::string(1, '\0') + calls + calls + calls;
  const TSearchWindowSize parts{64, 32, 0, 4};
  EXPECT_FALSE(MeetsInParts(source, u"GetText", false, false, parts));
  const TRunResult run = RunRecovery(source, u"GetText", false, false, parts);
  EXPECT_EQ(run.Count, 200);
  EXPECT_EQ(run, RunRecovery(source, u"GetText", false, false, {}));
  // Without the NUL the parts meet, with the same results as one search.
  const std::string whole = calls + calls + calls + calls;
  EXPECT_TRUE(MeetsInParts(whole, u"GetText", false, false, parts));
  EXPECT_EQ(RunRecovery(whole, u"GetText", false, false, parts), RunRecovery(whole, u"GetText", false, false, {}));
}

// A method line that backtracks without end ends the run with the limit error
// and the line where the search began, after a few steps for each character
// of text: the same error whatever the windows and halves, also where the
// steps run up only slowly (short lines of a's) and where calls stand between
// the hostile lines (the search begins again after each).
TEST(WindowedSearch, HostileMethodsEndWithTheSameErrorWhateverTheWindows) {
  const std::string call = "GetText('IDS_1' (* 'Text' *))\r\n";
  struct Case {
    std::size_t lineLength, lines;
    int callEvery;  // a call after so many lines; 0: none
    StringView methods;
    int errorLine;  // 0: no error
  };
  const Case cases[] = {
      // The call on line 2 is found; the search begins after it.
      {24, 40000, 0, u"GetText\n(a|aa)*", 2},
      {10, 4000, 0, u"GetText\n(a|aa)*", 2},
      // Calls between the lines: the steps run up over many searches.
      {10, 4000, 500, u"GetText\n(a|aa)*", 2008},
      {3, 4000, 7, u"GetText\n(a|aa)*", 0},
      // Backtracking inside the method line: the matcher's own limit.
      {30, 2000, 0, u"GetText\n(a+)+\d", 2},
  };
  for (const Case& c : cases) {
    std::string source = "x := 1;\r\n" + call;
    for (std::size_t i = 0; i < c.lines; ++i) {
      source += std::string(c.lineLength, 'a') + "\r\n";
      if (c.callEvery != 0 && i % c.callEvery == 0) {
        source += call;
      }
    }
    const TRunResult whole = RunRecovery(source, c.methods, false, false, {});
    EXPECT_EQ(whole.Error, c.errorLine == 0 ? String()
                                            : u"Search of \"random.pas\" stopped after line " +
                                                  Utf8ToString(std::to_string(c.errorLine)) + u": match limit exceeded")
        << c.lineLength << " " << StringToUtf8(String(c.methods));
    for (const TSearchWindowSize window :
         {TSearchWindowSize{7, 3}, TSearchWindowSize{301, 50}, TSearchWindowSize{4096, 1000, 0},
          TSearchWindowSize{.HalvesFrom = 0}}) {
      EXPECT_EQ(RunRecovery(source, c.methods, false, false, window), whole)
          << c.lineLength << " " << window.TextUnits << " " << window.HalvesFrom;
    }
  }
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
    for (const TSearchWindowSize window :
         {TSearchWindowSize{}, TSearchWindowSize{7, 3}, TSearchWindowSize{64, 50}, TSearchWindowSize{7, 3, 0}}) {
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
