// The recovery engine on random sources and random method lists. Input: one
// byte of flags (bit 0 C++, bit 1 brace comments), one byte giving the length
// of the method list, the method list (UTF-8), then the source's bytes. Only
// the engine's own errors may escape it; a run that succeeds leaves a map no
// larger than its count, with every text free of lone CRs and LFs.
//
// Run with the dictionary: scripts/fuzz recover_fuzzer SECONDS -dict=fuzz/recover_fuzzer.dict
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool cpp = (data[0] & 1) != 0;
  const bool brace = (data[0] & 2) != 0;
  const std::size_t methodsLength = std::min<std::size_t>(data[1], size - 2);
  const String methods = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 2), methodsLength));
  std::string source(reinterpret_cast<const char*>(data + 2 + methodsLength), size - 2 - methodsLength);

  TRecoveryMap results;
  results.Store(u"stale", u"entry");
  TCheckedProgress progress;
  try {
    const int count = RecoverStringsFromBytes(std::move(source), u"fuzz.pas", methods, cpp, brace, results, progress);
    Check(count >= 0 && results.Count() <= static_cast<std::size_t>(count));
    for (const auto& entry : results) {
      Check(OnlyCrLfPairs(entry.Value));
    }
  } catch (const ERegularExpressionError&) {
    Check(results.IsEmpty());
  } catch (const ESearchLimitError&) {
    Check(results.IsEmpty());
  }
  Check(progress.Done());
  return 0;
}
