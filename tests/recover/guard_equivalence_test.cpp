// The search's guard callouts only cut off attempts that cannot succeed: on
// random sources the engine finds exactly what a plain search with the pattern
// as assembled finds.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "recover/recover_strings.h"

#include "platform/core/lines.h"
#include "platform/core/utf.h"
#include "recover/recovery_pattern.h"
#include "recover/source_text.h"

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
  const String text = SearchTextFromBytes(source);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF, &error,
                                   &errorOffset, context);
  pcre2_compile_context_free(context);
  EXPECT_NE(code, nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  TPairs found;
  const auto group = [&](int n) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    return ovector[2 * n] == PCRE2_UNSET ? String() : text.substr(ovector[2 * n], ovector[2 * n + 1] - ovector[2 * n]);
  };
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

template <class Random>
const std::string& Pick(Random& random, const std::vector<std::string>& choices) {
  return choices[random() % choices.size()];
}

// Calls of every style with their parts now and then wrong or missing, texts
// full of the characters that end or break a comment, and noise between.
template <class Random>
std::string RandomSource(Random& random) {
  static const std::vector<std::string> methods = {"GetText", "gettextw", "Get", "x.GetTextOrDefault", ""};
  static const std::vector<std::string> blanks = {"", " ", "\r\n", "\n \t", "\r", "   "};
  static const std::vector<std::string> quotes = {"'", "\"", ""};
  static const std::vector<std::string> ids = {"IDS_1", "IDS_2", "ids_1", "", " a b ", "IDS-3", "Größe"};
  static const std::vector<std::string> openers = {"(*", "{", "/*", "(", ""};
  static const std::vector<std::string> closers = {"*)", "}", "*/", ")", ""};
  static const std::vector<std::string> textPieces = {"a", "'", "\"", " ", "\r\n", "\n", "}", "{", "*", "(", ")",
                                                      "''", "ö", "№", "€", "\t", "-", "x y", "Text", "'b'"};
  static const std::vector<std::string> noise = {"begin ", "end;", "(", ")", "'", "*", "}", "{", " ", "\r\n", "S := "};
  std::string source;
  const int segments = static_cast<int>(random() % 8);
  for (int s = 0; s < segments; ++s) {
    if (random() % 4 == 0) {
      source += Pick(random, noise);
      continue;
    }
    const std::string& quote = Pick(random, quotes);
    source += Pick(random, methods) + Pick(random, blanks) + "(" + Pick(random, blanks) + quote +
              Pick(random, ids) + quote + Pick(random, blanks);
    const std::size_t comment = random() % openers.size();
    source += openers[comment];
    const int textLength = static_cast<int>(random() % 5);
    for (int i = 0; i < textLength; ++i) {
      source += Pick(random, textPieces);
    }
    source += Pick(random, blanks) + (random() % 5 ? closers[comment] : Pick(random, closers)) +
              Pick(random, blanks) + (random() % 5 ? ")" : "");
  }
  return source;
}

TEST(GuardEquivalence, RandomSourcesGiveWhatThePlainSearchGives) {
  const std::vector<String> methodLists = {u"GetText\nGetTextW\nGetTextOrDefault", u"", u"Get\n\nGetText",
                                           u"G(e)t"};
  std::mt19937 random(20240611);
  int withMatches = 0;
  for (int round = 0; round < 8000; ++round) {
    const std::string source = RandomSource(random);
    const String& methods = methodLists[random() % methodLists.size()];
    for (int style = 0; style < 3; ++style) {
      const bool cpp = style == 2;
      const bool brace = style == 1;
      const TPairs expected = PlainSearch(source, methods, cpp, brace);
      TRecoveryMap map;
      RecoveryProgress progress;
      const int count = RecoverStringsFromBytes(source, u"random.pas", methods, cpp, brace, map, progress);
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
  EXPECT_LT(withMatches, 20000);
}

}  // namespace
}  // namespace qk
