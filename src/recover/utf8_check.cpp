#include "recover/utf8_check.h"

#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "recover/usable_cores.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

namespace {

struct TStretch {
  std::uint64_t Begin;  // right after a line feed, or where the check begins
  std::uint64_t End;
  bool Valid = true;    // up to its first NUL, or all of it
  bool HasNul = false;
  std::exception_ptr Error{};
};

// The first place after a line feed at or after `aim`, or `size`.
std::uint64_t StretchStart(TStream& source, std::uint64_t aim, std::uint64_t size, std::size_t pieceBytes) {
  std::string bytes(pieceBytes, '\0');
  for (std::uint64_t at = aim; at < size;) {
    source.SetPosition(static_cast<std::int64_t>(at));
    const auto got = static_cast<std::size_t>(source.Read(bytes.data(), static_cast<std::int64_t>(bytes.size())));
    if (got == 0) break;
    if (const std::size_t lineFeed = std::string_view(bytes.data(), got).find('\n'); lineFeed != std::string_view::npos)
      return at + lineFeed + 1;
    at += got;
  }
  return size;
}

// Reads the stretch a piece at a time; a character cut at a piece's end goes
// on in the next. The buffer is never cleared: the bytes read overwrite it.
void CheckStretch(TStream& source, TStretch& stretch, std::size_t pieceBytes) {
  constexpr std::size_t kMostCarried = 4;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kMostCarried + pieceBytes);
  std::size_t carried = 0;
  source.SetPosition(static_cast<std::int64_t>(stretch.Begin));
  for (std::uint64_t at = stretch.Begin; at < stretch.End;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(pieceBytes, stretch.End - at));
    const auto got = static_cast<std::size_t>(source.Read(buffer.get() + carried, static_cast<std::int64_t>(wanted)));
    at += got;
    const bool last = got == 0 || at >= stretch.End;
    const std::string_view piece(buffer.get(), carried + got);
    if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
      stretch.HasNul = true;
      stretch.Valid = IsValidUtf8(piece.substr(0, nul));
      return;
    }
    // Up to the start of the last character, which may go on: four bytes at most.
    std::size_t checked = piece.size();
    if (!last) {
      for (std::size_t back = 1; back <= std::min(kMostCarried, piece.size()); ++back) {
        if ((static_cast<unsigned char>(piece[piece.size() - back]) & 0xC0) != 0x80) {
          checked = piece.size() - back;
          break;
        }
      }
    }
    if (!IsValidUtf8(piece.substr(0, checked))) {
      stretch.Valid = false;
      return;
    }
    carried = piece.size() - checked;
    std::memmove(buffer.get(), buffer.get() + checked, carried);
    if (got == 0) break;
  }
}

}  // namespace

bool IsUtf8Source(const std::function<std::unique_ptr<TStream>()>& openSource, std::uint64_t from,
                  std::uint64_t size, std::size_t threads, std::size_t pieceBytes) {
  threads = std::max<std::size_t>(1, threads);
  pieceBytes = std::max<std::size_t>(1, pieceBytes);
  std::vector<TStretch> stretches;
  {
    const std::unique_ptr<TStream> source = openSource();
    std::uint64_t begin = from;
    for (std::size_t i = 1; i <= threads && begin < size; ++i) {
      const std::uint64_t end = i == threads ? size : StretchStart(*source, from + (size - from) / threads * i, size, pieceBytes);
      if (end > begin) stretches.push_back({.Begin = begin, .End = end});
      begin = std::max(begin, end);
    }
  }
  RunOnThreads(stretches.size(), [&](std::size_t i) {
    TStretch& stretch = stretches[i];
    try {
      CheckStretch(*openSource(), stretch, pieceBytes);
    } catch (...) {
      stretch.Error = std::current_exception();
    }
  });
  for (const TStretch& stretch : stretches) {
    if (stretch.Error) std::rethrow_exception(stretch.Error);
    if (!stretch.Valid) return false;
    if (stretch.HasNul) return true;
  }
  return true;
}

}  // namespace qk
