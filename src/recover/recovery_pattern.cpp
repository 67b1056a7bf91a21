#include "recover/recovery_pattern.h"

#include "recover/line_iteration.h"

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
String CommentTextGroup(bool braceComments) {
  String group = u"([\\d\\w\\s\\(\\-\\+\\.\\'\\\"\\(\\{";
  if (!braceComments) {
    group += u"\\}";
  }
  group += u"\\[\\]\\=\\\\\\|\\/\\?\\,\\>\\<\\;\\:\\)\\_\\&\\^\\%\\$\\#\\@\\!\\`\\~\\\u2116]*)";
  return group;
}

// The method lines joined with a vertical bar; an empty list or a blank line
// gives an empty alternative, which any call matches.
String MethodAlternatives(StringView methods) {
  String alternatives;
  bool first = true;
  ForEachLine(methods, [&](StringView line) {
    if (!first) {
      alternatives += u'|';
    }
    alternatives += line;
    first = false;
  });
  return alternatives;
}

}  // namespace

TRecoveryPattern AssembleRecoveryPattern(StringView methods, const TSourceSyntax& syntax) {
  TRecoveryPattern pattern;
  String& re = pattern.Text;
  re += u"(";                             // group 1, the method
  re += MethodAlternatives(methods);
  re += u")";
  pattern.MethodGroupEnd = re.size();
  re += u"\\s*";
  re += u"\\(";                           // the call's open parenthesis
  re += u"\\s*";
  re += syntax.QuoteRe;
  re += u"([\\d\\w\\s]*)";                // group 2, the string ID
  re += syntax.QuoteRe;
  re += u"\\s*";
  re += syntax.OpenerRe;
  pattern.TextGroupStart = re.size();
  re += CommentTextGroup(syntax.BraceComments);  // group 3, the text
  pattern.TextGroupEnd = re.size();
  re += u"\\s*";
  re += syntax.CloserRe;
  re += u"\\s*";
  re += u"\\)";                           // the call's close parenthesis
  return pattern;
}

}  // namespace qk
