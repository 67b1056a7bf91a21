// The regular expression that finds lookup calls with their text left in a
// comment, e.g. GetTextOrDefault('IDS_12' (* 'Press OK' *)). Group 1 is the
// method, group 2 the string ID and group 3 the comment's text.
#pragma once

#include "platform/core/string.h"

#include <cstddef>

namespace qk {

// What differs between Pascal and C++ sources and between the two Pascal
// comment styles.
struct TSourceSyntax {
  Char Quote;            // the quote of string literals, stripped by CleanCommentLine
  StringView QuoteRe;    // the quote, the comment opener and closer as written in the pattern
  StringView OpenerRe;   // "(*", "{" or "/*" as written in the pattern
  StringView CloserRe;   // "*)", "}" or "*/" as written in the pattern
  bool BraceComments;    // Pascal { } comments, whose text ends at its first "}"
};

// C++ sources have "/* */" comments and '"' quotes; Pascal ones "(* *)" or,
// with braceComments, "{ }" comments, and "'" quotes.
TSourceSyntax SourceSyntaxFor(bool sourceIsCpp, bool braceComments);

// The recovery pattern as assembled, with the places in it that the search
// engine (see recovery_regex.h) needs to add its callouts and class ranges.
struct TRecoveryPattern {
  String Text;  // in the matcher's syntax
  // Places in Text: MethodGroupEnd where group 1 ends, TextGroupStart and
  // TextGroupEnd where group 3 starts and ends, IdClassStart and
  // TextClassStart where the classes of groups 2 and 3 open (right after
  // their '[').
  std::size_t MethodGroupEnd = 0;
  std::size_t TextGroupStart = 0;
  std::size_t TextGroupEnd = 0;
  std::size_t IdClassStart = 0;
  std::size_t TextClassStart = 0;
  // IdClassAscii and TextClassAscii: the ASCII characters that the classes
  // of groups 2 and 3 take, as ranges of the pattern's syntax. Written into
  // the classes as well, they change nothing that the classes match, but the
  // matcher then finds the common characters in its table instead of looking
  // up their Unicode properties.
  String IdClassAscii;
  String TextClassAscii;
  // Every method line is a name without pattern syntax, and there are at most
  // kMostLiteralMethods of them: the method group can end at most once per
  // line at each place, and it cannot refer to the other groups.
  bool LiteralMethods = false;
  static constexpr std::size_t kMostLiteralMethods = 16;
};

// `methods` holds one method per line; every line goes into the pattern
// unchanged, so it may hold pattern syntax of its own.
TRecoveryPattern AssembleRecoveryPattern(StringView methods, const TSourceSyntax& syntax);

}  // namespace qk
