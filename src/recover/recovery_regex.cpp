#define PCRE2_CODE_UNIT_WIDTH 16
#include "recover/recovery_regex.h"

#include "platform/core/format.h"
#include "platform/core/sysutils.h"
#include "recover/recover_errors.h"

#include <pcre2.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace qk {

namespace {

// Bounds that a source of ordinary calls never comes near, so that a method
// list that backtracks without end stops with an error within seconds.
constexpr std::uint32_t kMatchLimit = 10'000'000;
constexpr std::uint32_t kDepthLimit = 100'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

constexpr std::uint32_t kTextStartCallout = 201;
constexpr std::uint32_t kTextEndCallout = 202;
constexpr std::uint32_t kMethodEndCallout = 203;

String CalloutText(std::uint32_t number) { return u"(?C" + IntToStr(number) + u")"; }

String PcreMessage(int errorCode) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer / sizeof buffer[0]);
  return length < 0 ? u"error " + IntToStr(errorCode) : String(reinterpret_cast<const Char*>(buffer), length);
}

struct TCompileResult {
  pcre2_code* Code = nullptr;
  int ErrorCode = 0;
  PCRE2_SIZE ErrorOffset = 0;
};

TCompileResult Compile(const String& text) {
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  if (context == nullptr) {
    throw std::bad_alloc();
  }
  pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  TCompileResult result;
  // MATCH_INVALID_UTF keeps the search safe on a text with a lone surrogate.
  result.Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF,
                              &result.ErrorCode, &result.ErrorOffset, context);
  pcre2_compile_context_free(context);
  return result;
}

[[noreturn]] void RaisePatternError(const TCompileResult& failed) {
  throw ERegularExpressionError(Format(u"Error in regular expression at offset %d: %s",
                                       {failed.ErrorOffset, PcreMessage(failed.ErrorCode)}));
}

}  // namespace

struct TRecoveryRegex::TCallouts {
  TCallouts(std::size_t textStart, std::size_t textEnd, std::size_t methodEnd)
      : TextStartPosition(textStart), TextEndPosition(textEnd), MethodEndPosition(methodEnd) {}

  std::size_t TextStartPosition;  // pattern positions right after the callouts
  std::size_t TextEndPosition;
  std::size_t MethodEndPosition;

  // Of the text guard, per search: the text being tried, or the last one that failed.
  std::size_t RunStart = 0;
  std::size_t RunEnd = 0;
  bool RunEndKnown = false;
  bool HaveRun = false;

  // Of the meter, per run.
  std::uint64_t Work = 0;
  std::int64_t PeakExcess = std::numeric_limits<std::int64_t>::min();
  std::size_t Origin = 0;
  const std::atomic<bool>* Stop = nullptr;
  // Of the meter, per search: where it starts in the text, and the work before each attempt
  // that took a step (in the order made), to be taken back when the attempts are made again.
  std::size_t SubjectPosition = 0;
  std::vector<std::pair<std::size_t, std::uint64_t>> WorkBefore;

  void StartSearch(std::size_t subjectPosition) {
    HaveRun = false;
    SubjectPosition = subjectPosition;
    WorkBefore.clear();
  }

  void TakeBackFrom(std::size_t start) {
    const auto first = std::lower_bound(WorkBefore.begin(), WorkBefore.end(), std::make_pair(start, std::uint64_t{0}));
    if (first != WorkBefore.end()) {
      Work = first->second;
    }
  }

  // Return 0 to go on, 1 to fail this path and backtrack, a negative error to end the search.
  int OnCallout(const pcre2_callout_block& block) {
    const std::size_t position = block.current_position;
    if (block.callout_number == kMethodEndCallout && block.pattern_position == MethodEndPosition) {
      return Step(block.start_match);
    }
    if (block.callout_number == kTextStartCallout && block.pattern_position == TextStartPosition) {
      // A text starting inside one that already failed ends at the same place and fails again.
      if (HaveRun && RunEndKnown && position >= RunStart && position <= RunEnd) {
        return 1;
      }
      RunStart = position;
      RunEndKnown = false;
      HaveRun = true;
      return 0;
    }
    if (block.callout_number == kTextEndCallout && block.pattern_position == TextEndPosition) {
      // Only the longest text can be followed by the closer: a shorter one leaves white space
      // or text characters before it, and neither is the closer's first character.
      if (!RunEndKnown) {
        RunEnd = position;
        RunEndKnown = true;
        return 0;
      }
      return position < RunEnd ? 1 : 0;
    }
    return 0;  // a callout of a method line
  }

  int Step(std::size_t attemptStart) {
    if (Stop != nullptr && Stop->load(std::memory_order_relaxed)) {
      return PCRE2_ERROR_CALLOUT;
    }
    if (WorkBefore.empty() || WorkBefore.back().first != attemptStart) {
      WorkBefore.emplace_back(attemptStart, Work);
    }
    ++Work;
    const auto text = static_cast<std::int64_t>(SubjectPosition + attemptStart) - static_cast<std::int64_t>(Origin);
    const auto excess = static_cast<std::int64_t>(Work) - static_cast<std::int64_t>(kWorkPerCharacter) * text;
    PeakExcess = std::max(PeakExcess, excess);
    return excess > static_cast<std::int64_t>(kWorkBase) ? PCRE2_ERROR_MATCHLIMIT : 0;
  }

  static int Callout(pcre2_callout_block* block, void* data) {
    return static_cast<TCallouts*>(data)->OnCallout(*block);
  }
};

namespace {

constexpr std::size_t kNoCallout = std::numeric_limits<std::size_t>::max();

// The pattern as compiled: the assembled one with the callouts, and with the
// classes' ASCII characters written out (see recovery_pattern.h).
//
// Where the method lines are literal names, the method group needs no meter:
// it ends at most once per line at each place, fewer times than the steps
// allowed for the place's character, so the meter could never stop a run. The
// text group then takes its longest run at once (possessive): only the longest
// can be followed by the closer (see TCallouts::OnCallout), and literal names
// cannot call or refer to the group. The callout that notes where a failed
// text ended stands on the way out of the failure alone, so a match passes
// one callout instead of three.
struct TSearchForm {
  String Text;
  // Pattern positions right after each callout; kNoCallout where there is none.
  std::size_t TextStartPosition = kNoCallout;
  std::size_t TextEndPosition = kNoCallout;
  std::size_t MethodEndPosition = kNoCallout;
};

TSearchForm SearchFormOf(const TRecoveryPattern& pattern) {
  struct TInsertion {
    std::size_t At;
    String Text;
    std::size_t TSearchForm::*Callout = nullptr;  // the position that ends with this text
  };
  std::vector<TInsertion> insertions;
  const bool lean = pattern.LiteralMethods;
  if (!lean) {
    insertions.push_back({pattern.MethodGroupEnd, CalloutText(kMethodEndCallout), &TSearchForm::MethodEndPosition});
  }
  insertions.push_back({pattern.IdClassStart, pattern.IdClassAscii});
  insertions.push_back({pattern.TextGroupStart, CalloutText(kTextStartCallout), &TSearchForm::TextStartPosition});
  insertions.push_back({pattern.TextClassStart, pattern.TextClassAscii});
  if (lean) {
    insertions.push_back({pattern.TextGroupEnd - 1, u"+"});  // between the class's * and the group's )
    insertions.push_back({pattern.TextGroupEnd, u"(?:"});
    String failure = u"|";
    failure += CalloutText(kTextEndCallout);
    insertions.push_back({pattern.Text.size(), failure, &TSearchForm::TextEndPosition});
    insertions.push_back({pattern.Text.size(), u"(*F))"});
  } else {
    insertions.push_back({pattern.TextGroupEnd, CalloutText(kTextEndCallout), &TSearchForm::TextEndPosition});
  }
  std::stable_sort(insertions.begin(), insertions.end(),
                   [](const TInsertion& a, const TInsertion& b) { return a.At < b.At; });
  TSearchForm form;
  std::size_t copied = 0;
  for (const TInsertion& insertion : insertions) {
    form.Text.append(pattern.Text, copied, insertion.At - copied);
    copied = insertion.At;
    form.Text += insertion.Text;
    if (insertion.Callout != nullptr) {
      form.*insertion.Callout = form.Text.size();
    }
  }
  form.Text.append(pattern.Text, copied);
  return form;
}

// True when the callouts made it into the compiled pattern where they were
// put (a method line holding \Q would turn them into literal text).
bool HasOurCallouts(pcre2_code* code, const TSearchForm& form) {
  struct TFound {
    const TSearchForm& Form;
    int Count = 0;
  } found{form};
  pcre2_callout_enumerate(
      code,
      [](pcre2_callout_enumerate_block* block, void* data) {
        auto* f = static_cast<TFound*>(data);
        f->Count += (block->callout_number == kTextStartCallout && block->pattern_position == f->Form.TextStartPosition) ||
                    (block->callout_number == kTextEndCallout && block->pattern_position == f->Form.TextEndPosition) ||
                    (block->callout_number == kMethodEndCallout && block->pattern_position == f->Form.MethodEndPosition);
        return 0;
      },
      &found);
  return found.Count == (form.MethodEndPosition == kNoCallout ? 2 : 3);
}

}  // namespace

TRecoveryRegex::TRecoveryRegex(const TRecoveryPattern& pattern) {
  const TSearchForm form = SearchFormOf(pattern);
  TCompileResult compiled = Compile(form.Text);
  if (compiled.Code != nullptr && HasOurCallouts(compiled.Code, form)) {
    FCallouts = std::make_unique<TCallouts>(form.TextStartPosition, form.TextEndPosition, form.MethodEndPosition);
  } else {
    // Errors are reported against the pattern as assembled, without the callouts.
    pcre2_code_free(compiled.Code);
    compiled = Compile(pattern.Text);
    if (compiled.Code == nullptr) {
      RaisePatternError(compiled);
    }
  }
  FCode.reset(compiled.Code);
  // Every search is a partial one: soft at the text's end, hard before it.
  FSoftUsesJit = pcre2_jit_compile(FCode.get(), PCRE2_JIT_PARTIAL_SOFT) == 0;
  FJitAllowed = FSoftUsesJit;
  FMatchData.reset(pcre2_match_data_create_from_pattern(FCode.get(), nullptr));
  FContext.reset(pcre2_match_context_create(nullptr));
  if (!FMatchData || !FContext) {
    throw std::bad_alloc();
  }
  pcre2_set_match_limit(FContext.get(), kMatchLimit);
  pcre2_set_depth_limit(FContext.get(), kDepthLimit);
  pcre2_set_heap_limit(FContext.get(), kHeapLimitKiB);
  if (FCallouts) {
    pcre2_set_callout(FContext.get(), &TCallouts::Callout, FCallouts.get());
  }
  if (FJitAllowed) {
    FJitStack.reset(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
    if (!FJitStack) {
      throw std::bad_alloc();
    }
    pcre2_jit_stack_assign(FContext.get(), nullptr, FJitStack.get());
  }
}

TRecoveryRegex::~TRecoveryRegex() = default;

void TRecoveryRegex::TPcreFree::operator()(pcre2_code* p) const { pcre2_code_free(p); }
void TRecoveryRegex::TPcreFree::operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
void TRecoveryRegex::TPcreFree::operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
void TRecoveryRegex::TPcreFree::operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }

TSearchOutcome TRecoveryRegex::Search(StringView subject, std::size_t start, bool textGoesOn,
                                      std::size_t subjectPosition) {
  if (FCallouts) {
    FCallouts->StartSearch(subjectPosition);
  }
  if (textGoesOn && !FHardJitTried) {
    // Most sources fit in one window: their searches never need this second compilation.
    FHardUsesJit = FJitAllowed && pcre2_jit_compile(FCode.get(), PCRE2_JIT_PARTIAL_HARD) == 0;
    FHardJitTried = true;
  }
  // At the text's end a soft partial search finds what a complete one finds, with the same
  // attempts as the hard ones before it (a partial search makes some that a complete one
  // leaves out).
  const auto* data = reinterpret_cast<PCRE2_SPTR>(subject.data());
  const std::uint32_t options = PCRE2_NOTEMPTY | (textGoesOn ? PCRE2_PARTIAL_HARD : PCRE2_PARTIAL_SOFT);
  FLastResult = (textGoesOn ? FHardUsesJit : FSoftUsesJit)
                    ? pcre2_jit_match(FCode.get(), data, subject.size(), start, options, FMatchData.get(), FContext.get())
                    : pcre2_match(FCode.get(), data, subject.size(), start, options, FMatchData.get(), FContext.get());
  if (FLastResult >= 0) {
    return TSearchOutcome::Match;
  }
  switch (FLastResult) {
    case PCRE2_ERROR_NOMATCH: return TSearchOutcome::NoMatch;
    case PCRE2_ERROR_PARTIAL: return textGoesOn ? TSearchOutcome::Partial : TSearchOutcome::NoMatch;
    default: return TSearchOutcome::Failed;
  }
}

std::uint64_t TRecoveryRegex::Work() const { return FCallouts ? FCallouts->Work : 0; }

std::int64_t TRecoveryRegex::PeakExcess() const {
  return FCallouts ? FCallouts->PeakExcess : std::numeric_limits<std::int64_t>::min();
}

void TRecoveryRegex::TakeBackWorkFrom(std::size_t start) {
  if (FCallouts) {
    FCallouts->TakeBackFrom(start);
  }
}

void TRecoveryRegex::MeterFrom(std::size_t position, const std::atomic<bool>* stop) {
  if (FCallouts) {
    FCallouts->Origin = position;
    FCallouts->Stop = stop;
  }
}

std::size_t TRecoveryRegex::MatchStart() const { return pcre2_get_ovector_pointer(FMatchData.get())[0]; }

std::size_t TRecoveryRegex::MatchEnd() const { return pcre2_get_ovector_pointer(FMatchData.get())[1]; }

String TRecoveryRegex::FailureReason() const { return PcreMessage(FLastResult); }

std::size_t TRecoveryRegex::MaxLookbehind() const {
  std::uint32_t characters = 0;
  pcre2_pattern_info(FCode.get(), PCRE2_INFO_MAXLOOKBEHIND, &characters);
  return characters;
}

StringView TRecoveryRegex::Group(StringView subject, int number) const {
  if (number < 0 || static_cast<std::uint32_t>(number) >= pcre2_get_ovector_count(FMatchData.get())) {
    return {};
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FMatchData.get());
  const PCRE2_SIZE begin = ovector[2 * number];
  const PCRE2_SIZE end = ovector[2 * number + 1];
  if (begin == PCRE2_UNSET || end < begin) {
    return {};
  }
  return subject.substr(begin, end - begin);
}

}  // namespace qk
