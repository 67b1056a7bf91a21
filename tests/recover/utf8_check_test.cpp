// The check for UTF-8 on several threads answers as one pass over the whole
// source does: valid UTF-8 up to the first NUL. Random sources with invalid
// bytes and NULs here and there, cut into stretches and pieces of a few
// bytes, so that characters run across every kind of cut.
#include "recover/utf8_check.h"

#include "platform/core/utf.h"
#include "platform/streams/stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qk {
namespace {

bool OnePass(std::string_view bytes, std::size_t from) {
  bytes.remove_prefix(from);
  return IsValidUtf8(bytes.substr(0, bytes.find('\0')));
}

TEST(Utf8Check, AnswersAsOnePassOverTheWholeSource) {
  const std::vector<std::string> pieces = {"a",  "\n", "\r\n", "Gr\xC3\xB6\xC3\x9F" "e", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                           "\xC3", "\x80", "\xFF", std::string(1, '\0'), "line\n"};
  std::mt19937 random(20260104);
  int utf8 = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string source;
    for (int i = static_cast<int>(random() % 60); i > 0; --i) {
      // Invalid bytes and NULs now and then, valid text mostly.
      const std::size_t pick = random() % 40 == 0 ? 6 + random() % 4 : random() % 6 + (random() % 3 == 0 ? 4 : 0);
      source += pieces[std::min(pick, pieces.size() - 1)];
    }
    const std::size_t from = source.empty() ? 0 : random() % 3 % (source.size() + 1);
    const bool expected = OnePass(source, from);
    utf8 += expected;
    const auto open = [&]() -> std::unique_ptr<TStream> { return std::make_unique<TReadOnlyMemoryStream>(source); };
    const std::size_t threads = 1 + random() % 6;
    const std::size_t piece = 1 + random() % 9;
    ASSERT_EQ(IsUtf8Source(open, from, source.size(), threads, piece), expected)
        << threads << " threads, pieces of " << piece << ", from " << from << ": " << source;
  }
  // Both answers must come often for the comparison to mean something.
  EXPECT_GT(utf8, 500);
  EXPECT_LT(utf8, 2500);
}

}  // namespace
}  // namespace qk
