// What a run reports and leaves behind: progress events in every case, the
// errors' messages, and a map that is empty after any error.
#include "recover/recover_strings.h"

#include "platform/core/utf.h"
#include "recover/recover_errors.h"
#include "recover/recovery_pattern.h"
#include "support/recording_progress.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qk {
namespace {

using test::TRecordingProgress;

std::string Calls(int count) {
  std::string source;
  for (int i = 0; i < count; ++i) {
    source += "  S := GetText('IDS_" + std::to_string(i % 20) + "' (* 'Text' *));\r\n";
  }
  return source;
}

TEST(RecoverStringsProgress, ReportsEveryTenthMatchBetweenStartedAndFinished) {
  TRecoveryMap map;
  TRecordingProgress progress;
  EXPECT_EQ(RecoverStringsFromBytes(Calls(25), u"unit1.pas", u"GetText", false, false, map, progress), 25);
  EXPECT_EQ(map.Count(), 20u);
  const std::vector<std::string> expected = {"Started", "Found 10", "Found 20", "Finished"};
  EXPECT_EQ(progress.Events, expected);
}

TEST(RecoverStringsProgress, AnEventThatThrowsStillFinishesTheRun) {
  class TThrowingProgress : public TRecordingProgress {
  public:
    void Found(int count) override { throw EInvalidOperation(u"stop"); }
  } progress;
  TRecoveryMap map;
  EXPECT_THROW(RecoverStringsFromBytes(Calls(10), u"unit1.pas", u"GetText", false, false, map, progress),
               EInvalidOperation);
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"Started", "Finished"}));
  EXPECT_TRUE(map.IsEmpty());
}

TEST(RecoverStringsErrors, AFileThatCannotBeOpenedLeavesTheMapEmpty) {
  test::TempDir dir;
  const String missing = dir.FileName("missing.pas");
  TRecoveryMap map;
  map.Store(u"old", u"entry");
  TRecordingProgress progress;
  try {
    // The file is read before the pattern is compiled: the file's error wins.
    RecoverStringsFromSource(missing, u"Get(Text", false, false, map, progress);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), u"Cannot open file \"" + missing + u"\". No such file or directory");
  }
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"Started", "Finished"}));
}

TEST(RecoverStringsErrors, AnInvalidMethodListNamesTheOffsetInTheAssembledPattern) {
  struct Case {
    String methods;
    std::size_t offset;  // SIZE_MAX: the end of the assembled pattern
    String reason;
  };
  const Case cases[] = {
      {u"GetText\nGet(Text", SIZE_MAX, u"missing closing parenthesis"},
      // The line closes group 1 early; the group's own close is left unmatched.
      {u"Get)Text", 9, u"unmatched closing parenthesis"},
      {u"GetText\n*", 9, u"quantifier does not follow a repeatable item"},
      // A backslash at the end of a line escapes the group's close.
      {u"GetText\\", SIZE_MAX, u"missing closing parenthesis"},
  };
  for (const Case& c : cases) {
    for (const bool brace : {false, true}) {
      const std::size_t offset = c.offset == SIZE_MAX
                                     ? AssembleRecoveryPattern(c.methods, SourceSyntaxFor(false, brace)).Text.size()
                                     : c.offset;
      TRecoveryMap map;
      map.Store(u"old", u"entry");
      TRecordingProgress progress;
      try {
        RecoverStringsFromBytes(Calls(3), u"unit1.pas", c.methods, false, brace, map, progress);
        ADD_FAILURE() << "no error";
      } catch (const ERegularExpressionError& e) {
        EXPECT_EQ(e.Message(), u"Error in regular expression at offset " + Utf8ToString(std::to_string(offset)) +
                                   u": " + c.reason);
      }
      EXPECT_TRUE(map.IsEmpty());
      EXPECT_EQ(progress.Events, (std::vector<std::string>{"Started", "Finished"}));
    }
  }
}

TEST(RecoverStringsErrors, AMethodListThatBacktracksWithoutEndStopsWithAnErrorNamingTheSource) {
  const std::string source = "x := 1;\r\n" + Calls(15) + std::string(40, 'a') + "b\r\n c('A'(*'x'*))\r\n";
  TRecoveryMap map;
  TRecordingProgress progress;
  try {
    RecoverStringsFromBytes(source, u"/src/unit1.pas", u"GetText\n(a|aa)+c", false, false, map, progress);
    FAIL() << "no error";
  } catch (const ESearchLimitError& e) {
    EXPECT_EQ(e.Message(), u"Search of \"/src/unit1.pas\" stopped after line 16: match limit exceeded");
  }
  // The calls found before the error do not stay behind as if the run had succeeded.
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"Started", "Found 10", "Finished"}));
}

// Thousands of calls found before the error are already being stored on a
// second thread: none of them stays behind.
TEST(RecoverStringsErrors, AnErrorAfterThousandsOfCallsLeavesTheMapEmpty) {
  std::string source;
  for (int i = 0; i < 20000; ++i) {
    source += "GetText('IDS_" + std::to_string(i) + "' (* 'Text' *))\r\n";
  }
  source += std::string(40, 'a') + "b\r\n c('A'(*'x'*))\r\n";
  TRecoveryMap map;
  TRecordingProgress progress;
  EXPECT_THROW(RecoverStringsFromBytes(source, u"unit1.pas", u"GetText\n(a|aa)+c", false, false, map, progress),
               ESearchLimitError);
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(progress.Events.size(), 2002u);
  EXPECT_EQ(progress.Events.back(), "Finished");
}

}  // namespace
}  // namespace qk
