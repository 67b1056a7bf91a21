#include "cli/recover_output.h"

#include "platform/core/utf.h"

namespace qk {

namespace {

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

constexpr std::size_t kOutputPiece = 64 << 10;

// Calls `writeEntry(out, key, value)` for every entry, handing the output on
// whenever a piece is full.
template <class WriteEntry>
void WriteEntries(const TRecoveryMap& results, const TOutputSink& write, std::string& out, WriteEntry&& writeEntry) {
  String key;
  String value;
  for (std::size_t i = 0; i < results.Count(); ++i) {
    results.ReadEntry(i, key, value);
    writeEntry(out, key, value);
    if (out.size() >= kOutputPiece) {
      write(out);
      out.clear();
    }
  }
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

}  // namespace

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

void WriteResultsAsText(const TRecoveryMap& results, const TOutputSink& write) {
  std::string out;
  WriteEntries(results, write, out, [](std::string& out, StringView key, StringView value) {
    AppendTextField(out, key);
    out += '\t';
    AppendTextField(out, value);
    out += '\n';
  });
  write(out);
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

void WriteResultsAsJson(const TRecoveryMap& results, const TOutputSink& write) {
  std::string out = "{";
  WriteEntries(results, write, out, [first = true](std::string& out, StringView key, StringView value) mutable {
    out += first ? "\n  " : ",\n  ";
    AppendJsonString(out, key);
    out += ": ";
    AppendJsonString(out, value);
    first = false;
  });
  out += results.IsEmpty() ? "}\n" : "\n}\n";
  write(out);
}

}  // namespace qk
