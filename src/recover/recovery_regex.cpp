#define PCRE2_CODE_UNIT_WIDTH 16
#include "recover/recovery_regex.h"

#include "platform/core/format.h"
#include "platform/core/sysutils.h"
#include "recover/recover_errors.h"

#include <pcre2.h>

#include <new>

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

struct TRecoveryRegex::TTextGuard {
  std::size_t TextStartPosition;  // pattern positions right after the two callouts
  std::size_t TextEndPosition;
  std::size_t RunStart = 0;  // the text being tried, or the last one that failed
  std::size_t RunEnd = 0;
  bool RunEndKnown = false;
  bool HaveRun = false;

  void Reset() { HaveRun = false; }

  // Return 0 to go on, 1 to fail this path and backtrack.
  int OnCallout(const pcre2_callout_block& block) {
    const std::size_t position = block.current_position;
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

  static int Callout(pcre2_callout_block* block, void* data) {
    return static_cast<TTextGuard*>(data)->OnCallout(*block);
  }
};

namespace {

// True when both guard callouts made it into the compiled pattern where they
// were put (a method line holding \Q would turn them into literal text).
bool HasGuardCallouts(pcre2_code* code, std::size_t startPosition, std::size_t endPosition) {
  struct TFound {
    std::size_t Start, End;
    int Count = 0;
  } found{startPosition, endPosition};
  pcre2_callout_enumerate(
      code,
      [](pcre2_callout_enumerate_block* block, void* data) {
        auto* f = static_cast<TFound*>(data);
        f->Count += (block->callout_number == kTextStartCallout && block->pattern_position == f->Start) ||
                    (block->callout_number == kTextEndCallout && block->pattern_position == f->End);
        return 0;
      },
      &found);
  return found.Count == 2;
}

}  // namespace

TRecoveryRegex::TRecoveryRegex(const TRecoveryPattern& pattern) {
  const String startCallout = CalloutText(kTextStartCallout);
  const String endCallout = CalloutText(kTextEndCallout);
  String guarded = pattern.Text;
  guarded.insert(pattern.TextGroupEnd, endCallout);
  guarded.insert(pattern.TextGroupStart, startCallout);
  const std::size_t startPosition = pattern.TextGroupStart + startCallout.size();
  const std::size_t endPosition = pattern.TextGroupEnd + startCallout.size() + endCallout.size();

  TCompileResult compiled = Compile(guarded);
  if (compiled.Code != nullptr && HasGuardCallouts(compiled.Code, startPosition, endPosition)) {
    FGuard = std::make_unique<TTextGuard>(TTextGuard{startPosition, endPosition});
  } else {
    // Errors are reported against the pattern as assembled, without the callouts.
    pcre2_code_free(compiled.Code);
    compiled = Compile(pattern.Text);
    if (compiled.Code == nullptr) {
      RaisePatternError(compiled);
    }
  }
  FCode.reset(compiled.Code);
  FUsesJit = pcre2_jit_compile(FCode.get(), PCRE2_JIT_COMPLETE) == 0;
  FMatchData.reset(pcre2_match_data_create_from_pattern(FCode.get(), nullptr));
  FContext.reset(pcre2_match_context_create(nullptr));
  if (!FMatchData || !FContext) {
    throw std::bad_alloc();
  }
  pcre2_set_match_limit(FContext.get(), kMatchLimit);
  pcre2_set_depth_limit(FContext.get(), kDepthLimit);
  pcre2_set_heap_limit(FContext.get(), kHeapLimitKiB);
  if (FGuard) {
    pcre2_set_callout(FContext.get(), &TTextGuard::Callout, FGuard.get());
  }
  if (FUsesJit) {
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

TSearchOutcome TRecoveryRegex::Search(StringView subject, std::size_t start, bool textGoesOn) {
  if (FGuard) {
    FGuard->Reset();
  }
  if (textGoesOn && !FPartialJitTried) {
    // Most sources fit in one window: their searches never need this second compilation.
    FPartialUsesJit = FUsesJit && pcre2_jit_compile(FCode.get(), PCRE2_JIT_PARTIAL_HARD) == 0;
    FPartialJitTried = true;
  }
  const auto* data = reinterpret_cast<PCRE2_SPTR>(subject.data());
  const std::uint32_t options = PCRE2_NOTEMPTY | (textGoesOn ? PCRE2_PARTIAL_HARD : 0);
  FLastResult = (textGoesOn ? FPartialUsesJit : FUsesJit)
                    ? pcre2_jit_match(FCode.get(), data, subject.size(), start, options, FMatchData.get(), FContext.get())
                    : pcre2_match(FCode.get(), data, subject.size(), start, options, FMatchData.get(), FContext.get());
  if (FLastResult >= 0) {
    return TSearchOutcome::Match;
  }
  switch (FLastResult) {
    case PCRE2_ERROR_NOMATCH: return TSearchOutcome::NoMatch;
    case PCRE2_ERROR_PARTIAL: return TSearchOutcome::Partial;
    default: return TSearchOutcome::Failed;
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
