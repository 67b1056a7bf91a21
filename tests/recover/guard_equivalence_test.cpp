// The search's guard callouts only cut off attempts that cannot succeed: on
// random sources the engine finds exactly what a plain search with the pattern
// as assembled finds.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "recover/recover_strings.h"

#include "platform/text/decode.h"
#include "platform/core/lines.h"
#include "platform/core/utf.h"
#include "recover/recovery_pattern.h"
#include "recover/search_text.h"
#include "support/random_recovery_source.h"

#include <gtest/gtest.h>
#include <pcre2.h>

#include <random>
#include <vector>

namespace qk {
namespace {

using TPairs = std::vector<std::pair<String, String>>;

// Every match of the plain pattern, as (ID, cleaned text), in file order.
TPairs PlainSearch(const std::string& source, StringView methods, bool cpp, bool brace) {
  const TSourceSyntax syntax = SourceSyntaxFor(cpp, brace);
  const String pattern = AssembleRecoveryPattern(methods, syntax).Text;
  // The pattern runs on the text that the builder makes from the decoded source, so all match
  // offsets index this text and not the source bytes.
  TSearchTextBuilder builder;
  String text;
  builder.Append(DecodeBytes(source), text);
  builder.Finish(text);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  // The newline convention becomes part of the compiled pattern, so it has to be set before
  // pcre2_compile.
  pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  // PCRE2_MATCH_INVALID_UTF lets the search go on past a lone surrogate instead of ending in an
  // error.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF, &error,
                                   &errorOffset, context);
  pcre2_compile_context_free(context);
  EXPECT_NE(code, nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  TPairs found;
  // The ovector holds start and end offsets in pairs, so group 3 lies at indexes 6 and 7. A group
  // that took no part in the match yields an empty string.
  const auto group = [&](int n) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    return ovector[2 * n] == PCRE2_UNSET ? String() : text.substr(ovector[2 * n], ovector[2 * n + 1] - ovector[2 * n]);
  };
  // Each search begins where the last match ended. PCRE2_NOTEMPTY rules out empty matches, which
  // would otherwise keep the start in place and repeat for ever.
  for (PCRE2_SIZE start = 0; pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start,
                                         PCRE2_NOTEMPTY, data, nullptr) > 0;
       start = pcre2_get_ovector_pointer(data)[1]) {
    std::vector<String> lines = SplitLines(group(3));
    for (String& line : lines) {
      line = CleanCommentLine(line, syntax.Quote);
    }
    found.emplace_back(group(2), JoinLines(lines, u"\r\n", false));
  }
  pcre2_match_data_free(data);
  pcre2_code_free(code);
  return found;
}

TEST(GuardEquivalence, RandomSourcesGiveWhatThePlainSearchGives) {
  // The last list brings a capture group of its own, so it also tests that group numbers are
  // handled alike on both sides.
  const std::vector<String> methodLists = {u"GetText\nGetTextW\nGetTextOrDefault", u"", u"Get\n\nGetText",
                                           u"G(e)t"};
  // The fixed seed gives the same sources on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  int withMatches = 0;
  for (int round = 0; round < 8000; ++round) {
    const std::string source = test::RandomRecoverySource(random);
    const String& methods = methodLists[random() % methodLists.size()];
    for (int style = 0; style < 3; ++style) {
      const bool cpp = style == 2;
      const bool brace = style == 1;
      const TPairs expected = PlainSearch(source, methods, cpp, brace);
      TRecoveryMap map;
      RecoveryProgress progress;
      const int count = RecoverStringsFromBytes(source, u"random.pas", methods, cpp, brace, map, progress);
      // The count is of matches, not of map entries: an ID that occurs twice counts twice. The
      // maps are therefore compared as well, with the expected pairs stored in file order so that
      // repeated IDs are resolved in the same way.
      ASSERT_EQ(count, static_cast<int>(expected.size())) << source;
      withMatches += count > 0;
      TRecoveryMap expectedMap;
      for (const auto& [id, text] : expected) {
        expectedMap.Store(id, text);
      }
      ASSERT_EQ(map.Count(), expectedMap.Count()) << source;
      for (std::size_t i = 0; i < map.Count(); ++i) {
        ASSERT_EQ(map.Key(i), expectedMap.Key(i)) << source;
        ASSERT_EQ(map.Value(i), expectedMap.Value(i)) << source;
      }
    }
  }
  // The sources must exercise both outcomes for the comparison to mean something.
  EXPECT_GT(withMatches, 1000);
  // There are 8000 rounds of 3 styles, 24000 runs in all, so this bound leaves more than 4000 runs
  // without a match.
  EXPECT_LT(withMatches, 20000);
}

}  // namespace
}  // namespace qk
