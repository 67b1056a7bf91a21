#include "recover/source_decoder.h"

#include "platform/core/exceptions.h"
#include "platform/streams/stream.h"
#include "platform/text/decode.h"
#include "platform/core/utf.h"

#include <algorithm>

namespace qk {

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many of `bytes` decode now exactly as they would inside the whole
// source, more bytes following them.
std::size_t DecodableLength(std::string_view bytes, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
      // Each unit is decoded on its own; a surrogate pair is only joined later, as text.
      return bytes.size() & ~std::size_t{1};
    case TTextEncoding::Utf8: {
      // Up to the start of the last character, which may still be incomplete: a
      // character takes four bytes at most, and an invalid one never takes in a
      // byte that could start another.
      const std::size_t stop = bytes.size() - std::min<std::size_t>(bytes.size(), 4);
      for (std::size_t i = bytes.size(); i > stop; --i) {
        if (!IsUtf8Continuation(bytes[i - 1])) {
          return i - 1;
        }
      }
      return bytes.size();
    }
    case TTextEncoding::Ansi:
      break;
  }
  // Code pages join bytes into one character (the double-byte pages, the marks
  // of CP1258), but never across a line break.
  const std::size_t lastBreak = bytes.find_last_of("\r\n");
  return lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
}

bool CanSeek(TStream& stream) {
  try {
    stream.Position();
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

}  // namespace

TSourceDecoder::TSourceDecoder(TStream& source, std::size_t pieceBytes, const TUtf8Check& check)
    : FSource(&source), FPieceBytes(std::max<std::size_t>(pieceBytes, 4)) {
  const bool seekable = CanSeek(source);
  const std::int64_t start = seekable ? source.Position() : 0;
  while (!FSourceEnded && Pending().size() < 3) {
    ReadMore(FPieceBytes);
  }
  const TBomInfo bom = DetectBom(Pending());
  if (bom.Encoding != TTextEncoding::Ansi) {
    FEncoding = bom.Encoding;
    FBegin += bom.Length;
    FDecoded = bom.Length;
    return;
  }
  if (const std::optional<bool> utf8 = seekable && check ? check(start) : std::nullopt) {
    FEncoding = *utf8 ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
    FBegin = FEnd = 0;
    FSourceEnded = false;
    source.SetPosition(start);
    return;
  }
  // A pipe cannot be read twice: its bytes stay in memory for the second reading.
  // The text ends at its first NUL (no code page makes a zero byte part of another
  // character), so what follows it is neither looked at nor read.
  std::string kept;
  bool utf8 = true;
  bool textEnded = false;
  while (const std::size_t ready = !textEnded ? ReadyBytes(TTextEncoding::Utf8) : 0) {
    std::string_view piece = Pending().substr(0, ready);
    if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
      piece = piece.substr(0, nul + 1);
      textEnded = true;
    }
    utf8 = utf8 && IsValidUtf8(piece);
    if (!utf8 && seekable) {
      break;
    }
    if (!seekable) {
      kept += piece;
    }
    FBegin += ready;
  }
  FEncoding = utf8 ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
  FBegin = FEnd = 0;
  FSourceEnded = false;
  if (seekable) {
    source.SetPosition(start);
  } else {
    FKept = std::move(kept);
    FKeptStream = std::make_unique<TReadOnlyMemoryStream>(FKept);
    FSource = FKeptStream.get();
  }
}

TSourceDecoder::TSourceDecoder(TStream& source, std::size_t pieceBytes, TTextEncoding encoding)
    : FSource(&source), FPieceBytes(std::max<std::size_t>(pieceBytes, 4)), FEncoding(encoding) {}

TSourceDecoder::~TSourceDecoder() = default;

void TSourceDecoder::ReadMore(std::size_t count) {
  const std::size_t pending = FEnd - FBegin;
  if (FEnd + count > FBytesCapacity) {
    if (pending + count > FBytesCapacity) {
      FBytesCapacity = std::max(2 * FBytesCapacity, pending + count);
      auto larger = std::make_unique_for_overwrite<char[]>(FBytesCapacity);
      std::copy(FBytes.get() + FBegin, FBytes.get() + FEnd, larger.get());
      FBytes = std::move(larger);
    } else {
      std::copy(FBytes.get() + FBegin, FBytes.get() + FEnd, FBytes.get());
    }
    FBegin = 0;
    FEnd = pending;
  }
  const auto got = static_cast<std::size_t>(FSource->Read(FBytes.get() + FEnd, static_cast<std::int64_t>(count)));
  FEnd += got;
  FSourceEnded = got == 0;
}

std::size_t TSourceDecoder::ReadyBytes(TTextEncoding encoding) {
  std::size_t wanted = FPieceBytes;
  for (;;) {
    while (!FSourceEnded && Pending().size() < wanted) {
      ReadMore(wanted - Pending().size());
    }
    if (FSourceEnded) {
      return Pending().size();
    }
    if (const std::size_t ready = DecodableLength(Pending(), encoding)) {
      return ready;
    }
    wanted = Pending().size() + FPieceBytes;  // a line of a multi-byte code page goes on
  }
}

bool TSourceDecoder::NextPiece(StringView& piece) {
  std::size_t ready = ReadyBytes(FEncoding);
  if (ready == 0) {
    return false;
  }
  if (FDecoded < FBoundary) {
    ready = static_cast<std::size_t>(std::min<std::uint64_t>(ready, FBoundary - FDecoded));
  }
  FDecoded += ready;
  if (FUnitsCapacity < ready) {
    FUnitsCapacity = std::max(2 * FUnitsCapacity, ready);
    FUnits = std::make_unique_for_overwrite<Char[]>(FUnitsCapacity);
  }
  piece = StringView(FUnits.get(), DecodeTextInto(Pending().substr(0, ready), FEncoding, FUnits.get()));
  FBegin += ready;
  return true;
}

}  // namespace qk
