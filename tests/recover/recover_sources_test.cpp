// Whole source files: encodings, and sources made to be slow to search.
#include "recover/recover_strings.h"

#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "recover/source_decoder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace qk {
namespace {

using TPairs = std::vector<std::pair<String, String>>;

const String kDefaultMethods =
    u"GetText\r\nGetTextOrDefault\r\nGetTextC\r\nGetTextOrDefaultC\r\nGetTextW\r\nGetTextOrDefaultW";

TPairs Pairs(const TRecoveryMap& map) {
  TPairs pairs;
  for (const auto& entry : map) {
    pairs.emplace_back(String(entry.Key), String(entry.Value));
  }
  return pairs;
}

String DataFile(const std::string& name) { return Utf8ToString(std::string(QK_TEST_DATA_DIR "/recover/") + name); }

TEST(RecoverSources, EveryEncodingGivesTheSameResult) {
  const TPairs expected = {{u"IDS_1", u"Größe ändern"}, {u"IDS_3", u"Café au lait,\r\ncrème brûlée"}};
  for (const char* name : {"utf8_bom.pas", "utf8.pas", "utf16le_bom.pas", "utf16be_bom.pas", "ansi_1252.pas"}) {
    TRecoveryMap map;
    RecoveryProgress progress;
    EXPECT_EQ(RecoverStringsFromSource(DataFile(std::string("encodings/") + name), kDefaultMethods, false, false,
                                       map, progress),
              2)
        << name;
    EXPECT_EQ(Pairs(map), expected) << name;
  }
}

TEST(RecoverSources, APascalUnit) {
  TRecoveryMap map;
  RecoveryProgress progress;
  EXPECT_EQ(RecoverStringsFromSource(DataFile("unit1.pas"), kDefaultMethods, false, false, map, progress), 4);
  const TPairs expected = {{u"IDS_12", u"File not found."},
                           {u"IDS_13", u"Overwrite the file?\r\nIts old content is lost."},
                           {u"IDS_14", u"Tab\tand \\backslash"}};
  EXPECT_EQ(Pairs(map), expected);
}

// A pipe cannot be read twice, as a file without a mark is read (once to see
// whether it is UTF-8): its bytes are kept. A source in the ANSI code page
// whose only non-UTF-8 byte comes first stays in the ANSI code page, however
// much UTF-8-valid text follows it.
TEST(RecoverSources, ASourceFromAPipe) {
  test::TempDir dir;
  const String pipe = dir.FileName("source.pas");
  ASSERT_EQ(::mkfifo(StringToUtf8(pipe).c_str(), 0600), 0);
  std::string source = "GetText('IDS_1' (* 'caf\xE9' *))\r\n";
  for (int i = 2; i < 20000; ++i) {
    source += "GetText('IDS_" + std::to_string(i) + "' (* 'Text' *))\r\n";
  }
  std::thread writer([&] {
    std::ofstream out(StringToUtf8(pipe), std::ios::binary);
    out << source;
  });
  TRecoveryMap map;
  RecoveryProgress progress;
  const int count = RecoverStringsFromSource(pipe, kDefaultMethods, false, false, map, progress);
  writer.join();
  EXPECT_EQ(count, 19999);
  EXPECT_EQ(map.Find(u"IDS_1"), u"café");
  EXPECT_EQ(map.Find(u"IDS_19999"), u"Text");
}

// A text, then zeros without end, as a device gives them: reading far past
// the first zero fails the test.
class TEndlessZeros : public TStream {
public:
  explicit TEndlessZeros(std::string text) : FText(std::move(text)) {}
  std::int64_t Read(void* buffer, std::int64_t count) override {
    if (FRead > (64 << 20)) {
      throw EReadError(u"read far past the end of the text");
    }
    auto* out = static_cast<char*>(buffer);
    for (std::int64_t i = 0; i < count; ++i, ++FRead) {
      out[i] = FRead < FText.size() ? FText[FRead] : '\0';
    }
    return count;
  }
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    FRead = origin == soBeginning ? static_cast<std::size_t>(offset) : FRead + static_cast<std::size_t>(offset);
    return static_cast<std::int64_t>(FRead);
  }
  std::int64_t Size() override { return 0; }  // what a device says
  void SetSize(std::int64_t) override {}

private:
  std::string FText;
  std::size_t FRead = 0;
};

// The text ends at the first NUL: a source that goes on without end after it
// (/dev/zero, a device) is read no further, also to see whether it is UTF-8.
// The bytes after the NUL do not count for that either.
TEST(RecoverSources, ReadingStopsAtTheFirstNul) {
  TEndlessZeros zeros("GetText('IDS_1' (* '\xC3\xA9' *))\r\n");
  TSourceDecoder decoder(zeros, 4096);
  EXPECT_EQ(decoder.Encoding(), TTextEncoding::Utf8);

  TRecoveryMap map;
  RecoveryProgress progress;
  EXPECT_EQ(RecoverStringsFromSource(u"/dev/zero", kDefaultMethods, false, false, map, progress), 0);
  EXPECT_TRUE(map.IsEmpty());
  const std::string utf8BeforeNul = "GetText('IDS_1' (* 'Gr\xC3\xB6\xC3\x9F" "e' *))\r\n";
  EXPECT_EQ(RecoverStringsFromBytes(utf8BeforeNul + '\0' + "\xE9\xFF", u"nul.pas", kDefaultMethods, false, false,
                                    map, progress),
            1);
  EXPECT_EQ(map.Find(u"IDS_1"), u"Größe");
}

int Count(const std::string& source, bool brace, StringView methods = kDefaultMethods) {
  TRecoveryMap map;
  RecoveryProgress progress;
  return RecoverStringsFromBytes(source, u"hostile.pas", methods, false, brace, map, progress);
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string result;
  result.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    result += piece;
  }
  return result;
}

// Each of these takes minutes with a plain backtracking search; they must end
// quickly and still find the good call at their end.
TEST(RecoverSources, HostileSourcesStillEnd) {
  const std::string good = "\r\nGetText('OK' (* 'found' *)) GetText('OK2' { 'found' })";
  struct Case {
    const char* name;
    std::string source;
    bool brace;
    String methods;
  };
  const Case cases[] = {
      {"megabytes of blanks in an open comment", "GetText('A' (*" + std::string(4 << 20, ' ') + "x" + good, false, kDefaultMethods},
      {"blank lines in an open comment", "GetText('A' (*" + Repeat(" \r\n\t", 1 << 20) + good, false, kDefaultMethods},
      {"thousands of unclosed brace comments", Repeat("GetText('A' {", 200'000) + ")" + good, true, kDefaultMethods},
      {"unclosed brace comments after an empty method", Repeat("('A'{ ", 200'000) + ")" + good, true, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Count(c.source, c.brace, c.methods), 1) << c.name;
  }
}

}  // namespace
}  // namespace qk
