/*
 * Implements streams over a block of memory. The base class reads through FMemory and FSize, while
 * TMemoryStream owns the bytes in FData and may grow them. Whatever changes FData has to call
 * SetPointer afterwards, since the string may have moved its buffer and reads would use the old
 * address.
 */
#include "platform/streams/stream.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <cstring>

namespace qk {

QK_IMPLEMENT_CLASS(TCustomMemoryStream)
QK_IMPLEMENT_CLASS(TMemoryStream)
QK_IMPLEMENT_CLASS(TBytesStream)
QK_IMPLEMENT_CLASS(TReadOnlyMemoryStream)

// --- TCustomMemoryStream ---

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
  // A position before the start or past the end reads nothing, as it does on
  // the platform.
  if (FPosition < 0 || count <= 0 || FPosition >= FSize) return 0;
  const std::int64_t n = std::min(count, FSize - FPosition);
  std::memcpy(buffer, FMemory + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

// Any position is accepted, even one outside the data; Read and Write deal with it. With 10 bytes,
// soEnd and -4 give 6.
std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning: FPosition = offset; break;
    case soCurrent: FPosition += offset; break;
    case soEnd: FPosition = FSize + offset; break;
  }
  return FPosition;
}

void TCustomMemoryStream::SaveToFile(const String& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

void TCustomMemoryStream::SetPointer(const char* memory, std::int64_t size) {
  FMemory = memory;
  FSize = size;
}

// --- TMemoryStream ---

TMemoryStream::TMemoryStream(std::string bytes) { Adopt(std::move(bytes)); }

// Leaves the position alone, so callers that replace existing content reset it themselves.
void TMemoryStream::Adopt(std::string bytes) {
  FData = std::move(bytes);
  SetPointer(FData.data(), static_cast<std::int64_t>(FData.size()));
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (FPosition < 0 || count <= 0) return 0;
  const std::int64_t end = FPosition + count;
  // resize grows the capacity geometrically, so appending stays linear; a gap
  // left by a seek past the end is filled with zeros.
  if (end > Size()) {
    // With 4 bytes and the position at 6, writing 2 makes the size 8 and leaves bytes 4 and 5
    // zero.
    FData.resize(static_cast<size_t>(end));
    SetPointer(FData.data(), end);
  }
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize < 0) throw EStreamError(u"Invalid stream size");
  FData.resize(static_cast<size_t>(newSize));
  SetPointer(FData.data(), newSize);
  // Shrinking pulls the position back to the new end; growing leaves it where it was.
  if (FPosition > newSize) FPosition = newSize;
}

void TMemoryStream::Clear() {
  Adopt(std::string());
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  // The source is copied from its start, wherever its position was, and this stream is rewound
  // afterwards.
  stream.SetPosition(0);
  const std::int64_t count = stream.Size();
  SetSize(count);
  stream.ReadBuffer(FData.data(), count);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  Adopt(ReadFileBytes(fileName));
  FPosition = 0;
}

// --- TReadOnlyMemoryStream ---

void TReadOnlyMemoryStream::SetSize(std::int64_t) { throw EWriteError(StreamWriteErrorText()); }

}  // namespace qk
