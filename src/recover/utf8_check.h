// Whether a source without a byte-order mark is UTF-8, found on several
// cores at once: before anything is decoded, all of a source up to its first
// NUL must be known to be valid UTF-8 (else it is in the ANSI code page),
// and reading a large source through for that alone would take as long on
// one core as much of the search. Each thread reads a stretch of its own
// that begins right after a line feed, a byte that no UTF-8 character spans,
// so the stretches are valid exactly when the whole is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace qk {

class TStream;

// Whether the bytes from `from` to `size` of the source that `openSource`
// opens (once for each thread) are valid UTF-8 up to the first NUL among
// them, read `pieceBytes` at a time. The stream errors propagate.
bool IsUtf8Source(const std::function<std::unique_ptr<TStream>()>& openSource, std::uint64_t from,
                  std::uint64_t size, std::size_t threads, std::size_t pieceBytes = 256 << 10);

}  // namespace qk
