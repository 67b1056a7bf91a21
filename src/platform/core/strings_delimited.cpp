// Comma and delimited text of TStrings: one line of items, each quoted only
// when it could not be read back otherwise.
#include "platform/core/strings.h"

#include "platform/core/sysutils.h"

namespace qk {

String TStrings::DelimitedTextWith(Char delimiter, Char quote, bool strict) const {
  const int count = Count();
  // A lone empty item needs quotes, or the text would read back as no items.
  if (count == 1 && Get(0).empty()) return String(2, quote);
  // Without strict delimiting, a blank delimiter is skipped like any blank,
  // so an empty item between two of them would vanish: quote it.
  const bool quoteEmpty = !strict && delimiter <= u' ';
  String text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += delimiter;
    const String item = Get(i);
    bool quoted = item.empty() && quoteEmpty;
    for (Char c : item) {
      if (c == quote || c == delimiter || (!strict && c <= u' ')) {
        quoted = true;
        break;
      }
    }
    text += quoted ? QuotedStr(item, quote) : item;
  }
  return text;
}

void TStrings::SetDelimitedTextWith(StringView text, Char delimiter, Char quote, bool strict) {
  const size_t n = text.size();
  size_t i = 0;
  const auto isBlank = [&](Char c) { return !strict && c <= u' '; };
  const auto skipBlanks = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  Updating([&] {
    Clear();
    skipBlanks();
    while (i < n) {
      String item;
      if (text[i] == quote) {
        // Quotes group everything up to the closing quote; a doubled quote
        // stands for one. An unclosed quote runs to the end.
        for (++i; i < n; ++i) {
          if (text[i] != quote) {
            item += text[i];
          } else if (i + 1 < n && text[i + 1] == quote) {
            item += quote;
            ++i;
          } else {
            ++i;
            break;
          }
        }
      } else {
        const size_t start = i;
        while (i < n && text[i] != delimiter && !isBlank(text[i])) ++i;
        item = text.substr(start, i - start);
      }
      Add(item);
      skipBlanks();
      if (i < n && text[i] == delimiter) {
        ++i;
        // A delimiter that ends the text is followed by an empty item.
        if (i == n) Add(String());
        skipBlanks();
      }
    }
  });
}

}  // namespace qk
