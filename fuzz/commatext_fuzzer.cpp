// Reads random text as comma text, delimited text and lines, and random bytes
// as a text file. Whatever items the input gives, writing them and reading
// the result back must give the same items, and the written form must be
// stable.
#include "platform/core/stringlist.h"
#include "platform/streams/stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using qk::Char;
using qk::String;
using qk::StringView;
using qk::TStringList;

std::vector<String> ItemsOf(const TStringList& list) {
  std::vector<String> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// Parses text, writes the items, parses that again.
template <class Read, class Write>
void CheckRoundTrip(TStringList& list, StringView text, Read read, Write write) {
  read(list, text);
  const auto items = ItemsOf(list);
  const String written = write(list);
  read(list, written);
  Check(ItemsOf(list) == items);
  Check(write(list) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // First byte: the delimited-text settings and how to read the rest.
  const std::uint8_t flags = data[0];
  ++data;
  --size;
  static constexpr Char delimiters[] = {u',', u';', u'|', u' ', u'\t', u'\0', u'=', u'a'};
  static constexpr Char quotes[] = {u'"', u'\'', u'`', u'|'};
  const Char delimiter = delimiters[flags & 7];
  Char quote = quotes[(flags >> 3) & 3];
  if (quote == delimiter) quote = u'"';
  const bool strict = flags & 0x20;

  // Either one byte per code unit (easy to hit quotes and commas) or raw
  // UTF-16 code units, lone surrogates included.
  String text;
  if (flags & 0x40) {
    text.resize(size / 2);
    std::memcpy(text.data(), data, text.size() * 2);
  } else {
    text.assign(data, data + size);
  }

  TStringList list;
  CheckRoundTrip(
      list, text, [](TStringList& l, StringView t) { l.SetCommaText(t); },
      [](TStringList& l) { return l.CommaText(); });

  list.SetDelimiter(delimiter);
  list.SetQuoteChar(quote);
  list.SetStrictDelimiter(strict);
  CheckRoundTrip(
      list, text, [](TStringList& l, StringView t) { l.SetDelimitedText(t); },
      [](TStringList& l) { return l.DelimitedText(); });

  CheckRoundTrip(
      list, text, [](TStringList& l, StringView t) { l.SetText(t); }, [](TStringList& l) { return l.Text(); });

  qk::TReadOnlyMemoryStream file({reinterpret_cast<const char*>(data), size});
  list.LoadFromStream(file);
  const auto lines = ItemsOf(list);
  qk::TMemoryStream saved;
  list.SaveToStream(saved, qk::TTextEncoding::Utf16LE);
  saved.SetPosition(0);
  list.LoadFromStream(saved);
  Check(ItemsOf(list) == lines);
  return 0;
}
