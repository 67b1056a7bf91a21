// The compiled recovery pattern (PCRE2, 16-bit, JIT compiled where the
// machine allows) and the search over one window of the source's text.
//
// Besides the pattern as assembled, the compiled form carries two callouts
// around group 3. They only cut off attempts that cannot succeed: a comment's
// text can only end right before the comment closer, and a text that already
// failed there fails again when a later attempt starts inside it. Without
// them the search is quadratic on hostile sources (megabytes of blanks in an
// open comment, thousands of unclosed brace comments); with them it stays
// linear while giving the same matches.
//
// A third callout, after group 1, meters the method lines, which may
// backtrack without end: each way the alternatives end is one step of work,
// and a run may take only so many steps for each character of text before
// it (ESearchLimitError, as the matcher's own limits give). The matcher's
// match limit bounds one attempt; the meter bounds the whole run, so that a
// hostile method ends within seconds on megabytes of text. Every search is a
// partial one (hard before the text's end, soft at it), so that the same
// attempts are made whatever the windows, and the steps of an attempt that
// ran into a window's end are taken back when it is made again.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_pattern.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;
struct pcre2_real_match_context_16;
struct pcre2_real_jit_stack_16;

namespace qk {

// What one Search found.
enum class TSearchOutcome {
  Match,
  NoMatch,
  Partial,  // a match may start here but needs text beyond the subject's end
  Failed,   // the matcher's limits were exceeded
};

// One search engine of a recovery run: each thread of a run compiles its own
// from the assembled pattern, since the match data and the meter belong to
// one search at a time.
class TRecoveryRegex {
public:
  // Raises ERegularExpressionError "Error in regular expression at offset %d: %s".
  explicit TRecoveryRegex(const TRecoveryPattern& pattern);
  ~TRecoveryRegex();
  TRecoveryRegex(const TRecoveryRegex&) = delete;
  TRecoveryRegex& operator=(const TRecoveryRegex&) = delete;

  // The leftmost non-empty match starting at `start` or later; the subject
  // begins at `subjectPosition` in the text. When `textGoesOn`, the subject
  // is only the start of the text: the search then gives Partial, rather than
  // any other outcome, as soon as text after the subject's end could change
  // what it finds.
  TSearchOutcome Search(StringView subject, std::size_t start, bool textGoesOn, std::size_t subjectPosition);

  // Work, the metered steps so far, and PeakExcess, the most by which they
  // ever exceeded the steps due to the text before them (negative while they
  // never did; the lowest value when nothing is metered).
  std::uint64_t Work() const;
  std::int64_t PeakExcess() const;
  // After a Partial search: the attempts from `start` on (in its subject) are
  // to be made again, so their steps are taken back.
  void TakeBackWorkFrom(std::size_t start);
  // The steps due count the text from `position` on (a search of a part of
  // the text); a set `stop` ends the search at its next step.
  void MeterFrom(std::size_t position, const std::atomic<bool>* stop);
  // The steps a run may take before the text's first character, and for each one.
  static constexpr std::uint64_t kWorkBase = 1'000'000;
  static constexpr std::uint64_t kWorkPerCharacter = 16;

  // Of the last search: MatchStart, where the match (Match) or the possible
  // match (Partial) starts, and MatchEnd, where the match ends.
  std::size_t MatchStart() const;
  std::size_t MatchEnd() const;
  // Of a Match: group `number` (empty when the group took no part in it).
  StringView Group(StringView subject, int number) const;
  // Of a Failed search: the matcher's reason.
  String FailureReason() const;

  // The most characters that a lookbehind of the pattern looks back over.
  std::size_t MaxLookbehind() const;

private:
  struct TPcreFree {
    void operator()(pcre2_real_code_16* p) const;
    void operator()(pcre2_real_match_data_16* p) const;
    void operator()(pcre2_real_match_context_16* p) const;
    void operator()(pcre2_real_jit_stack_16* p) const;
  };
  struct TCallouts;

  std::unique_ptr<pcre2_real_code_16, TPcreFree> FCode;
  std::unique_ptr<pcre2_real_match_data_16, TPcreFree> FMatchData;
  std::unique_ptr<pcre2_real_match_context_16, TPcreFree> FContext;
  std::unique_ptr<pcre2_real_jit_stack_16, TPcreFree> FJitStack;
  bool FJitAllowed = false;
  bool FSoftUsesJit = false;
  bool FHardJitTried = false;
  bool FHardUsesJit = false;
  int FLastResult = 0;
  std::unique_ptr<TCallouts> FCallouts;  // null when the pattern runs without them
};

}  // namespace qk
