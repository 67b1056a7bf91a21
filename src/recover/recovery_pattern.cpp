#include "recover/recovery_pattern.h"

#include "recover/line_iteration.h"

#include "platform/core/sysutils.h"

namespace qk {

TSourceSyntax SourceSyntaxFor(bool sourceIsCpp, bool braceComments) {
  if (sourceIsCpp) {
    return {u'"', u"\\\"", u"\\/\\*", u"\\*\\/", false};
  }
  if (braceComments) {
    return {u'\'', u"\\'", u"\\{", u"\\}", true};
  }
  return {u'\'', u"\\'", u"\\(\\*", u"\\*\\)", false};
}

namespace {

// The characters a comment's text may hold: every printable ASCII character
// but the asterisk, white space (so a text may run over several lines), the
// numero sign, and with UCP letters and digits of every script. Brace comments
// leave out the closing brace, so that a comment ends at its first one and a
// match never swallows the calls that follow.
String CommentTextClass(bool braceComments) {
  String members = u"\\d\\w\\s\\(\\-\\+\\.\\'\\\"\\(\\{";
  if (!braceComments) {
    members += u"\\}";
  }
  return members + u"\\[\\]\\=\\\\\\|\\/\\?\\,\\>\\<\\;\\:\\)\\_\\&\\^\\%\\$\\#\\@\\!\\`\\~\\\u2116";
}

// The ASCII white space of \s, in either class.
bool IsAsciiSpace(char16_t c) { return (c >= 0x09 && c <= 0x0D) || c == u' '; }

bool IsIdClassAscii(char16_t c) {
  return IsAsciiSpace(c) || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'_';
}

// Every printable ASCII character but the asterisk, and but the closing brace
// in brace comments, as the members of CommentTextClass add up to.
bool IsTextClassAscii(char16_t c, bool braceComments) {
  return IsAsciiSpace(c) || (c >= u' ' && c <= u'~' && c != u'*' && !(braceComments && c == u'}'));
}

String Escaped(char16_t c) { return u"\\x{" + IntToHex(c, 2) + u"}"; }

// The ASCII characters for which `takes` holds, as ranges of a class.
template <class Takes>
String AsciiRanges(Takes&& takes) {
  String ranges;
  for (char16_t c = 0; c < 0x80; ++c) {
    if (!takes(c)) {
      continue;
    }
    char16_t last = c;
    while (last + 1 < 0x80 && takes(static_cast<char16_t>(last + 1))) {
      ++last;
    }
    ranges += last == c ? Escaped(c) : Escaped(c) + u"-" + Escaped(last);
    c = last;
  }
  return ranges;
}

// A method line that the pattern takes as the name it spells.
bool IsLiteral(StringView line) { return line.find_first_of(u"\\^$.[|()?*+{") == StringView::npos; }

// The method lines joined with a vertical bar; an empty list or a blank line
// gives an empty alternative, which any call matches.
String MethodAlternatives(StringView methods, bool& literal) {
  String alternatives;
  std::size_t lines = 0;
  literal = true;
  ForEachLine(methods, [&](StringView line) {
    if (lines++ > 0) {
      alternatives += u'|';
    }
    alternatives += line;
    literal = literal && IsLiteral(line);
  });
  literal = literal && lines <= TRecoveryPattern::kMostLiteralMethods;
  return alternatives;
}

}  // namespace

TRecoveryPattern AssembleRecoveryPattern(StringView methods, const TSourceSyntax& syntax) {
  TRecoveryPattern pattern;
  String& re = pattern.Text;
  re += u"(";                             // group 1, the method
  re += MethodAlternatives(methods, pattern.LiteralMethods);
  re += u")";
  pattern.MethodGroupEnd = re.size();
  re += u"\\s*";
  re += u"\\(";                           // the call's open parenthesis
  re += u"\\s*";
  re += syntax.QuoteRe;
  re += u"([";                            // group 2, the string ID
  pattern.IdClassStart = re.size();
  re += u"\\d\\w\\s]*)";
  re += syntax.QuoteRe;
  re += u"\\s*";
  re += syntax.OpenerRe;
  pattern.TextGroupStart = re.size();
  re += u"([";                            // group 3, the text
  pattern.TextClassStart = re.size();
  re += CommentTextClass(syntax.BraceComments) + u"]*)";
  pattern.TextGroupEnd = re.size();
  re += u"\\s*";
  re += syntax.CloserRe;
  re += u"\\s*";
  re += u"\\)";                           // the call's close parenthesis
  pattern.IdClassAscii = AsciiRanges(IsIdClassAscii);
  pattern.TextClassAscii = AsciiRanges([&](char16_t c) { return IsTextClassAscii(c, syntax.BraceComments); });
  return pattern;
}

}  // namespace qk
