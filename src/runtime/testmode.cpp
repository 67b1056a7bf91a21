#include "runtime/testmode.h"

#include "platform/core/ansistrings.h"
#include "platform/core/graphics.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/forms/textmeasure.h"

namespace qk {

QK_IMPLEMENT_CLASS(TTestModeInfo,
                   Prop(u"Active", &TTestModeInfo::Active, &TTestModeInfo::SetActive).Default(false),
                   Prop(u"Kind", &TTestModeInfo::Kind, &TTestModeInfo::SetKind).Default(tmkExpandWidth),
                   Prop(u"PaddingChar", &TTestModeInfo::PaddingChar, &TTestModeInfo::SetPaddingChar)
                       .Default(u'*'),
                   Prop(u"ExpandCharsPercent", &TTestModeInfo::ExpandCharsPercent,
                        &TTestModeInfo::SetExpandCharsPercent)
                       .Default(100),
                   Prop(u"ExpandWidthPercent", &TTestModeInfo::ExpandWidthPercent,
                        &TTestModeInfo::SetExpandWidthPercent)
                       .Default(100))

namespace {

// Upper-cased and padded, from the end towards the start, every second
// character, until at least percent more than the text's width in the
// default dialog font (8-point Tahoma).
String ExpandWidth(StringView text, Char padding, int percent) {
  const TFont font;
  const auto width = [&font](StringView s) { return TextExtent(font, s).Width; };
  String result = UpperCase(text);
  const int original = width(text);
  const long long target = original + static_cast<long long>(original) * percent / 100;
  int current = width(result);
  int pos = static_cast<int>(result.size());  // 1-based: insert before this character
  while (current < target) {
    result.insert(static_cast<size_t>(pos - 1), 1, padding);
    const int wider = width(result);
    // A padding character without width would never reach the target.
    if (wider <= current) break;
    current = wider;
    pos -= 2;
    if (pos <= 1) pos = static_cast<int>(result.size()) - 1;
  }
  return result;
}

String FlipCase(StringView text) {
  const String lower = AnsiLowerCase(text);
  const String upper = AnsiUpperCase(text);
  String result(text);
  // A character that has a lower-case form is an upper-case one.
  for (size_t i = 0; i < result.size(); ++i) result[i] = lower[i] != text[i] ? lower[i] : upper[i];
  return result;
}

// Format strings keep their placeholders intact.
String ExpandChars(StringView text, Char padding, int percent) {
  if (text.find(u'%') != StringView::npos) return String(text);
  const long long length = static_cast<long long>(text.size());
  long long remaining = length * percent / 100;
  String result;
  for (long long i = 1; i <= length; ++i) {
    result += text[static_cast<size_t>(i - 1)];
    const long long extra = remaining > 0 ? remaining / (length + 1 - i) : 0;
    result.append(static_cast<size_t>(extra), padding);
    remaining -= extra;
  }
  return result;
}

}  // namespace

String ApplyTestMode(StringView text, const TTestModeInfo* settings) {
  if (!settings) return ExpandWidth(text, u'*', 0);
  switch (settings->Kind()) {
    case tmkFlipCase:
      return FlipCase(text);
    case tmkExpandChars:
      return ExpandChars(text, settings->PaddingChar(), settings->ExpandCharsPercent());
    case tmkExpandWidth:
      break;
  }
  return ExpandWidth(text, settings->PaddingChar(), settings->ExpandWidthPercent());
}

}  // namespace qk
