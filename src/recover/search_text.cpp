#include "recover/search_text.h"

namespace qk {

TSearchTextBuilder::TSearchTextBuilder(std::size_t capacity) { FText.reserve(capacity); }

bool TSearchTextBuilder::Append(StringView decoded) {
  std::size_t i = 0;
  const std::size_t size = decoded.size();
  if (FEnded) {
    return false;
  }
  if (FAfterCr && size > 0 && decoded[0] == u'\n') {
    i = 1;  // the LF of a CR LF split between two pieces
  }
  if (size > 0) {
    FAfterCr = false;
  }
  while (i < size) {
    std::size_t run = i;
    while (run < size && decoded[run] != u'\r' && decoded[run] != u'\n' && decoded[run] != u'\0') {
      ++run;
    }
    if (run > i) {
      FText.append(decoded.substr(i, run - i));
      FAtLineStart = false;
    }
    if (run == size) {
      break;
    }
    const Char c = decoded[run];
    if (c == u'\0') {
      FEnded = true;
      return false;
    }
    FText.append(u"\r\n");
    FAtLineStart = true;
    i = run + 1;
    if (c == u'\r') {
      if (i == size) {
        FAfterCr = true;
      } else if (decoded[i] == u'\n') {
        ++i;
      }
    }
  }
  return true;
}

String TSearchTextBuilder::Finish() {
  if (!FAtLineStart) {
    FText.append(u"\r\n");
  }
  return std::move(FText);
}

}  // namespace qk
