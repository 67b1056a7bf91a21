/*
 * Keeps a language file in one of three text forms (bytes, UTF-8 or UTF-16 units) and converts
 * between them. FromBytes picks the form from the byte-order mark or the file's own OPTIONS; reads
 * and writes then pass through WithText to the form held, and Render makes bytes of it again. An
 * ANSI file's text travels in a String as one character per byte, so it means nothing as Unicode
 * until AppendFromFileText or TLanguageTextDecoder has put it through a code page, and
 * AppendInCodePage goes the other way.
 */
#include "langfiles/qkldocument.h"

#include "langfiles/qkltextunits_p.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/bom.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <algorithm>
#include <cstring>

namespace qk {

using namespace qklsections;

std::u16string_view qklsections::ListSection(int kind) {
  // A name's place here is its list kind, so the order is fixed. The index is not checked: kind
  // must be 0 to 11.
  static constexpr std::u16string_view kSections[ListSectionCount] = {
      u"Captions", u"Hints", u"DisplayLabels", u"Fonts",       u"Multilines", u"Dialogs",
      u"Strings",  u"Other", u"Locales",       u"Collections", u"CharSets",   u"ListView_TreeView_Items"};
  return kSections[kind];
}

// The numbers are places in kSections: 9 is Collections, 11 is ListView_TreeView_Items.
bool qklsections::ListKeepsBracketsAsSigns(int kind) { return kind == 9 || kind == 11; }

namespace {

const std::array<char16_t, 0x80>& AsciiUnits() {
  static const std::array<char16_t, 0x80> units = [] {
    std::array<char16_t, 0x80> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char16_t>(i);
    return all;
  }();
  return units;
}

}  // namespace

void AppendInCodePage(String& out, StringView text, int codePage) {
  // ASCII is its own bytes in every single-byte code page that maps it so;
  // most texts of a language file are ASCII.
  // Writers ask for one or two code pages, text after text.
  static int knownPage = -1;
  static bool asciiIsBytes = false;
  // Page 0 is resolved on every call, so the remembered answer belongs to a real page and stays
  // right if the ANSI code page changes.
  const int page = codePage == 0 ? GetAnsiCodePage() : codePage;
  if (page != knownPage) {
    const auto* table = SingleByteTable(page);
    // A page without a single-byte table leaves this false, and every text then takes the full
    // encoding below.
    asciiIsBytes = table && std::equal(table->begin(), table->begin() + 0x80, AsciiUnits().begin());
    knownPage = page;
  }
  if (asciiIsBytes && std::all_of(text.begin(), text.end(), [](Char c) { return c < 0x80; })) {
    out.append(text);
    return;
  }
  AppendBytesAsText(out, EncodeCodePage(text, codePage));
}

// Every unit is stored, changed or not, so that the loops run on vectors.
void EscapeLineBreaks(String& text) {
  // "a", CR, LF, "b" becomes "a", U+0019, U+001A, "b": the length stays the same, so the text is
  // changed in place.
  for (Char& c : text) c = c == u'\r' ? u'\x19' : c == u'\n' ? u'\x1A' : c;
}

void EscapeLineBreaks(std::string& bytes) {
  for (char& c : bytes) c = c == '\r' ? '\x19' : c == '\n' ? '\x1A' : c;
}

void UnescapeLineBreaks(String& text) {
  for (Char& c : text) c = c == u'\x19' ? u'\r' : c == u'\x1A' ? u'\n' : c;
}

StringView NthText(StringView value, StringView delimiter, int n) {
  // An empty delimiter would be found at position 0 each time and never move the value on, so the
  // whole value counts as text 1.
  if (delimiter.empty()) return n == 1 ? value : StringView();
  // Each round drops one text and its delimiter. For "a~!@#b~!@#" and n = 2, one round leaves
  // "b~!@#" and the result is "b"; n = 3 leaves nothing and gives an empty text.
  for (int i = 1; i < n; ++i) {
    const size_t end = value.find(delimiter);
    if (end == StringView::npos) return {};
    value.remove_prefix(end + delimiter.size());
  }
  // Without a further delimiter find returns npos and substr takes the rest, so a last text that
  // lacks its delimiter is still returned.
  return value.substr(0, value.find(delimiter));
}

TLanguageTextDecoder::TLanguageTextDecoder(int codePage) : FCodePage(codePage), FTable(SingleByteTable(codePage)) {}

void TLanguageTextDecoder::AppendTo(String& out, StringView text) {
  if (FTable) {
    const size_t from = out.size();
    // A character gives at most one unit, so this is room enough; the second resize cuts off what
    // dropped NULs left over. "A", NUL, "B" makes room for 3 and keeps 2.
    out.resize(from + text.size());
    Char* next = out.data() + from;
    for (const Char c : text)
      if (c != 0) *next++ = (*FTable)[c <= 0xFF ? c : u'?'];
    out.resize(static_cast<size_t>(next - out.data()));
    return;
  }
  FBytes = TextAsBytes(text);
  // NULs go before decoding, which takes the whole text at once because a character of such a page
  // may span several bytes.
  std::erase(FBytes, '\0');
  out.append(DecodeCodePage(FBytes, FCodePage));
}

void TLanguageTextDecoder::AppendTo(String& out, std::string_view bytes) {
  if (FTable) {
    const size_t from = out.size();
    out.resize(from + bytes.size());
    Char* next = out.data() + from;
    for (const char byte : bytes)
      if (byte != 0) *next++ = (*FTable)[static_cast<unsigned char>(byte)];
    out.resize(static_cast<size_t>(next - out.data()));
    return;
  }
  FBytes.assign(bytes);
  std::erase(FBytes, '\0');
  out.append(DecodeCodePage(FBytes, FCodePage));
}

// ---------------------------------------------------------------------------
// TQklDocument

TQklDocument::TQklDocument(bool unicode) : FUnicode(unicode) {
  if (unicode)
    FUtf8 = std::make_unique<TQklText<char8_t>>(std::u8string());
  else
    FBytes = std::make_unique<TQklText<char>>(std::string());
}

TQklDocument::~TQklDocument() = default;

void TQklDocument::SetUnicodeText(std::string_view bytes) {
  // Valid UTF-8 is held as it is: its characters and their order are those
  // of its UTF-16 text, in half the memory or less. The bytes may be the
  // text held until now, which goes once the new one is made.
  std::unique_ptr<TQklText<char8_t>> utf8;
  std::unique_ptr<TQklText<char16_t>> units;
  if (IsValidUtf8(bytes)) {
    std::u8string text(bytes.size(), u8'\0');
    std::memcpy(text.data(), bytes.data(), bytes.size());
    utf8 = std::make_unique<TQklText<char8_t>>(std::move(text));
  } else {
    // Bytes that are not valid UTF-8 cannot be held as they are, so their decoded text is kept in
    // UTF-16 units.
    units = std::make_unique<TQklText<char16_t>>(Utf8ToString(bytes));
  }
  FBytes.reset();
  FUtf8 = std::move(utf8);
  FUnits = std::move(units);
  FUnicode = true;
}

std::unique_ptr<TQklDocument> TQklDocument::FromBytes(std::string bytes) {
  const TBomInfo bom = DetectBom(bytes);
  auto document = std::unique_ptr<TQklDocument>(new TQklDocument(bom.Length > 0));
  if (bom.Encoding == TTextEncoding::Utf8) {
    document->SetUnicodeText(std::string_view(bytes).substr(bom.Length));
    return document;
  }
  if (bom.Length > 0) {
    // The constructor made an empty UTF-8 text. It has to go, since WithText prefers FUtf8 to
    // FUnits and would act on the empty one.
    document->FUtf8.reset();
    document->FUnits =
        std::make_unique<TQklText<char16_t>>(qk::DecodeText(std::string_view(bytes).substr(bom.Length), bom.Encoding));
    return document;
  }
  // The bytes are parsed as an ANSI text first, because OPTIONS can only be read from a parsed
  // text; if it says UTF-8, they are parsed a second time as that.
  document->FBytes = std::make_unique<TQklText<char>>(std::move(bytes));
  if (document->IsUTF8File()) document->SetUnicodeText(document->FBytes->Text());
  return document;
}

namespace {

std::string RestOf(TStream& stream) {
  // A position past the end counts as nothing left; the negative difference would otherwise turn
  // into a huge size.
  std::string rest(static_cast<size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())), '\0');
  stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
  return rest;
}

}  // namespace

std::unique_ptr<TQklDocument> TQklDocument::FromStream(TStream& stream) { return FromBytes(RestOf(stream)); }

void TQklDocument::SetUnicode(bool unicode) {
  if (unicode == FUnicode) return;
  if (unicode) {
    SetUnicodeText(StringToUtf8(AnsiToString(FBytes->StoreText())));
    return;
  }
  // The bytes are made before the resets below, as they are read from the text those release.
  std::string bytes = StringToAnsi(FUtf8 ? FileTextOf(std::u8string_view(FUtf8->StoreText())) : FUnits->StoreText());
  FUtf8.reset();
  FUnits.reset();
  FBytes = std::make_unique<TQklText<char>>(std::move(bytes));
  FUnicode = false;
}

namespace {

// The value of the first key name of a text's section, as file text; false without one.
template <class Text>
bool TextValue(Text& text, StringView section, StringView name, String& value) {
  // The range also holds longer names: "Language_1" brings "Language_10" too, hence the full
  // comparison of each. Of several lines with the same name the newest stands first and wins.
  const auto [first, last] = text.KeysStartingWith(section, name);
  for (auto line = first; line != last; ++line)
    if (SameIniName(FileTextOf(line->KeyView()), name)) {
      value = FileTextOf(line->Value());
      return true;
    }
  return false;
}

}  // namespace

String TQklDocument::ReadValue(StringView section, StringView ident, StringView defaultValue) {
  // TextValue leaves this untouched when the key is missing; a key that is there with an empty
  // value gives an empty text, not the default.
  String value(defaultValue);
  WithText([&](auto& text) { return TextValue(text, section, ident, value); });
  return value;
}

bool TQklDocument::HasKeys(StringView section) {
  return WithText([&](auto& text) {
    const auto* found = text.Section(section);
    return found && !found->Lines.empty();
  });
}

int TQklDocument::CountKeysStartingWith(StringView section, StringView prefix) {
  return WithText([&](auto& text) {
    // Repeated lines of a name are counted too, so the result can exceed the number of distinct
    // keys. A missing section gives two null pointers and thus 0.
    const auto [first, last] = text.KeysStartingWith(section, prefix);
    return static_cast<int>(last - first);
  });
}

int TQklDocument::DistinctKeyCount(StringView section) {
  return WithText([&](auto& text) {
    const auto* found = text.Section(section);
    return found ? found->DistinctKeys : 0;
  });
}

String TQklDocument::ToFileText(StringView text) const {
  if (FUnicode) return String(text);
  String bytes;
  AppendInCodePage(bytes, text, GetAnsiCodePage());
  return bytes;
}

String TQklDocument::FromFileText(StringView text) const {
  String decoded;
  AppendFromFileText(decoded, text);
  return decoded;
}

void TQklDocument::AppendFromFileText(String& out, StringView text) const {
  if (FUnicode) {
    out.append(text);
  } else if (const auto* table = SingleByteTable(GetAnsiCodePage())) {
    // Characters above 0xFF stand for no byte and are read as '?'. NULs are not skipped here,
    // unlike in TLanguageTextDecoder.
    for (const Char c : text) out.push_back((*table)[c <= 0xFF ? c : u'?']);
  } else {
    out.append(AnsiToString(TextAsBytes(text)));
  }
}

void TQklDocument::AppendFromFileText(String& out, std::u8string_view bytes) const {
  const size_t from = out.size();
  // Valid UTF-8 never has more UTF-16 units than bytes (4 bytes make 2 units at most), so this
  // room suffices and the second resize trims it.
  out.resize(from + bytes.size());
  out.resize(from + Utf8ToUnits(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                out.data() + from));
}

void TQklDocument::AppendFromFileText(String& out, std::string_view bytes) const {
  if (const auto* table = SingleByteTable(GetAnsiCodePage()))
    for (const char byte : bytes) out.push_back((*table)[static_cast<unsigned char>(byte)]);
  else
    out.append(AnsiToString(bytes));
}

String TQklDocument::DecodeText(StringView text, int codePage) const {
  if (FUnicode) return String(text);
  String decoded;
  TLanguageTextDecoder(codePage).AppendTo(decoded, text);
  return decoded;
}

// A Delimiter key with an empty value gives an empty delimiter, not the default; NthText then sees
// a single text.
String TQklDocument::Delimiter() { return ReadValue(Options, u"Delimiter", DefaultDelimiter); }

// As the store's ReadBool with False as default.
bool TQklDocument::IsUTF8File() { return StrToIntDef(ReadValue(Options, u"IsUTF8File", u""), 0) != 0; }

void TQklDocument::Write(StringView section, StringView key, StringView value) {
  // No UTF-8 spells a lone surrogate: such a write makes the text UTF-16.
  if (FUtf8 && (HasLoneSurrogate(key) || HasLoneSurrogate(value))) {
    // The new text is built from the UTF-8 one, so that is released only afterwards.
    FUnits = std::make_unique<TQklText<char16_t>>(*FUtf8);
    FUtf8.reset();
  }
  WithText([&](auto& text) { text.WriteString(section, key, value); });
}

// A byte or UTF-8 text takes the bytes without conversion; only a text in UTF-16 units needs them
// decoded first.
void TQklDocument::Write(StringView section, std::string_view key, std::string_view value) {
  if (FBytes)
    FBytes->WriteString(section, key, value);
  else if (FUtf8)
    FUtf8->WriteString(section, key, value);
  else
    FUnits->WriteString(section, StringView(Utf8ToString(key)), StringView(Utf8ToString(value)));
}

void TQklDocument::EraseSection(StringView section) {
  WithText([&](auto& text) { text.EraseSection(section); });
}

void TQklDocument::DeleteKeysStartingWith(StringView section, StringView prefix) {
  WithText([&](auto& text) { text.DeleteKeysStartingWith(section, prefix); });
}

std::string TQklDocument::Render() {
  // The mark is UTF-8's for every Unicode text, also one held in UTF-16 units or read from a
  // UTF-16 file.
  std::string out(FUnicode ? BomFor(TTextEncoding::Utf8) : std::string_view());
  // The text begins with a header, so the empty first line always goes in front of it.
  out.append("\r\n");
  WithText([&](auto& text) { text.Render(out, "\r\n"); });
  return out;
}

}  // namespace qk
