/*
 * Checks the in-memory streams through the calls they share: seeking, reading, writing, resizing
 * and copying. Position and size are the state under test, and many checks depend on where the
 * previous call left the position. Read may return fewer bytes than asked, while ReadBuffer and
 * WriteBuffer either move the full count or raise.
 */
#include "platform/streams/stream.h"

#include "platform/core/exceptions.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

// Reads from the current position to the end. The position must not lie beyond Size, since the
// difference becomes the length of the string.
std::string ReadAll(TStream& stream) {
  std::string out(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
  stream.ReadBuffer(out.data(), static_cast<std::int64_t>(out.size()));
  return out;
}

TEST(MemoryStream, WriteSeekRead) {
  TMemoryStream s;
  s.WriteBuffer("hello world", 11);
  EXPECT_EQ(s.Position(), 11);
  EXPECT_EQ(s.Size(), 11);

  struct Step {
    std::int64_t offset;
    TSeekOrigin origin;
    std::int64_t position;
    std::string next3;  // what a read of three bytes then gives
  };
  // The steps share one stream, so their order matters: the first read ends at 3, and 3 from there
  // gives 6. Positions 20 and -1 are accepted by Seek and simply yield no bytes.
  const Step steps[] = {
      {0, soBeginning, 0, "hel"}, {3, soCurrent, 6, "wor"}, {-2, soEnd, 9, "ld"},
      {0, soEnd, 11, ""},         {20, soBeginning, 20, ""}, {-1, soBeginning, -1, ""},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(s.Seek(step.offset, step.origin), step.position);
    char buffer[3];
    const std::int64_t n = s.Read(buffer, 3);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), step.next3) << step.position;
  }
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream s;
  s.SetPosition(3);
  s.WriteBuffer("ab", 2);
  EXPECT_EQ(s.Bytes(), std::string_view("\0\0\0ab", 5));
  s.SetPosition(1);
  s.WriteBuffer("xyz", 3);  // overwrites and extends
  // Positions 1 to 3 now hold xyz, the b at 4 survives and the size stays 5.
  EXPECT_EQ(s.Bytes(), std::string_view("\0xyzb", 5));
}

TEST(MemoryStream, SetSizeKeepsThePositionInside) {
  TMemoryStream s;
  s.WriteBuffer("abcdef", 6);
  // The position was 6, beyond the new end, so it is pulled back to 2. Growing again adds zeros
  // and does not bring back the cut bytes.
  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(s.Bytes(), "ab");
  s.SetSize(4);
  EXPECT_EQ(s.Bytes(), std::string_view("ab\0\0", 4));
  EXPECT_EQ(s.Position(), 2);
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}

TEST(MemoryStream, ReadBufferAndWriteBufferAreAllOrNothing) {
  TBytesStream s("abc");
  char buffer[8];
  s.ReadBuffer(buffer, 2);
  try {
    // One byte is left of three, so a request for two must raise.
    s.ReadBuffer(buffer, 2);
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Stream read error");
  }
  s.ReadBuffer(buffer, 0);  // nothing asked, nothing raised

  const std::string owned = "fixed";
  // The view keeps pointing into owned, which therefore has to outlive it.
  TReadOnlyMemoryStream view(owned);
  EXPECT_EQ(view.Memory(), owned.data());  // not copied
  EXPECT_EQ(ReadAll(view), "fixed");
  try {
    view.WriteBuffer("x", 1);
    ADD_FAILURE() << "no exception";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), u"Stream write error");
  }
  EXPECT_THROW(view.SetSize(0), EWriteError);
  EXPECT_TRUE(view.InheritsFrom(TStream::StaticClass()));
  EXPECT_EQ(s.ClassName(), u"TBytesStream");
}

TEST(MemoryStream, CopyFrom) {
  struct Case {
    std::int64_t sourcePosition;
    std::int64_t count;
    std::string copied;
  };
  const Case cases[] = {
      {4, 0, "0123456789"},   // 0: the whole source from its start
      {4, -1, "0123456789"},
      {4, 3, "456"},          // from the source's position
      {0, 10, "0123456789"},
  };
  for (const Case& c : cases) {
    TBytesStream source("0123456789");
    source.SetPosition(c.sourcePosition);
    TMemoryStream dest;
    // The marker shows that the copy starts at the destination's position and leaves earlier bytes
    // alone.
    dest.WriteBuffer(">", 1);
    EXPECT_EQ(dest.CopyFrom(source, c.count), static_cast<std::int64_t>(c.copied.size()));
    EXPECT_EQ(dest.Bytes(), ">" + c.copied);
  }
  TBytesStream shortSource("abc");
  TMemoryStream dest;
  EXPECT_THROW(dest.CopyFrom(shortSource, 4), EReadError);
}

TEST(MemoryStream, CopyFromLargerThanOneChunk) {
  // The extra 7 bytes leave a short last piece for a chunk of whole kilobytes.
  std::string big(200 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  TBytesStream source(big);
  TMemoryStream dest;
  dest.CopyFrom(source, 0);
  EXPECT_EQ(dest.Bytes(), big);
}

TEST(MemoryStream, LoadFromStreamTakesTheWholeSource) {
  TBytesStream source("payload");
  source.SetPosition(3);
  TMemoryStream s;
  s.WriteBuffer("old content", 11);
  // The source's position 3 is ignored, the old content is replaced, and the position ends at 0,
  // ready for reading.
  s.LoadFromStream(source);
  EXPECT_EQ(s.Bytes(), "payload");
  EXPECT_EQ(s.Position(), 0);
}

}  // namespace
}  // namespace qk
