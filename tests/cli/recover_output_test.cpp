#include "cli/recover_output.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <utility>
#include <vector>

namespace qk {
namespace {

TEST(RecoverOutput, JsonStringsEscapeControlsQuotesAndLoneSurrogates) {
  struct Case {
    String text;
    std::string json;
  };
  const Case cases[] = {
      {u"", "\"\""},
      {u"plain", "\"plain\""},
      {u"say \"hi\" \\ /", "\"say \\\"hi\\\" \\\\ /\""},
      {u"\r\n\t\b\f", "\"\\r\\n\\t\\b\\f\""},
      {String(u"\0\x01\x0B\x1F\x7F", 5), "\"\\u0000\\u0001\\u000b\\u001f\x7F\""},
      {u"Größe Ж 中 😀", "\"Gr\xC3\xB6\xC3\x9F" "e \xD0\x96 \xE4\xB8\xAD \xF0\x9F\x98\x80\""},
      {u"a\xD800" u"b", "\"a\\ud800b\""},
      {u"\xDC00" u"x\xD83D", "\"\\udc00x\\ud83d\""},
      {u"\xD83D\xD83D\xDE00", "\"\\ud83d\xF0\x9F\x98\x80\""},
      {u"\x2028", "\"\xE2\x80\xA8\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
  }
}

// Joining the pieces makes the result independent of where the writer splits its output.
std::string ResultsAsJson(const TRecoveryMap& map) {
  std::string out;
  WriteResultsAsJson(map, [&](std::string_view piece) { out += piece; });
  return out;
}

std::string ResultsAsText(const TRecoveryMap& map) {
  std::string out;
  WriteResultsAsText(map, [&](std::string_view piece) { out += piece; });
  return out;
}

TEST(RecoverOutput, MapAsJsonAndAsText) {
  TRecoveryMap map;
  // An empty map is still a valid JSON object, but no text at all.
  EXPECT_EQ(ResultsAsJson(map), "{}\n");
  EXPECT_EQ(ResultsAsText(map), "");
  map.Store(u"IDS_2", u"Line 1\r\nLine\t2 \\ \"end\"");
  // Sorted by name this key would come first, as a space is below an underscore, so the expected
  // output also proves the order of storing.
  map.Store(u"IDS 1\r\n", u"");
  EXPECT_EQ(ResultsAsJson(map),
            "{\n"
            "  \"IDS_2\": \"Line 1\\r\\nLine\\t2 \\\\ \\\"end\\\"\",\n"
            "  \"IDS 1\\r\\n\": \"\"\n"
            "}\n");
  EXPECT_EQ(ResultsAsText(map),
            "IDS_2\tLine 1\\r\\nLine\\t2 \\\\ \"end\"\n"
            "IDS 1\\r\\n\t\n");
}

// The map keeps most entries one byte a character and writes those without
// making strings of them: entries of every width come out exactly as the
// string functions write their texts.
TEST(RecoverOutput, EntriesOfEveryWidthComeOutAsTheirStrings) {
  const std::vector<std::pair<String, String>> entries = {
      {u"IDS_1", String(u"Gr\u00F6\u00DFe \u00FF\u0080\u009F \"q\" \\ /\r\n\t\b\f\x01\x7F\0 end", 29)},
      {u"IDS_2", u"\u0416\u0436 \u4E2D \U0001F600 lone \xD800 \"q\"\r\n"},
      {u"\u00E9\t\r\n", u""},
      {u"", u"\u00A0"},
      {u"\u0100", u"wide ID, narrow text \\"},
  };
  // Long runs of plain letters go eight at a time: every character that needs a look, at
  // every place in such a run.
  std::vector<std::pair<String, String>> runs;
  for (const Char special : {u'"', u'\\', u'\x01', u'\x1F', u'\r', u'\t', u'\u00E9', u'\u00FF', u'\x7F'}) {
    for (std::size_t at = 0; at < 17; ++at) {
      String value(24, u'a');
      value[at] = special;
      runs.emplace_back(u"RUN_" + Utf8ToString(std::to_string(runs.size())), value);
    }
  }
  TRecoveryMap map;
  std::string json = "{";
  std::string text;
  for (const auto& [key, value] : entries) {
    runs.emplace_back(key, value);
  }
  for (const auto& [key, value] : runs) {
    map.Store(key, value);
    json += json == "{" ? "\n  " : ",\n  ";
    AppendJsonString(json, key);
    json += ": ";
    AppendJsonString(json, value);
    AppendTextField(text, key);
    text += '\t';
    AppendTextField(text, value);
    text += '\n';
  }
  json += "\n}\n";
  EXPECT_EQ(ResultsAsJson(map), json);
  EXPECT_EQ(ResultsAsText(map), text);
  EXPECT_NE(json.find("\"Gr\xC3\xB6\xC3\x9F" "e \xC3\xBF\xC2\x80\xC2\x9F \\\"q\\\" \\\\ /\\r\\n\\t\\b\\f\\u0001\x7F\\u0000 end\""),
            std::string::npos);
}

// Output larger than one piece comes out whole, in order, an entry never lost
// or doubled at a piece's end, also where other cores format the pieces.
TEST(RecoverOutput, ALargeMapIsHandedOnInPieces) {
  TRecoveryMap map;
  std::string expected = "{";
  for (int i = 0; i < 100000; ++i) {
    const std::string id = "IDS_" + std::to_string(i);
    map.Store(Utf8ToString(id), u"Größe\r\n" + Utf8ToString(std::to_string(i)));
    expected += (i == 0 ? "\n  \"" : ",\n  \"") + id + "\": \"Gr\xC3\xB6\xC3\x9F" "e\\r\\n" + std::to_string(i) + "\"";
  }
  expected += "\n}\n";
  int pieces = 0;
  std::string out;
  WriteResultsAsJson(map, [&](std::string_view piece) {
    out += piece;
    ++pieces;
  });
  EXPECT_GT(pieces, 3);
  EXPECT_TRUE(out == expected);
}

// A sink that fails (a closed pipe) ends the writing with its error, the
// threads formatting the rest stopped.
TEST(RecoverOutput, AFailingSinkStopsTheWriting) {
  TRecoveryMap map;
  for (int i = 0; i < 100000; ++i) {
    map.Store(Utf8ToString("IDS_" + std::to_string(i)), u"text");
  }
  int pieces = 0;
  EXPECT_THROW(WriteResultsAsText(map,
                                  [&](std::string_view) {
                                    if (++pieces == 3) throw std::runtime_error("closed");
                                  }),
               std::runtime_error);
  EXPECT_EQ(pieces, 3);
}

}  // namespace
}  // namespace qk
