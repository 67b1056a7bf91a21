#include "cli/recover_output.h"

#include "platform/core/utf.h"
#include "recover/usable_cores.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace qk {

namespace {

constexpr std::size_t kOutputPiece = 64 << 10;
// A large map's entries are formatted this many at a time, on up to this many threads besides
// the one writing, each this many chunks ahead at most: the output waiting is a few megabytes.
constexpr std::size_t kChunkEntries = 4096;
constexpr std::size_t kMostFormatThreads = 7;
constexpr std::size_t kChunksAhead = 2;

// Characters below U+0100, one byte each, as the map keeps most entries.
using TLatin1View = std::basic_string_view<std::uint8_t>;

void AppendRun(std::string& out, StringView text) { AppendUtf8(out, text); }

// Calls `writeEntry(out, index, key, value)` for the entries from `from` to
// `to`, the ID and the text as Latin-1 where the map keeps them so (no string
// is made of them) and as UTF-16 otherwise.
template <class WriteEntry>
void FormatEntries(const TRecoveryMap& results, std::size_t from, std::size_t to, std::string& out,
                   WriteEntry&& writeEntry) {
  String key;
  String value;
  for (std::size_t i = from; i < to; ++i) {
    const TRecoveryMap::TStoredEntry stored = results.Stored(i);
    if (stored.Wide) {
      results.ReadEntry(i, key, value);
      writeEntry(out, i, StringView(key), StringView(value));
    } else {
      writeEntry(out, i, TLatin1View(stored.Chars, stored.KeyLength),
                 TLatin1View(stored.Chars + stored.KeyLength, stored.ValueLength));
    }
  }
}

// Formats `chunks` chunks with `format(out, chunk)` on `threads` threads,
// chunk c on thread c % threads, each at most kChunksAhead chunks ahead of
// the one written, and writes them in order on the calling thread. False,
// with nothing written, where the threads cannot be had.
template <class Format>
bool WriteOnThreads(std::size_t chunks, std::size_t threads, const TOutputSink& write, Format&& format) {
  struct TSlot {
    std::string Text;
    bool Ready = false;
  };
  // Chunk c in slot c % the slots, each slot filled by one thread only.
  std::vector<TSlot> slots(threads * kChunksAhead);
  std::mutex lock;
  std::condition_variable changed;
  bool stop = false;
  std::exception_ptr failure;
  const auto formatter = [&](std::size_t thread) {
    try {
      for (std::size_t chunk = thread; chunk < chunks; chunk += threads) {
        TSlot& slot = slots[chunk % slots.size()];
        {
          std::unique_lock held(lock);
          changed.wait(held, [&] { return stop || !slot.Ready; });
          if (stop) return;
        }
        slot.Text.clear();
        format(slot.Text, chunk);
        {
          std::lock_guard held(lock);
          slot.Ready = true;
        }
        changed.notify_all();
      }
    } catch (...) {
      std::lock_guard held(lock);
      failure = std::current_exception();
      stop = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(threads);  // so that only starting a thread can fail below
  const auto stopAll = [&] {
    {
      std::lock_guard held(lock);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
  };
  try {
    for (std::size_t thread = 0; thread < threads; ++thread) workers.emplace_back(formatter, thread);
  } catch (const std::system_error&) {
    stopAll();
    return false;
  }
  try {
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      TSlot& slot = slots[chunk % slots.size()];
      {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return stop || slot.Ready; });
        if (failure) std::rethrow_exception(failure);
      }
      write(slot.Text);
      {
        std::lock_guard held(lock);
        slot.Ready = false;
      }
      changed.notify_all();
    }
  } catch (...) {
    stopAll();
    throw;
  }
  stopAll();
  return true;
}

// Writes every entry with `writeEntry(out, index, key, value)`, handing the
// output on a piece at a time; a large map is formatted on other cores
// while the calling thread writes.
template <class WriteEntry>
void WriteEntries(const TRecoveryMap& results, const TOutputSink& write, WriteEntry&& writeEntry) {
  const std::size_t count = results.Count();
  const std::size_t chunks = (count + kChunkEntries - 1) / kChunkEntries;
  const std::size_t threads = std::min(UsableCores() - 1, kMostFormatThreads);
  const auto format = [&](std::string& out, std::size_t chunk) {
    FormatEntries(results, chunk * kChunkEntries, std::min(count, (chunk + 1) * kChunkEntries), out, writeEntry);
  };
  if (threads >= 1 && chunks >= 2 * threads && WriteOnThreads(chunks, threads, write, format)) {
    return;
  }
  std::string out;
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    format(out, chunk);
    if (out.size() >= kOutputPiece) {
      write(out);
      out.clear();
    }
  }
  if (!out.empty()) {
    write(out);
  }
}

// Adds `text` with the characters that `escape` names replaced by its result;
// the runs between them go in as UTF-8 at once.
template <class CharT, class Escape>
void AppendEscaped(std::string& out, std::basic_string_view<CharT> text, Escape&& escape) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* replacement = escape(text, i);
    if (replacement == nullptr) {
      continue;
    }
    AppendRun(out, text.substr(run, i - run));
    out += replacement;
    run = i + 1;
  }
  AppendRun(out, text.substr(run));
}

// Whether any of the eight bytes of `word` is below 0x20, at or above 0x80, a
// quote or a backslash: the only bytes that either output may write otherwise
// than as they are. Exact for the word as a whole, which is all it is asked.
bool MayNeedWork(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const auto hasZero = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word & kHighs;
  return ((word & kHighs) | below20 | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'))) != 0;
}

// The same for the bulk of the output, entries kept one byte a character: one
// pass, eight bytes at a time where none needs a look, ASCII runs copied as
// they are, the other characters turned into UTF-8 where they stand.
template <class Escape>
void AppendEscaped(std::string& out, TLatin1View text, Escape&& escape) {
  const auto* chars = reinterpret_cast<const char*>(text.data());
  const std::size_t size = text.size();
  std::size_t run = 0;
  for (std::size_t i = 0; i < size;) {
    if (std::uint64_t word; i + sizeof word <= size) {
      std::memcpy(&word, chars + i, sizeof word);
      if (!MayNeedWork(word)) {
        i += sizeof word;
        continue;
      }
    }
    const std::uint8_t c = text[i];
    const char* replacement = c < 0x80 ? escape(text, i) : nullptr;
    if (c < 0x80 && replacement == nullptr) {
      ++i;
      continue;
    }
    out.append(chars + run, i - run);
    if (replacement != nullptr) {
      out += replacement;
    } else {
      const char utf8[2] = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
      out.append(utf8, 2);
    }
    run = ++i;
  }
  out.append(chars + run, size - run);
}

template <class CharT>
void AppendTextChars(std::string& out, std::basic_string_view<CharT> text) {
  AppendEscaped(out, text, [](std::basic_string_view<CharT> s, std::size_t i) -> const char* {
    switch (s[i]) {
      case u'\r': return "\\r";
      case u'\n': return "\\n";
      case u'\t': return "\\t";
      case u'\\': return "\\\\";
      default: return nullptr;
    }
  });
}

template <class CharT>
void AppendJsonChars(std::string& out, std::basic_string_view<CharT> text) {
  static const char* const kHex = "0123456789abcdef";
  char unicodeEscape[7] = "\\u0000";
  out += '"';
  AppendEscaped(out, text, [&](std::basic_string_view<CharT> s, std::size_t i) -> const char* {
    const Char c = s[i];
    if (c >= 0x20 && c != u'"' && c != u'\\' && (c < 0xD800 || c > 0xDFFF)) {
      return nullptr;  // the bulk of every text
    }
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
    if (pairedHigh || pairedLow) {
      return nullptr;
    }
    for (int digit = 0; digit < 4; ++digit) {
      unicodeEscape[2 + digit] = kHex[(c >> (12 - 4 * digit)) & 0xF];
    }
    return unicodeEscape;
  });
  out += '"';
}

}  // namespace

void AppendTextField(std::string& out, StringView text) { AppendTextChars(out, text); }

void AppendJsonString(std::string& out, StringView text) { AppendJsonChars(out, text); }

void WriteResultsAsText(const TRecoveryMap& results, const TOutputSink& write) {
  WriteEntries(results, write, [](std::string& out, std::size_t, auto key, auto value) {
    AppendTextChars(out, key);
    out += '\t';
    AppendTextChars(out, value);
    out += '\n';
  });
}

void WriteResultsAsJson(const TRecoveryMap& results, const TOutputSink& write) {
  WriteEntries(results, write, [](std::string& out, std::size_t index, auto key, auto value) {
    out += index == 0 ? "{\n  " : ",\n  ";
    AppendJsonChars(out, key);
    out += ": ";
    AppendJsonChars(out, value);
  });
  write(results.IsEmpty() ? "{}\n" : "\n}\n");
}

}  // namespace qk
