/*
 * Measures text for layout, asking the widget set when there is one and otherwise estimating from
 * the font's height alone. The estimate gives each UTF-16 unit the same width and each line the
 * same height. Wrapped text is split at line breaks first, then each paragraph is filled word by
 * word at blanks.
 */
#include "platform/forms/textmeasure.h"

#include "platform/core/graphics.h"
#include "platform/forms/widgetset.h"

#include <algorithm>
#include <cstdlib>

namespace qk {

namespace {

struct TApproxMetrics {
  int CharWidth;
  int LineHeight;
};

// The sign of the font height is ignored and 0 counts as 1. Both divisions round up: a height of
// -13 gives a width of 8 (from 7.15) and a line of 16 (from 15.6).
TApproxMetrics Metrics(const TFont& font) {
  const int em = std::max(1, std::abs(font.Height()));
  return {(em * 55 + 99) / 100, (em * 12 + 9) / 10};
}

int Units(StringView text) { return static_cast<int>(text.size()); }

// Lines of one paragraph (no line breaks inside) wrapped at maxWidth:
// returns the widest line and adds the line count to lines.
int WrapParagraph(StringView paragraph, int charWidth, int maxWidth, int& lines) {
  // A maxWidth of 0 or less means no wrapping. An empty paragraph also ends here and still counts
  // as a line.
  if (maxWidth <= 0 || Units(paragraph) * charWidth <= maxWidth) {
    ++lines;
    return Units(paragraph) * charWidth;
  }
  const int perLine = std::max(1, maxWidth / charWidth);
  int widest = 0;
  int lineLength = 0;  // units on the current line
  auto endLine = [&] {
    widest = std::max(widest, lineLength * charWidth);
    ++lines;
    lineLength = 0;
  };
  size_t pos = 0;
  while (pos < paragraph.size()) {
    size_t blank = paragraph.find(u' ', pos);
    if (blank == StringView::npos) blank = paragraph.size();
    const int word = static_cast<int>(blank - pos);
    const int needed = lineLength == 0 ? word : lineLength + 1 + word;
    // The first word on a line is accepted at any length, since words are not broken, so the
    // result can be wider than maxWidth. With 5 units per line, "ab cd efghijk" gives lines of 5
    // and 7.
    if (needed <= perLine || lineLength == 0) {
      lineLength = needed;
    } else {
      endLine();
      lineLength = word;
    }
    pos = blank + 1;
  }
  endLine();
  return widest;
}

}  // namespace

String StripAccelerators(StringView caption) {
  String result;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // Of a doubled ampersand the second is kept, and a single one is dropped: "Save && &Exit"
      // becomes "Save & Exit".
      if (i + 1 < caption.size() && caption[i + 1] == u'&')
        ++i;
      else
        continue;
    }
    result += caption[i];
  }
  return result;
}

TSize ApproximateTextExtent(const TFont& font, StringView text) {
  const auto m = Metrics(font);
  return {Units(text) * m.CharWidth, m.LineHeight};
}

TSize ApproximateWrappedTextExtent(const TFont& font, StringView text, int maxWidth) {
  const auto m = Metrics(font);
  int lines = 0;
  int widest = 0;
  size_t start = 0;
  // The loop runs once more after the last break, so text ending in a break gets an empty last
  // line, and empty text is one line high.
  while (true) {
    size_t end = text.find_first_of(u"\r\n", start);
    const auto paragraph = text.substr(start, end == StringView::npos ? StringView::npos : end - start);
    widest = std::max(widest, WrapParagraph(paragraph, m.CharWidth, maxWidth, lines));
    if (end == StringView::npos) break;
    // CR LF is one break.
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return {widest, lines * m.LineHeight};
}

TSize TextExtent(const TFont& font, StringView text) {
  if (auto* ws = WidgetSet()) return ws->TextExtent(font, text);
  return ApproximateTextExtent(font, text);
}

TSize WrappedTextExtent(const TFont& font, StringView text, int maxWidth) {
  if (auto* ws = WidgetSet()) return ws->WrappedTextExtent(font, text, maxWidth);
  return ApproximateWrappedTextExtent(font, text, maxWidth);
}

}  // namespace qk
