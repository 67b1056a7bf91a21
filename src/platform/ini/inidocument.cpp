#include "platform/ini/inidocument.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/text/decode.h"

namespace qk {

namespace {

bool HasLineBreak(StringView s) { return s.find_first_of(u"\r\n") != StringView::npos; }

// The profile-string reader drops one pair of enclosing quotes.
String Unquote(String value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

TIniDocument::TIniDocument(std::string_view bytes) { Parse(bytes, TTextEncoding::Ansi); }

// --- Parsing ---

void TIniDocument::Parse(std::string_view bytes, TTextEncoding unmarked) {
  const TBomInfo bom = DetectBom(bytes);
  FMarked = bom.Length > 0;
  FEncoding = FMarked ? bom.Encoding : unmarked;
  bytes.remove_prefix(bom.Length);
  const bool utf16 = FEncoding == TTextEncoding::Utf16LE || FEncoding == TTextEncoding::Utf16BE;
  const size_t unit = utf16 ? 2 : 1;
  if (utf16) bytes = bytes.substr(0, bytes.size() & ~size_t(1));  // a stray last byte is no character
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto unitAt = [&](size_t i) -> unsigned {
    if (!utf16) return p[i];
    return FEncoding == TTextEncoding::Utf16LE ? p[i] | p[i + 1] << 8 : p[i] << 8 | p[i + 1];
  };

  FBlocks.assign(1, TBlock());
  String firstBreak;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = start;
    while (end < bytes.size() && unitAt(end) != '\r' && unitAt(end) != '\n') end += unit;
    size_t next = end;
    if (next < bytes.size()) {
      const bool cr = unitAt(next) == '\r';
      next += unit;
      if (cr && next < bytes.size() && unitAt(next) == '\n') next += unit;
    }
    TLine line = MakeLine(std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, next - end)));
    if (firstBreak.empty() && !line.Break.empty()) firstBreak = DecodeLine(line.Break);
    if (line.Kind == TLineKind::Section) FBlocks.emplace_back();
    FBlocks.back().Lines.push_back(std::move(line));
    start = next;
  }
  FBreak = EncodeLine(firstBreak == u"\n" ? u"\n" : u"\r\n");
  for (size_t b = 1; b < FBlocks.size(); ++b) IndexKeys(FBlocks[b]);
  IndexSections();
  FModified = false;
}

TIniDocument::TLine TIniDocument::MakeLine(std::string raw, std::string lineBreak) const {
  TLine line{std::move(raw), std::move(lineBreak), TLineKind::Blank, String()};
  const String text = DecodeLine(line.Raw);
  const String trimmed = Trim(text);
  if (trimmed.empty()) return line;
  const size_t close = trimmed.rfind(u']');
  if (trimmed.front() == u';') {
    line.Kind = TLineKind::Comment;
  } else if (trimmed.front() == u'[' && close != String::npos && close > 0) {
    line.Kind = TLineKind::Section;
    line.Name = Trim(StringView(trimmed).substr(1, close - 1));
  } else {
    line.Kind = TLineKind::Key;
    line.Name = Trim(StringView(text).substr(0, text.find(u'=')));
  }
  return line;
}

std::string TIniDocument::EncodeLine(StringView text) const { return EncodeText(text, FEncoding, false); }
String TIniDocument::DecodeLine(std::string_view raw) const { return DecodeText(raw, FEncoding); }

void TIniDocument::IndexKeys(TBlock& block) {
  block.Keys.clear();
  for (size_t i = 1; i < block.Lines.size(); ++i)
    if (block.Lines[i].Kind == TLineKind::Key) block.Keys.try_emplace(block.Lines[i].Name, i);
}

void TIniDocument::IndexSections() {
  FSections.clear();
  for (size_t b = 1; b < FBlocks.size(); ++b) FSections.try_emplace(FBlocks[b].Lines[0].Name, b);
}

// Both parse the text again: read in another encoding, a line may be
// another kind of line (a lead byte of a legacy code page may swallow a ']').
void TIniDocument::ReadUnmarkedAs(TTextEncoding encoding) {
  if (FMarked || encoding == FEncoding) return;
  const bool modified = FModified;
  Parse(Render(), encoding);
  FModified = modified;
}

void TIniDocument::Reencode(TTextEncoding encoding, bool byteOrderMark) {
  const bool marked = byteOrderMark && encoding != TTextEncoding::Ansi;
  if (encoding == FEncoding && marked == FMarked) return;
  std::string bytes = Render();
  bytes.erase(0, FMarked ? BomFor(FEncoding).size() : 0);
  if (encoding != FEncoding) bytes = EncodeText(DecodeText(bytes, FEncoding), encoding, false);
  // Text that begins with a mark's bytes (FF FE after a UTF-8 mark, say)
  // would read back in that mark's encoding once its own mark is gone; a
  // blank line in front of it belongs to no section and changes no key.
  if (!marked && DetectBom(bytes).Length > 0) bytes.insert(0, EncodeText(DecodeLine(FBreak), encoding, false));
  Parse(std::string(marked ? BomFor(encoding) : std::string_view()) + bytes, encoding);
  FModified = true;
}

// --- Rendering ---

std::string TIniDocument::Render() const {
  std::string out(FMarked ? BomFor(FEncoding) : std::string_view());
  for (const TBlock& block : FBlocks)
    for (const TLine& line : block.Lines) {
      out += line.Raw;
      out += line.Break;
    }
  return out;
}

// --- Reading ---

const TIniDocument::TBlock* TIniDocument::FindBlock(StringView section) const {
  const auto it = FSections.find(Trim(section));
  return it == FSections.end() ? nullptr : &FBlocks[it->second];
}

TIniDocument::TBlock* TIniDocument::FindBlock(StringView section) {
  return const_cast<TBlock*>(static_cast<const TIniDocument*>(this)->FindBlock(section));
}

const TIniDocument::TLine* TIniDocument::FindKey(StringView section, StringView ident) const {
  const TBlock* block = FindBlock(section);
  if (!block) return nullptr;
  const auto it = block->Keys.find(Trim(ident));
  return it == block->Keys.end() ? nullptr : &block->Lines[it->second];
}

String TIniDocument::ValueOf(const TLine& line) const {
  const String text = DecodeLine(line.Raw);
  const size_t eq = text.find(u'=');
  return eq == String::npos ? String() : Unquote(Trim(StringView(text).substr(eq + 1)));
}

bool TIniDocument::FindValue(StringView section, StringView ident, String& value) const {
  const TLine* line = FindKey(section, ident);
  if (!line) return false;
  value = ValueOf(*line);
  return true;
}

bool TIniDocument::HasKey(StringView section, StringView ident) const { return FindKey(section, ident) != nullptr; }

std::vector<String> TIniDocument::SectionNames() const {
  std::vector<String> names;
  for (size_t b = 1; b < FBlocks.size(); ++b)
    if (FSections.at(FBlocks[b].Lines[0].Name) == b) names.push_back(FBlocks[b].Lines[0].Name);
  return names;
}

std::vector<String> TIniDocument::KeyNames(StringView section) const {
  std::vector<String> names;
  if (const TBlock* block = FindBlock(section))
    for (size_t i = 1; i < block->Lines.size(); ++i)
      if (block->Lines[i].Kind == TLineKind::Key && !block->Lines[i].Name.empty()) names.push_back(block->Lines[i].Name);
  return names;
}

std::vector<String> TIniDocument::KeyValueLines(StringView section) const {
  std::vector<String> lines;
  if (const TBlock* block = FindBlock(section))
    for (size_t i = 1; i < block->Lines.size(); ++i) {
      const TLine& line = block->Lines[i];
      if (line.Kind == TLineKind::Key && !line.Name.empty()) lines.push_back(line.Name + u"=" + ValueOf(line));
    }
  return lines;
}

// --- Writing ---

std::string TIniDocument::HeaderLine(StringView section) const {
  String header(1, u'[');
  header += section;
  header += u']';
  return EncodeLine(header);
}

std::string TIniDocument::KeyLine(StringView ident, StringView value) const {
  return EncodeLine(String(ident) + u"=" + String(value));
}

// The key as the file spells it, the '=' and the blanks after it stay; only
// the value changes.
std::string TIniDocument::ValueReplaced(const TLine& line, StringView value) const {
  const String text = DecodeLine(line.Raw);
  const size_t equals = text.find(u'=');
  if (equals == String::npos) return EncodeLine(text + u"=") + EncodeLine(value);
  size_t start = equals + 1;
  while (start < text.size() && text[start] <= u' ') ++start;
  if (start == text.size()) start = equals + 1;
  return EncodeLine(StringView(text).substr(0, start)) + EncodeLine(value);
}

String TIniDocument::CheckWritable(StringView section, StringView ident, StringView value) const {
  const TLine header = MakeLine(HeaderLine(section), std::string());
  if (HasLineBreak(section) || header.Kind != TLineKind::Section || header.Name != Trim(section))
    return u"the section name \"" + String(section) + u"\" cannot be stored";
  const TLine key = MakeLine(EncodeLine(String(ident) + u"="), std::string());
  if (HasLineBreak(ident) || key.Kind != TLineKind::Key || key.Name != Trim(ident))
    return u"the key name \"" + String(ident) + u"\" cannot be stored";
  if (HasLineBreak(value)) return u"a value cannot hold a line break";
  return String();
}

void TIniDocument::EnsureLastLineBreak() {
  for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
    if (block->Lines.empty()) continue;
    if (block->Lines.back().Break.empty()) block->Lines.back().Break = FBreak;
    return;
  }
}

void TIniDocument::SetValue(StringView section, StringView ident, StringView value) {
  TBlock* block = FindBlock(section);
  if (!block) {
    EnsureLastLineBreak();
    TBlock added;
    added.Lines.push_back(MakeLine(HeaderLine(section), FBreak));
    added.Lines.push_back(MakeLine(KeyLine(ident, value), FBreak));
    IndexKeys(added);
    FBlocks.push_back(std::move(added));
    FSections.try_emplace(Trim(section), FBlocks.size() - 1);
    FModified = true;
    return;
  }
  const auto it = block->Keys.find(Trim(ident));
  if (it != block->Keys.end()) {
    TLine& line = block->Lines[it->second];
    std::string raw = ValueReplaced(line, value);
    if (line.Raw == raw) return;
    line = MakeLine(std::move(raw), std::move(line.Break));
  } else {
    // After the last non-blank line, so that blank lines stay between this
    // section and the next; only blank lines move, so the key index holds.
    size_t at = block->Lines.size();
    while (at > 1 && block->Lines[at - 1].Kind == TLineKind::Blank) --at;
    if (block->Lines[at - 1].Break.empty()) block->Lines[at - 1].Break = FBreak;
    block->Lines.insert(block->Lines.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(KeyLine(ident, value), FBreak));
    block->Keys.emplace(Trim(ident), at);
  }
  FModified = true;
}

void TIniDocument::EraseSection(StringView section) {
  const String name = Trim(section);
  if (!FSections.contains(name)) return;
  std::erase_if(FBlocks, [&](const TBlock& block) {
    return !block.Lines.empty() && block.Lines[0].Kind == TLineKind::Section && SameIniName(block.Lines[0].Name, name);
  });
  IndexSections();
  FModified = true;
}

void TIniDocument::DeleteKey(StringView section, StringView ident) {
  TBlock* block = FindBlock(section);
  const String name = Trim(ident);
  if (!block || !block->Keys.contains(name)) return;
  std::erase_if(block->Lines, [&](const TLine& line) { return line.Kind == TLineKind::Key && SameIniName(line.Name, name); });
  IndexKeys(*block);
  FModified = true;
}

}  // namespace qk
