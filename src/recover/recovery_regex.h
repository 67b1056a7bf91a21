// The compiled recovery pattern (PCRE2, 16-bit, JIT compiled where the
// machine allows) and the search over one source text.
//
// Besides the pattern as assembled, the compiled form carries two callouts
// around group 3. They only cut off attempts that cannot succeed: a comment's
// text can only end right before the comment closer, and a text that already
// failed there fails again when a later attempt starts inside it. Without
// them the search is quadratic on hostile sources (megabytes of blanks in an
// open comment, thousands of unclosed brace comments); with them it stays
// linear while giving the same matches.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_pattern.h"

#include <cstddef>
#include <memory>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;
struct pcre2_real_match_context_16;
struct pcre2_real_jit_stack_16;

namespace qk {

class TRecoveryRegex {
public:
  // Raises ERegularExpressionError "Error in regular expression at offset %d: %s".
  explicit TRecoveryRegex(const TRecoveryPattern& pattern);
  ~TRecoveryRegex();
  TRecoveryRegex(const TRecoveryRegex&) = delete;
  TRecoveryRegex& operator=(const TRecoveryRegex&) = delete;

  // The leftmost non-empty match starting at `start` or later; false when
  // there is none. A search that exceeds the matcher's limits raises
  // ESearchLimitError naming `sourceName`.
  bool Search(StringView subject, std::size_t start, const String& sourceName);

  // Of the last successful search: the end of the match and group `number`
  // (empty when the group took no part in the match).
  std::size_t MatchEnd() const;
  StringView Group(StringView subject, int number) const;

  bool UsesJit() const { return FUsesJit; }

private:
  struct TPcreFree {
    void operator()(pcre2_real_code_16* p) const;
    void operator()(pcre2_real_match_data_16* p) const;
    void operator()(pcre2_real_match_context_16* p) const;
    void operator()(pcre2_real_jit_stack_16* p) const;
  };
  struct TTextGuard;

  std::unique_ptr<pcre2_real_code_16, TPcreFree> FCode;
  std::unique_ptr<pcre2_real_match_data_16, TPcreFree> FMatchData;
  std::unique_ptr<pcre2_real_match_context_16, TPcreFree> FContext;
  std::unique_ptr<pcre2_real_jit_stack_16, TPcreFree> FJitStack;
  bool FUsesJit = false;
  std::unique_ptr<TTextGuard> FGuard;  // null when the pattern runs without its callouts
};

}  // namespace qk
