// The recovery engine on random sources and random method lists. Input: one
// byte of flags (bit 0 C++, bit 1 brace comments, bits 2-7 a window size),
// one byte giving the length of the method list, the method list (UTF-8), then
// the source's bytes. Only the engine's own errors may escape it; a run that
// succeeds leaves a map no larger than its count, with every text free of
// lone CRs and LFs. Searched again through windows of a few characters, and
// in halves or parts, the source gives the same count, entries and error.
// scripts/fuzz runs it with its dictionary, recover_fuzzer.dict.
#include "platform/core/utf.h"
#include "recover/recover_errors.h"
#include "recover/recover_strings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

class TCheckedProgress : public RecoveryProgress {
public:
  void Started() override { Check(FState++ == 0); }
  void Found(int count) override { Check(FState == 1 && count % 10 == 0); }
  void Finished() override { Check(FState++ == 1); }
  bool Done() const { return FState == 2; }

private:
  int FState = 0;
};

// Line breaks in a recovered text come only as CR LF pairs.
bool OnlyCrLfPairs(StringView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
    if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) return false;
  }
  return true;
}

struct TOutcome {
  int Count = -1;
  String Error;
};

TOutcome RunChecked(std::string source, StringView methods, bool cpp, bool brace, TRecoveryMap& results,
                    TCheckedProgress& progress, const TSearchWindowSize& window) {
  TOutcome outcome;
  try {
    outcome.Count = RecoverStringsFromBytes(std::move(source), u"fuzz.pas", methods, cpp, brace, results, progress,
                                            window);
    Check(outcome.Count >= 0 && results.Count() <= static_cast<std::size_t>(outcome.Count));
    for (const auto& entry : results) {
      Check(OnlyCrLfPairs(entry.Value));
    }
  } catch (const ERegularExpressionError& e) {
    Check(results.IsEmpty());
    outcome.Error = e.Message();
  } catch (const ESearchLimitError& e) {
    Check(results.IsEmpty());
    outcome.Error = e.Message();
  }
  Check(progress.Done());
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool cpp = (data[0] & 1) != 0;
  const bool brace = (data[0] & 2) != 0;
  const std::size_t methodsLength = std::min<std::size_t>(data[1], size - 2);
  const String methods = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 2), methodsLength));
  std::string source(reinterpret_cast<const char*>(data + 2 + methodsLength), size - 2 - methodsLength);

  // Tiny windows, and every other input searched in halves or in two to five parts however small.
  const TSearchWindowSize tiny{static_cast<std::size_t>(2 + (data[0] >> 2)),
                               static_cast<std::size_t>(1 + (data[0] >> 4)),
                               (data[0] & 0x80) != 0 ? 0 : TSearchWindowSize().HalvesFrom,
                               static_cast<std::size_t>(2 + ((data[0] >> 5) & 3))};

  TRecoveryMap results;
  TRecoveryMap windowed;
  results.Store(u"stale", u"entry");
  windowed.Store(u"stale", u"entry");
  TCheckedProgress progress;
  TCheckedProgress windowedProgress;
  const TOutcome whole = RunChecked(source, methods, cpp, brace, results, progress, {});
  const TOutcome pieces = RunChecked(std::move(source), methods, cpp, brace, windowed, windowedProgress, tiny);
  Check(whole.Count == pieces.Count && whole.Error == pieces.Error && results.Count() == windowed.Count());
  for (std::size_t i = 0; i < results.Count(); ++i) {
    Check(results.Key(i) == windowed.Key(i) && results.Value(i) == windowed.Value(i));
  }
  return 0;
}
