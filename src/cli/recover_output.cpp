#include "cli/recover_output.h"

#include "platform/core/utf.h"

namespace qk {

namespace {

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::size_t OutputEstimate(const TRecoveryMap& results) {
  std::size_t size = 8;
  for (const auto& entry : results) {
    size += entry.Key.size() + entry.Value.size() + 8;
  }
  return size + size / 8;
}

// Adds `text` with the characters that `escape` names replaced by its result;
// the runs between them go in as UTF-8 at once.
template <class Escape>
void AppendEscaped(std::string& out, StringView text, Escape&& escape) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* replacement = escape(text, i);
    if (replacement == nullptr) {
      continue;
    }
    AppendUtf8(out, text.substr(run, i - run));
    out += replacement;
    run = i + 1;
  }
  AppendUtf8(out, text.substr(run));
}

void AppendTextField(std::string& out, StringView text) {
  AppendEscaped(out, text, [](StringView s, std::size_t i) -> const char* {
    switch (s[i]) {
      case u'\r': return "\\r";
      case u'\n': return "\\n";
      case u'\t': return "\\t";
      case u'\\': return "\\\\";
      default: return nullptr;
    }
  });
}

}  // namespace

std::string ResultsAsText(const TRecoveryMap& results) {
  std::string out;
  out.reserve(OutputEstimate(results));
  for (const auto& entry : results) {
    AppendTextField(out, entry.Key);
    out += '\t';
    AppendTextField(out, entry.Value);
    out += '\n';
  }
  return out;
}

void AppendJsonString(std::string& out, StringView text) {
  static const char* const kHex = "0123456789abcdef";
  char unicodeEscape[7] = "\\u0000";
  out += '"';
  AppendEscaped(out, text, [&](StringView s, std::size_t i) -> const char* {
    const Char c = s[i];
    switch (c) {
      case u'"': return "\\\"";
      case u'\\': return "\\\\";
      case u'\b': return "\\b";
      case u'\f': return "\\f";
      case u'\n': return "\\n";
      case u'\r': return "\\r";
      case u'\t': return "\\t";
      default: break;
    }
    const bool pairedHigh = IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]);
    const bool pairedLow = IsLowSurrogate(c) && i > 0 && IsHighSurrogate(s[i - 1]);
    const bool lone = (IsHighSurrogate(c) && !pairedHigh) || (IsLowSurrogate(c) && !pairedLow);
    if (c >= 0x20 && !lone) {
      return nullptr;
    }
    for (int digit = 0; digit < 4; ++digit) {
      unicodeEscape[2 + digit] = kHex[(c >> (12 - 4 * digit)) & 0xF];
    }
    return unicodeEscape;
  });
  out += '"';
}

std::string ResultsAsJson(const TRecoveryMap& results) {
  std::string out;
  out.reserve(OutputEstimate(results));
  out += '{';
  bool first = true;
  for (const auto& entry : results) {
    out += first ? "\n  " : ",\n  ";
    AppendJsonString(out, entry.Key);
    out += ": ";
    AppendJsonString(out, entry.Value);
    first = false;
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

}  // namespace qk
