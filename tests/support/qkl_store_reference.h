// A language file written key by key into the in-memory store, as the
// store's own operations do it: what TQklDocument, which collects its writes
// and merges them into the parsed text at once, must leave byte for byte.
// The document tests and the differential fuzzer run the same operations on
// both (RunQklScript) and compare what is read and rendered.
#pragma once

#include "langfiles/memini.h"
#include "langfiles/qkldocument.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/text/bom.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qk::test {

class TStoreQklFile {
public:
  // The bytes decoded as TQklDocument::FromBytes decodes them.
  explicit TStoreQklFile(std::string_view bytes) {
    const TBomInfo bom = DetectBom(bytes);
    FUnicode = bom.Length > 0;
    if (FUnicode) {
      FStore.SetText(qk::DecodeText(bytes.substr(bom.Length), bom.Encoding));
      return;
    }
    FStore.SetText(BytesAsText(bytes));
    if (StrToIntDef(FStore.ReadString(u"OPTIONS", u"IsUTF8File", u""), 0) != 0) {
      FUnicode = true;
      FStore.SetText(Utf8ToString(bytes));
    }
  }

  TqkMemIniFile& Store() { return FStore; }
  bool Unicode() const { return FUnicode; }

  void DeleteKeysStartingWith(StringView section, StringView prefix) {
    TMemIniEntry* entry = FStore.Section(section);
    for (int i = entry ? entry->Count() - 1 : -1; i >= 0; --i)
      if (StringView(entry->getKey(i)).starts_with(prefix)) entry->Delete(i);
  }

  void SetUnicode(bool unicode) {
    if (unicode == FUnicode) return;
    String text;
    for (const String& line : Lines()) text.append(line).append(1, u'\n');
    FUnicode = unicode;
    FStore.SetText(unicode ? AnsiToString(TextAsBytes(text)) : BytesAsText(StringToAnsi(text)));
  }

  std::string Render() const {
    std::string out(FUnicode ? "\xEF\xBB\xBF\r\n" : "\r\n");
    for (const String& line : Lines()) {
      if (FUnicode)
        AppendUtf8(out, line);
      else
        AppendTextAsBytes(out, line);
      out.append("\r\n");
    }
    return out;
  }

private:
  std::vector<String> Lines() const {
    TStringList list;
    FStore.GetStrings(list);
    std::vector<String> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
    return lines;
  }

  TqkMemIniFile FStore;
  bool FUnicode = false;
};

// What a reader of a document sees of a section: its distinct keys with a
// prefix, every line, the count of names and one value.
inline String ReadOutSection(TQklDocument& document, StringView section, StringView prefix, StringView ident) {
  String out = IntToStr(document.DistinctKeyCount(section)) + (document.HasKeys(section) ? u"+" : u"-") +
               document.ReadValue(section, ident, u"(none)") + u"|" +
               IntToStr(document.CountKeysStartingWith(section, prefix)) + u":";
  document.ForEachKeyStartingWith(section, prefix, [&](auto key, auto value) {
    out += FileTextOf(key) + u"=" + FileTextOf(value) + u";";
  });
  out += u"|";
  document.ForEachLine(section, [&](auto key, auto value) { out += FileTextOf(key) + u"=" + FileTextOf(value) + u";"; });
  return out;
}

// The same of the store.
inline String ReadOutSection(TStoreQklFile& file, StringView section, StringView prefix, StringView ident) {
  TqkMemIniFile& store = file.Store();
  const TMemIniEntry* entry = store.Section(section);
  const int count = entry ? entry->Count() : 0;
  int distinct = 0, starting = 0;
  String keys, lines;
  for (int i = 0; i < count; ++i) {
    const String key = entry->getKey(i);
    const bool repeated = i > 0 && SameIniName(entry->getKey(i - 1), key);
    distinct += repeated ? 0 : 1;
    lines += key + u"=" + entry->GetValue(i) + u";";
    if (key.size() >= prefix.size() && SameIniName(StringView(key).substr(0, prefix.size()), prefix)) {
      ++starting;
      if (!repeated) keys += key + u"=" + entry->GetValue(i) + u";";
    }
  }
  return IntToStr(distinct) + (count > 0 ? u"+" : u"-") + store.ReadString(section, ident, u"(none)") + u"|" +
         IntToStr(starting) + u":" + keys + u"|" + lines;
}

// Runs a script on a document and on the store: the file's bytes up to the
// first NUL, then operations of a byte each with their arguments (names,
// keys and values taken from a small alphabet, so that they meet), and
// compares every read and the rendered text. Returns the first difference,
// or an empty text.
inline String RunQklScript(std::string_view input) {
  const size_t end = input.find('\0');
  const std::string_view fileBytes = input.substr(0, end);
  std::string_view script = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  auto document = TQklDocument::FromBytes(std::string(fileBytes));
  TStoreQklFile store(fileBytes);
  if (document->Unicode() != store.Unicode()) return u"unicode flag";
  const auto take = [&]() -> unsigned {
    if (script.empty()) return 0;
    const auto c = static_cast<unsigned char>(script.front());
    script.remove_prefix(1);
    return c;
  };
  // A name of up to three characters: letters in either case, '=', '.',
  // letters beyond ASCII and Latin-1, two that fold onto ASCII letters in
  // other numbers of UTF-8 bytes (long s, Kelvin sign), a lone surrogate.
  const auto name = [&]() {
    static constexpr char16_t kAlphabet[] = u"aAbB.=\u00E4\u00C4\u0416ks\u017F\u212A\xD800";
    String text;
    for (unsigned length = take() % 4; length > 0; --length) text.push_back(kAlphabet[take() % 14]);
    return text;
  };
  const auto section = [&]() {
    static constexpr std::u16string_view kSections[] = {u"S", u"s", u"T", u"New", u""};
    return String(kSections[take() % 5]);
  };
  while (!script.empty()) {
    switch (take() % 6) {
      case 0:
      case 1: {
        const String s = section();
        String key = name(), value = name();
        // An ANSI file's text is bytes: its writers give it nothing above U+00FF.
        if (!document->Unicode())
          for (String* text : {&key, &value}) std::replace_if(text->begin(), text->end(), [](Char c) { return c > 0xFF; }, u'?');
        document->Write(s, key, value);
        store.Store().WriteString(s, key, value);
        break;
      }
      case 2: {
        const String s = section();
        document->EraseSection(s);
        store.Store().EraseSection(s);
        break;
      }
      case 3: {
        const String s = section(), prefix = name();
        document->DeleteKeysStartingWith(s, prefix);
        store.DeleteKeysStartingWith(s, prefix);
        break;
      }
      case 4: {
        const String s = section(), prefix = name(), ident = name();
        const String read = ReadOutSection(*document, s, prefix, ident);
        const String expected = ReadOutSection(store, s, prefix, ident);
        if (read != expected) return u"read [" + s + u"] " + prefix + u": " + read + u" instead of " + expected;
        break;
      }
      case 5: {
        const bool unicode = take() % 2 != 0;
        document->SetUnicode(unicode);
        store.SetUnicode(unicode);
        break;
      }
    }
  }
  const std::string rendered = document->Render(), expected = store.Render();
  if (rendered != expected) return u"rendered " + Utf8ToString(rendered) + u" instead of " + Utf8ToString(expected);
  return {};
}

}  // namespace qk::test
