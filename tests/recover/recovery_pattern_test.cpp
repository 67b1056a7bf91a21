#include "recover/recovery_pattern.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

const StringView kDefaultMethods =
    u"GetText\r\nGetTextOrDefault\r\nGetTextC\r\nGetTextOrDefaultC\r\nGetTextW\r\nGetTextOrDefaultW\r\n";

const String kTextClass =
    u"[\\d\\w\\s\\(\\-\\+\\.\\'\\\"\\(\\{\\}\\[\\]\\=\\\\\\|\\/\\?\\,\\>\\<\\;\\:\\)\\_\\&\\^\\%\\$\\#\\@\\!"
    u"\\`\\~\\\u2116]*";

TEST(RecoveryPattern, PascalWithTheDefaultMethodsReadsAsDocumented) {
  const TRecoveryPattern pattern = AssembleRecoveryPattern(kDefaultMethods, SourceSyntaxFor(false, false));
  EXPECT_EQ(pattern.Text,
            u"(GetText|GetTextOrDefault|GetTextC|GetTextOrDefaultC|GetTextW|GetTextOrDefaultW)"
            u"\\s*\\(\\s*\\'([\\d\\w\\s]*)\\'\\s*\\(\\*(" +
                kTextClass + u")\\s*\\*\\)\\s*\\)");
  const String textGroup = pattern.Text.substr(pattern.TextGroupStart, pattern.TextGroupEnd - pattern.TextGroupStart);
  EXPECT_EQ(textGroup, u"(" + kTextClass + u")");
  EXPECT_EQ(textGroup.size(), 77u);
}

TEST(RecoveryPattern, QuoteOpenerAndCloserFollowTheSourceType) {
  struct Case {
    bool cpp, brace;
    Char quote;
    String text;
  };
  String braceClass = kTextClass;
  braceClass.erase(braceClass.find(u"\\}"), 2);
  const Case cases[] = {
      {true, false, u'"', u"(A)\\s*\\(\\s*\\\"([\\d\\w\\s]*)\\\"\\s*\\/\\*(" + kTextClass + u")\\s*\\*\\/\\s*\\)"},
      // C++ ignores the brace style.
      {true, true, u'"', u"(A)\\s*\\(\\s*\\\"([\\d\\w\\s]*)\\\"\\s*\\/\\*(" + kTextClass + u")\\s*\\*\\/\\s*\\)"},
      // A brace comment's text cannot hold a closing brace: the comment ends at the first one.
      {false, true, u'\'', u"(A)\\s*\\(\\s*\\'([\\d\\w\\s]*)\\'\\s*\\{(" + braceClass + u")\\s*\\}\\s*\\)"},
  };
  for (const Case& c : cases) {
    const TSourceSyntax syntax = SourceSyntaxFor(c.cpp, c.brace);
    EXPECT_EQ(syntax.Quote, c.quote);
    EXPECT_EQ(AssembleRecoveryPattern(u"A", syntax).Text, c.text) << c.cpp << c.brace;
  }
}

TEST(RecoveryPattern, MethodLinesGoInUnchanged) {
  struct Case {
    String methods;
    String alternatives;
  };
  const Case cases[] = {
      {u"", u"()"},                              // no method: an empty alternative
      {u"A\n", u"(A)"},                          // a break after the last line adds nothing
      {u"A\r\n\r\nB", u"(A||B)"},                // a blank line is an empty alternative
      {u"A\rB\nC\r\nD", u"(A|B|C|D)"},           // every kind of line break
      {u" Get.Text \n(x)", u"( Get.Text |(x))"},  // not trimmed, not escaped
  };
  for (const Case& c : cases) {
    const String text = AssembleRecoveryPattern(c.methods, SourceSyntaxFor(false, false)).Text;
    EXPECT_EQ(text.substr(0, c.alternatives.size() + 4), c.alternatives + u"\\s*\\");
  }
}

}  // namespace
}  // namespace qk
