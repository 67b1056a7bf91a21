/*
 * Runs small sources, written as literals, through the string recovery and compares what it stores
 * with what is expected. Recover() encodes a source as UTF-8, searches it with a map of its own
 * and returns the stored pairs in map order with the returned count. Table tests feed it rows of
 * TCase and check both pairs and count; the others build a long source in a loop or vary the line
 * breaks. No state passes from one run to the next.
 */
#include "recover/recover_strings.h"

#include "platform/core/utf.h"
#include "recover/recover_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qk {
namespace {

using TPairs = std::vector<std::pair<String, String>>;

// One method name a line, each an alternative in the search pattern. GetText may stand before
// GetTextW because blanks and a parenthesis must follow the name: where they don't, the search
// goes on to the longer alternatives.
const String kDefaultMethods =
    u"GetText\r\nGetTextOrDefault\r\nGetTextC\r\nGetTextOrDefaultC\r\nGetTextW\r\nGetTextOrDefaultW";

enum TStyle { Pascal, PascalBraces, Cpp };

// Count is the number of calls matched, Pairs holds one entry per ID. Calls for IDS_1, IDS_2 and
// IDS_1 again give a Count of 3 but two pairs.
struct TRun {
  TPairs Pairs;
  int Count;
};

TRun Recover(StringView source, TStyle style = Pascal, StringView methods = kDefaultMethods) {
  TRecoveryMap map;
  RecoveryProgress progress;
  TRun run;
  run.Count = RecoverStringsFromBytes(StringToUtf8(source), u"source.pas", methods, style == Cpp,
                                      style == PascalBraces, map, progress);
  for (const auto& entry : map) {
    // Copied into strings of their own, since the run outlives the local map.
    run.Pairs.emplace_back(String(entry.Key), String(entry.Value));
  }
  return run;
}

struct TCase {
  const char* name;
  String source;
  TPairs expected;
  int count;
  // The defaults let a row stop after its count. Rows are initialised by position, so a new field
  // belongs at the end, with a default.
  TStyle style = Pascal;
  String methods = kDefaultMethods;
};

TEST(RecoverStrings, FindsCallsAsUsersWriteThem) {
  // In the row with the method line Get(Text), the added group becomes group 2, where the ID is
  // normally read, and the ID moves to group 3, the text's place: hence the pair Text, A. The NUL
  // row passes its length, 19 + 1 + 19 = 39, because a plain literal would end at the NUL.
  const TCase cases[] = {
      {"one call", u"ShowMessage(qkLang1.GetTextOrDefault('IDS_12' (* 'Press OK to continue' *)));",
       {{u"IDS_12", u"Press OK to continue"}}, 1},
      {"repeated ID keeps its place and takes the later text",
       u"GetText('IDS_1'(*'first'*)) GetText('IDS_2'(*'x'*)) GetText('IDS_1'(*'second'*))",
       {{u"IDS_1", u"second"}, {u"IDS_2", u"x"}}, 3},
      {"IDs compare exactly", u"GetText('IDS_1'(*'a'*)) GetText('ids_1'(*'b'*))",
       {{u"IDS_1", u"a"}, {u"ids_1", u"b"}}, 2},
      {"empty comment", u"qkLang1.GetTextOrDefault('IDS_5'(**))", {{u"IDS_5", u""}}, 1},
      {"text over three lines",
       u"GetText('IDS_3' (* 'Line one'\r\n      '  Line two '  \r\n\t'Line three' *))",
       {{u"IDS_3", u"Line one\r\n  Line two \r\nLine three"}}, 1},
      {"a blank line keeps its blanks, a lone quote becomes empty",
       u"GetText('IDS_4' (* 'a'\r\n   \r\n'\r\n'b' *))", {{u"IDS_4", u"a\r\n   \r\n\r\nb"}}, 1},
      {"trailing line break adds no line", u"GetText('IDS_4' (*'a'\r\n*))", {{u"IDS_4", u"a"}}, 1},
      {"method names ignore case and need not start a word",
       u"Self.gettextordefault('A'(*'1'*)); MyOwnGETTEXTW('B'(*'2'*)); qkLang1.GetTextC('C'(*'3'*))",
       {{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}}, 3},
      {"white space and line breaks everywhere",
       u"GetText \r\n (\r\n\t 'IDS_7' \r\n (*\r\n'Seven'\r\n *) \r\n )",
       // The text takes the blanks before the closer: its last line is a blank line, kept as is.
       {{u"IDS_7", u"\r\nSeven\r\n "}}, 1},
      {"white space inside the quotes is part of the ID", u"GetText(' IDS 8 '(*'x'*))", {{u" IDS 8 ", u"x"}}, 1},
      {"an ID with a hyphen is skipped", u"GetText('IDS-9'(*'x'*)) GetText('IDS_10'(*'y'*))",
       {{u"IDS_10", u"y"}}, 1},
      {"a text with an asterisk is never found", u"GetText('A'(*'2*3'*)) GetText('B'(*'ok'*))", {{u"B", u"ok"}}, 1},
      {"inner quotes stay", u"GetText('A'(*'Don''t'*))", {{u"A", u"Don''t"}}, 1},
      {"C++ escapes stay", u"lang->GetText(\"A\" /* \"Say \\\"hi\\\"\" */)", {{u"A", u"Say \\\"hi\\\""}}, 1, Cpp},
      {"C++ ignores Pascal comments", u"GetText(\"A\" (* \"x\" *)) GetText('B' /* 'y' */)", {}, 0, Cpp},
      {"Pascal ignores C++ comments", u"GetText('A' /* 'x' */)", {}, 0},
      {"every printable character but the asterisk, and the numero sign",
       u"GetText('A'(* 'a-b+c.d\"e(f{g}h[i]j=k\\l|m/n?o,p>q<r;s:t)u_v&w^x%y$z#1@2!3`4~5№6' *))",
       {{u"A", u"a-b+c.d\"e(f{g}h[i]j=k\\l|m/n?o,p>q<r;s:t)u_v&w^x%y$z#1@2!3`4~5№6"}}, 1},
      {"letters, digits and spaces of every script", u"GetText('Größe_Ж'(*'Größe ändern — Размер'*))", {}, 0},
      {"letters and digits of every script", u"GetText('Größe_Ж٣'(*'Größe ändern, Размер 中文'*))",
       {{u"Größe_Ж٣", u"Größe ändern, Размер 中文"}}, 1},
      {"an empty method list matches any call", u"Foo('A'(*'1'*)) x ( 'B' (* '2' *))",
       {{u"A", u"1"}, {u"B", u"2"}}, 2, Pascal, u""},
      {"a blank method line too", u"Foo('A'(*'1'*))", {{u"A", u"1"}}, 1, Pascal, u"GetText\r\n\r\nGetTextW"},
      {"a capturing method line shifts the groups", u"GetText('A'(*'1'*))", {{u"Text", u"A"}}, 1, Pascal,
       u"Get(Text)"},
      {"nothing found", u"begin\r\n  ShowMessage('Hello');\r\nend.", {}, 0},
      {"the text ends at a NUL", String(u"GetText('A'(*'1'*))\0GetText('B'(*'2'*))", 39), {{u"A", u"1"}}, 1},
  };
  for (const TCase& c : cases) {
    const TRun run = Recover(c.source, c.style, c.methods);
    EXPECT_EQ(run.Pairs, c.expected) << c.name;
    EXPECT_EQ(run.Count, c.count) << c.name;
  }
}

TEST(RecoverStrings, BraceCommentsEndAtTheFirstClosingBrace) {
  // The text may hold any opening brace but no closing one. Could it hold both, the first of two
  // calls on a line would run on to the last "})" and swallow the second. With 'a}b' the comment
  // closes after the a, and the b stands where the parenthesis must follow, so nothing matches.
  const TCase cases[] = {
      {"one call", u"GetText('A' { 'Press OK' })", {{u"A", u"Press OK"}}, 1, PascalBraces},
      {"two calls on a line stay apart",
       u"X := GetText('A' {'one'}) + GetText('B' {'two'}) + F(');", {{u"A", u"one"}, {u"B", u"two"}}, 2,
       PascalBraces},
      {"a brace inside the text ends it too early", u"GetText('A' {'a}b'})", {}, 0, PascalBraces},
      {"an opening brace and parentheses may stand in the text", u"GetText('A' {'(a{b)'})",
       {{u"A", u"(a{b)"}}, 1, PascalBraces},
      {"asterisks are out as in the other styles", u"GetText('A' {'a*b'})", {}, 0, PascalBraces},
      {"(*...*) is not a brace comment", u"GetText('A' (*'x'*))", {}, 0, PascalBraces},
  };
  for (const TCase& c : cases) {
    const TRun run = Recover(c.source, c.style, c.methods);
    EXPECT_EQ(run.Pairs, c.expected) << c.name;
    EXPECT_EQ(run.Count, c.count) << c.name;
  }
}

// Thousands of calls are stored in batches on a second thread: the order and
// the replaced texts must come out as if each call had been stored at once.
TEST(RecoverStrings, ManyCallsKeepFileOrderAndTheLastTexts) {
  for (const auto& [calls, ids] : {std::pair{200, 37}, std::pair{30000, 3001}}) {
    String source;
    TPairs expected;
    std::map<String, std::size_t> places;
    for (int i = 0; i < calls; ++i) {
      // 7 shares no factor with 37 or 3001, so the first `ids` calls each bring a new ID, out of
      // numeric order, and later calls repeat them. With 37 IDs, call 0 and call 37 both use
      // IDS_0.
      const String id = u"IDS_" + Utf8ToString(std::to_string(i * 7 % ids));
      // Each fifth text has Cyrillic letters, so a replacement can differ from the old text in
      // character width as well as in content.
      const String text = (i % 5 ? u"text " : u"Größe Жж ") + Utf8ToString(std::to_string(i));
      source += u"GetText('" + id + u"' (* '" + text + u"' *));\r\n";
      // An ID seen before keeps its first index; a new one gets the index that the emplace_back
      // below fills.
      const auto [place, isNew] = places.try_emplace(id, expected.size());
      if (isNew) {
        expected.emplace_back(id, text);
      } else {
        expected[place->second].second = text;
      }
    }
    const TRun run = Recover(source);
    EXPECT_EQ(run.Count, calls);
    // Compared as a bool so that a failure doesn't print thousands of pairs.
    EXPECT_TRUE(run.Pairs == expected) << calls;
  }
}

TEST(RecoverStrings, LineEndsOfTheSourceDoNotMatter) {
  // The break inside the first ID shows that IDs are normalised too: LF or CR in the source comes
  // back as CR LF. The second call's comment holds just a line break, which gives an empty text.
  const String crlf = u"GetText('IDS 1\r\nx'(*'a'\r\n'b'\r\n*))\r\nGetText('C'(*\r\n*))\r\n";
  const TPairs expected = {{u"IDS 1\r\nx", u"a\r\nb"}, {u"C", u""}};
  for (const String& source : {crlf, String(u"GetText('IDS 1\nx'(*'a'\n'b'\n*))\nGetText('C'(*\n*))"),
                               String(u"GetText('IDS 1\rx'(*'a'\r'b'\r*))\rGetText('C'(*\r*))\r")}) {
    EXPECT_EQ(Recover(source).Pairs, expected);
  }
}

}  // namespace
}  // namespace qk
