// Several sources into one map: the same as recovering each alone and
// storing its entries in the list's order, whichever source a thread
// finishes first; the errors those of the first source that has one.
#include "recover/recover_sources.h"

#include "platform/core/utf.h"
#include "recover/recover_errors.h"
#include "recover/recover_strings.h"
#include "support/recording_progress.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qk {
namespace {

using TPairs = std::vector<std::pair<String, String>>;

// Keeps the map's own order, so that comparing two results checks the order as well as the texts.
TPairs Pairs(const TRecoveryMap& map) {
  TPairs pairs;
  for (const auto& entry : map) {
    pairs.emplace_back(String(entry.Key), String(entry.Value));
  }
  return pairs;
}

using test::TRecordingProgress;

// Sources of different sizes (so that they finish out of order), Pascal and
// C++, whose IDs come again in later sources with other texts.
std::vector<TRecoverySource> WriteSources(test::TempDir& dir, int count, std::mt19937& random) {
  std::vector<TRecoverySource> sources;
  for (int file = 0; file < count; ++file) {
    const bool cpp = random() % 3 == 0;
    std::string text;
    // Counting down to 0 gives a source 1 to 3000 calls, never none. With only 2000 IDs they
    // repeat within a source and between sources, while file and call number make each text
    // unique, so a result shows whose text it kept.
    for (int call = static_cast<int>(random() % 3000); call >= 0; --call) {
      const std::string id = "IDS_" + std::to_string(random() % 2000);
      const std::string words = "from " + std::to_string(file) + " " + std::to_string(call);
      text += cpp ? "s = GetText(\"" + id + "\" /* \"" + words + "\" */);\n"
                  : "S := GetText('" + id + "' (* '" + words + "' *));\r\n";
    }
    const std::string name = "unit" + std::to_string(file) + (cpp ? ".cpp" : ".pas");
    test::WriteFile(dir.Path(name), text);
    sources.push_back({Utf8ToString(dir.Path(name).string()), cpp});
  }
  return sources;
}

TEST(ManySources, GoIntoOneMapInTheirOrder) {
  test::TempDir dir;
  std::mt19937 random(20270104);
  for (const int files : {2, 5, 60}) {
    const std::vector<TRecoverySource> sources = WriteSources(dir, files, random);
    TRecoveryMap expected;
    int expectedCount = 0;
    for (const TRecoverySource& source : sources) {
      TRecoveryMap alone;
      RecoveryProgress silent;
      // The count is of calls, not of entries: an ID found twice counts twice.
      expectedCount += RecoverStringsFromSource(source.FileName, u"GetText", source.SourceIsCpp, false, alone, silent);
      for (const auto& entry : alone) {
        // This is the reference: whatever Store does with an ID it already has, the joint run must
        // end with the same entries in the same order.
        expected.Store(entry.Key, entry.Value);
      }
    }
    TRecoveryMap results;
    // This entry is absent from expected, so the run has to drop it.
    results.Store(u"left over", u"from before");
    TRecordingProgress progress;
    EXPECT_EQ(RecoverStringsFromSources(sources, u"GetText", false, results, progress), expectedCount);
    EXPECT_EQ(Pairs(results), Pairs(expected)) << files;
    std::vector<std::string> events = {"Started"};
    // Matches are counted across the whole list: two sources with 7 and 8 calls give one "Found
    // 10", where a count for each source would give none.
    for (int reported = 10; reported <= expectedCount; reported += 10) {
      events.push_back("Found " + std::to_string(reported));
    }
    events.push_back("Finished");
    EXPECT_EQ(progress.Events, events);
  }
}

TEST(ManySources, TheFirstSourceWithAnErrorReportsIt) {
  test::TempDir dir;
  std::mt19937 random(20270105);
  std::vector<TRecoverySource> sources = WriteSources(dir, 30, random);
  test::WriteFile(dir.Path("hostile.pas"), "x := 1;\r\n" + std::string(40, 'a') + "b\r\n c('A'(*'x'*))\r\n");
  const String hostile = Utf8ToString(dir.Path("hostile.pas").string());
  const String missing = Utf8ToString(dir.Path("missing.pas").string());
  struct Case {
    std::size_t hostileAt, missingAt;
    String error;
  };
  const Case cases[] = {
      {5, 20, u"Search of \"" + hostile + u"\" stopped after line 1: match limit exceeded"},
      {25, 3, u"Cannot open file \"" + missing + u"\". No such file or directory"},
      {29, 0, u"Cannot open file \"" + missing + u"\". No such file or directory"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy. The list has 30 sources, so positions 29 and 0 are its
    // two ends.
    std::vector<TRecoverySource> withErrors = sources;
    withErrors[c.hostileAt] = {hostile, false};
    withErrors[c.missingAt] = {missing, false};
    TRecoveryMap results;
    results.Store(u"left over", u"from before");
    TRecordingProgress progress;
    try {
      RecoverStringsFromSources(withErrors, u"GetText\n(a|aa)+c", false, results, progress);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
    // Neither the old entry nor calls found in sources ahead of the failing one may stay.
    EXPECT_TRUE(results.IsEmpty());
    EXPECT_EQ(progress.Events.front(), "Started");
    EXPECT_EQ(progress.Events.back(), "Finished");
  }
}

}  // namespace
}  // namespace qk
