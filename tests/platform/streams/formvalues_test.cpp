// The value-level API of TReader and TWriter that extra-data readers and
// writers (DefineProperty) use.
#include "platform/core/exceptions.h"
#include "platform/core/sample_components.h"
#include "platform/streams/reader.h"
#include "platform/streams/writer.h"
#include "stream_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk::test {
namespace {

using namespace std::string_literals;

// Runs write on an empty memory stream and copies out the bytes while writer still exists, so the
// expectations below rely on each write having reached the stream by then.
std::string Written(const std::function<void(TWriter&)>& write) {
  TMemoryStream stream;
  TWriter writer(stream);
  write(writer);
  return std::string(stream.Bytes());
}

TEST(FormValues, TypedReadersTakeEveryTagOfTheirKind) {
  // Bytes is one complete value, tag and payload. ReadCurrency counts ten-thousandths: the
  // one-byte integer 3 becomes 30000, while the payload 1 behind tag 10 hex is already such a
  // count and stays 1.
  struct Case {
    std::string Bytes;
    std::function<bool(TReader&)> Read;
  } cases[] = {
      {"\x02\xFF"s, [](TReader& r) { return r.ReadInteger() == -1; }},
      {"\x13\x05\0\0\0\0\0\0\0"s, [](TReader& r) { return r.ReadInteger() == 5; }},
      {"\x13\0\0\0\0\x01\0\0\0"s, [](TReader& r) { return r.ReadInt64() == std::int64_t{1} << 32; }},
      {"\x09"s, [](TReader& r) { return r.ReadBoolean(); }},
      {"\x0C\x02\0\0\0ab"s, [](TReader& r) { return r.ReadString() == u"ab"; }},
      {"\x08"s, [](TReader& r) { return r.ReadIdent() == u"False"; }},
      {"\x0D"s, [](TReader& r) { return r.ReadIdent() == u"nil"; }},
      {"\x07\x03" "abc"s, [](TReader& r) { return r.ReadIdent() == u"abc"; }},
      {"\x03\x00\x01"s, [](TReader& r) { return r.ReadFloat() == 256; }},
      {"\x0F\x00\x00\xC0\x3F"s, [](TReader& r) { return r.ReadSingle() == 1.5f; }},
      {"\x15\0\0\0\0\0\0\xF8\x3F"s, [](TReader& r) { return r.ReadSingle() == 1.5f; }},
      {"\x10\x01\0\0\0\0\0\0\0"s, [](TReader& r) { return r.ReadCurrency() == 1; }},
      {"\x02\x03"s, [](TReader& r) { return r.ReadCurrency() == 30000; }},
      {"\x01\x02\x01\x02\x02\0"s,
       [](TReader& r) {
         // EndOfList has to leave the next item's tag in place, because ReadInteger still needs
         // it. ReadListEnd then closes the list, so the position check finds nothing left over.
         r.ReadListBegin();
         int sum = 0;
         while (!r.EndOfList()) sum += r.ReadInteger();
         r.ReadListEnd();
         return sum == 3;
       }},
  };
  for (const auto& c : cases) {
    TReadOnlyMemoryStream stream(c.Bytes);
    TReader reader(stream);
    EXPECT_TRUE(c.Read(reader)) << Hex(c.Bytes);
    // A reader that took too few or too many bytes could still return the right value, but the
    // next read would start in the wrong place.
    EXPECT_EQ(reader.Position(), static_cast<std::int64_t>(c.Bytes.size()));
  }
}

// The values are complete, so the refusal comes from the tag or the range, not from a stream that
// ends early.
TEST(FormValues, TypedReadersRefuseOtherKinds) {
  struct Case {
    std::string Bytes;
    std::function<void(TReader&)> Read;
  } cases[] = {
      {"\x06\x01x"s, [](TReader& r) { r.ReadInteger(); }},
      {"\x13\0\0\0\0\x01\0\0\0"s, [](TReader& r) { r.ReadInteger(); }},  // beyond 32 bits
      {"\x02\x01"s, [](TReader& r) { r.ReadBoolean(); }},
      {"\x07\x01x"s, [](TReader& r) { r.ReadString(); }},
      {"\x06\x01x"s, [](TReader& r) { r.ReadFloat(); }},
      {"\x06\x01x"s, [](TReader& r) { r.ReadIdent(); }},
      {"\x05\0\0\0\0\0\0\0\x80\xFF\x7F"s, [](TReader& r) { r.ReadCurrency(); }},  // infinity
      {"\x02\x01"s, [](TReader& r) { r.ReadListBegin(); }},
  };
  for (const auto& c : cases) {
    TReadOnlyMemoryStream stream(c.Bytes);
    TReader reader(stream);
    EXPECT_EQ(MessageOf<EReadError>([&] { c.Read(reader); }), u"Invalid property value") << Hex(c.Bytes);
  }
}

TEST(FormValues, WritersPickTheTagsTheReadersExpect) {
  // Integers take the smallest tag whose signed range holds them: -128 fits one byte, 32767 two,
  // -32769 needs four and 2^31 needs eight.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteInteger(-128); }), "\x02\x80"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteInteger(32767); }), "\x03\xFF\x7F"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteInteger(-32769); }), "\x04\xFF\x7F\xFF\xFF"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteInteger(std::int64_t{1} << 31); }), "\x13\0\0\0\x80\0\0\0\0"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteIdent(u"TRUE"); }), "\x09"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteIdent(u"Null"); }), "\x00"s);
  // The length counts UTF-8 bytes, not characters: one letter gives 2.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteString(u"\u044F"); }), "\x14\x02\0\0\0\xD1\x8F"s);
  // Each name has its own length byte, and an empty name ends the set.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteSet({u"a", u"b"}); }), "\x0B\x01" "a" "\x01" "b" "\0"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteCurrency(-2); }), "\x10\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteDate(1.0); }), "\x11\0\0\0\0\0\0\xF0\x3F"s);
  EXPECT_EQ(Written([](TWriter& w) { w.WriteDouble(1.0); }), "\x15\0\0\0\0\0\0\xF0\x3F"s);
  // Both forms keep their length in one byte, so 256 characters must raise instead of being cut.
  EXPECT_THROW(Written([](TWriter& w) { w.WriteStr(String(256, u'x')); }), EWriteError);
  EXPECT_THROW(Written([](TWriter& w) { w.WriteBytesValue(vaIdent, std::string(256, 'x')); }), EWriteError);
}

TEST(FormValues, SkippingStopsAtTheValueEnd) {
  // A list holding a collection whose item holds a list, then a marker.
  const std::string bytes = "\x01\x0E\x02\x01\x01\x01" "P" "\x01\x06\x01x\0\0\0\0\x09"s;
  // The four zeros close the inner list, the item's properties, the collection and the outer list,
  // in that order. Skipping one too few or too many would make ReadBoolean miss the final 9.
  TReadOnlyMemoryStream stream(bytes);
  TReader reader(stream);
  reader.SkipValue();
  EXPECT_TRUE(reader.ReadBoolean());
  // Nesting beyond the bound is a stream error, not a deep recursion.
  const std::string deep = std::string(100000, '\x01') + std::string(100000, '\0');
  // The lists are balanced, so only their depth can make this fail.
  TReadOnlyMemoryStream deepStream(deep);
  TReader deepReader(deepStream);
  EXPECT_EQ(MessageOf<EReadError>([&] { deepReader.SkipValue(); }),
            u"Invalid stream format at offset 65: values nested too deeply");
}

}  // namespace
}  // namespace qk::test
