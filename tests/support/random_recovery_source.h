// Random sources for the recovery engine: lookup calls of every style with
// their parts now and then wrong or missing, texts full of the characters that
// end or break a comment, and noise between. Tests compare two ways of
// searching them.
#pragma once

#include <string>
#include <vector>

namespace qk::test {

template <class Random>
const std::string& Pick(Random& random, const std::vector<std::string>& choices) {
  return choices[random() % choices.size()];
}

template <class Random>
std::string RandomRecoverySource(Random& random) {
  static const std::vector<std::string> methods = {"GetText", "gettextw", "Get", "x.GetTextOrDefault", ""};
  static const std::vector<std::string> blanks = {"", " ", "\r\n", "\n \t", "\r", "   "};
  static const std::vector<std::string> quotes = {"'", "\"", ""};
  static const std::vector<std::string> ids = {"IDS_1", "IDS_2", "ids_1", "", " a b ", "IDS-3", "Größe"};
  static const std::vector<std::string> openers = {"(*", "{", "/*", "(", ""};
  static const std::vector<std::string> closers = {"*)", "}", "*/", ")", ""};
  static const std::vector<std::string> textPieces = {"a", "'", "\"", " ", "\r\n", "\n", "}", "{", "*", "(", ")",
                                                      "''", "ö", "№", "€", "\t", "-", "x y", "Text", "'b'"};
  static const std::vector<std::string> noise = {"begin ", "end;", "(", ")", "'", "*", "}", "{", " ", "\r\n", "S := "};
  std::string source;
  const int segments = static_cast<int>(random() % 8);
  for (int s = 0; s < segments; ++s) {
    if (random() % 4 == 0) {
      source += Pick(random, noise);
      continue;
    }
    const std::string& quote = Pick(random, quotes);
    source += Pick(random, methods) + Pick(random, blanks) + "(" + Pick(random, blanks) + quote +
              Pick(random, ids) + quote + Pick(random, blanks);
    const std::size_t comment = random() % openers.size();
    source += openers[comment];
    const int textLength = static_cast<int>(random() % 5);
    for (int i = 0; i < textLength; ++i) {
      source += Pick(random, textPieces);
    }
    source += Pick(random, blanks) + (random() % 5 ? closers[comment] : Pick(random, closers)) +
              Pick(random, blanks) + (random() % 5 ? ")" : "");
  }
  return source;
}

}  // namespace qk::test
