/*
 * Builds the shared operations of TStream on its virtual Seek, Read and Write: size by seeking,
 * all-or-nothing transfers, and copying in chunks.
 */
#include "platform/streams/stream.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <vector>

namespace qk {

QK_IMPLEMENT_CLASS(TStream)

std::int64_t TStream::Size() {
  const std::int64_t position = Seek(0, soCurrent);
  const std::int64_t size = Seek(0, soEnd);
  // Puts the position back, so asking for the size does not disturb the next read.
  Seek(position, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError(StreamReadErrorText());
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(StreamWriteErrorText());
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count <= 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr std::int64_t kChunk = 64 * 1024;
  std::vector<char> buffer(static_cast<size_t>(std::min(count, kChunk)));
  for (std::int64_t left = count; left > 0;) {
    // The last piece is the remainder: 150 000 bytes go as 65 536, 65 536 and 18 928.
    const std::int64_t n = std::min(left, kChunk);
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

}  // namespace qk
