// Reads a source a piece at a time and decodes each piece on its own, so that
// the bytes of a large file are never all in memory at once. Every piece
// decodes exactly as it would inside the whole source: pieces end where no
// character can go on across the cut. The buffers are reused from piece to
// piece.
#pragma once

#include "platform/core/string.h"
#include "platform/text/bom.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qk {

class TStream;

// The reader under a search window: a source's bytes become UTF-16 text a
// piece at a time, in the encoding its byte-order mark or its bytes give.
class TSourceDecoder {
public:
  // Where a seekable source has no byte-order mark: whether it is UTF-8 from
  // byte `start` on, or nothing to have the decoder read it through itself.
  using TUtf8Check = std::function<std::optional<bool>(std::int64_t start)>;

  // Reads the byte-order mark. A source without one is read through once to
  // see whether all of it is UTF-8 (else it is in the ANSI code page), then
  // again from its start; `check` may answer that for a seekable source. The
  // stream's read errors propagate.
  TSourceDecoder(TStream& source, std::size_t pieceBytes, const TUtf8Check& check = {});
  // A source in a known encoding, read from the stream's position on, with no
  // byte-order mark there: a part of a source whose start was read before.
  TSourceDecoder(TStream& source, std::size_t pieceBytes, TTextEncoding encoding);
  ~TSourceDecoder();
  TSourceDecoder(const TSourceDecoder&) = delete;
  TSourceDecoder& operator=(const TSourceDecoder&) = delete;

  // Known from construction on: UTF-8, UTF-16 by its mark, or ANSI.
  TTextEncoding Encoding() const { return FEncoding; }

  // The next piece of decoded text, valid until the next call; false once
  // the source has no more bytes.
  bool NextPiece(StringView& piece);

  // Pieces end at `offset` bytes from where the source began, a line start,
  // so that a reader learns what text the bytes before it make.
  void SetBoundary(std::uint64_t offset) { FBoundary = offset; }
  // The pieces so far end right at the boundary.
  bool AtBoundary() const { return FBoundary != 0 && FDecoded == FBoundary; }

private:
  std::string_view Pending() const { return {FBytes.get() + FBegin, FEnd - FBegin}; }
  void ReadMore(std::size_t count);
  // How many pending bytes, reading more as needed, decode as a piece in
  // `encoding`; 0 at the end of the source.
  std::size_t ReadyBytes(TTextEncoding encoding);

  TStream* FSource;
  std::size_t FPieceBytes;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
  std::unique_ptr<char[]> FBytes;  // read, and from FBegin to FEnd not yet decoded
  std::size_t FBytesCapacity = 0;
  std::size_t FBegin = 0;
  std::size_t FEnd = 0;
  bool FSourceEnded = false;
  std::uint64_t FDecoded = 0;
  std::uint64_t FBoundary = 0;
  std::unique_ptr<Char[]> FUnits;  // the last piece decoded
  std::size_t FUnitsCapacity = 0;
  std::string FKept;  // the bytes of a source that cannot be read twice
  std::unique_ptr<TStream> FKeptStream;
};

}  // namespace qk
