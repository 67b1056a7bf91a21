#include "platform/ini/inidocument.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/text/decode.h"

#include <algorithm>
#include <utility>

namespace qk {

namespace {

bool HasLineBreak(StringView s) { return s.find_first_of(u"\r\n") != StringView::npos; }

// The profile-string reader drops one pair of enclosing quotes.
String Unquote(String value) {
  // The size test keeps a lone quote from counting as both ends. "a" in quotes gives a, two quotes
  // give an empty value, and unequal quotes stay.
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
    return value.substr(1, value.size() - 2);
  return value;
}

// Gathers rendered bytes into pieces of some kilobytes for the writer.
class TPieceWriter {
public:
  explicit TPieceWriter(const std::function<void(std::string_view)>& write) : FWrite(write) {}
  TPieceWriter& operator+=(std::string_view bytes) {
    FPiece += bytes;
    if (FPiece.size() >= kPieceBytes) Flush();
    return *this;
  }
  void Flush() {
    if (!FPiece.empty()) FWrite(FPiece);
    FPiece.clear();
  }

private:
  static constexpr std::size_t kPieceBytes = 64 << 10;
  const std::function<void(std::string_view)>& FWrite;
  std::string FPiece;
};

constexpr std::size_t kNowhere = ~std::size_t{0};

}  // namespace

// --- Line bytes ---

void TIniDocument::TLineBytes::Adopt(std::string bytes) {
  FChunks.clear();
  FChunks.push_back(std::move(bytes));
}

std::uint64_t TIniDocument::TLineBytes::Append(std::string_view raw, std::string_view lineBreak) {
  const std::size_t size = raw.size() + lineBreak.size();
  if (FChunks.empty() || FChunks.back().capacity() - FChunks.back().size() < size) {
    // Each chunk twice the one before up to the full size: a settings file's few lines take little.
    const std::size_t grown = FChunks.size() < 2 ? kFirstChunkBytes : std::min(kChunkBytes, 2 * FChunks.back().capacity());
    FChunks.emplace_back().reserve(std::max(grown, size));
  }
  std::string& chunk = FChunks.back();
  const std::uint64_t at = static_cast<std::uint64_t>(FChunks.size() - 1) << kOffsetBits | chunk.size();
  chunk += raw;
  chunk += lineBreak;
  return at;
}

std::string_view TIniDocument::TLineBytes::View(std::uint64_t at, std::size_t length) const {
  return std::string_view(FChunks[at >> kOffsetBits]).substr(at & kOffsetMask, length);
}

// --- Key index ---

template <class IsKey>
std::ptrdiff_t TIniDocument::TKeyIndex::Find(std::uint32_t hash, IsKey&& isKey) const {
  if (FSlots.empty()) return -1;
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t slot = hash & mask; FSlots[slot].Line != 0; slot = (slot + 1) & mask) {
    if (FSlots[slot].Hash == hash && isKey(FSlots[slot].Line - 1)) return FSlots[slot].Line - 1;
  }
  return -1;
}

void TIniDocument::TKeyIndex::Rehash(std::size_t slotCount) {
  const std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(slotCount));
  for (const TSlot& slot : old)
    if (slot.Line != 0) {
      std::size_t at = slot.Hash & (FSlots.size() - 1);
      while (FSlots[at].Line != 0) at = (at + 1) & (FSlots.size() - 1);
      FSlots[at] = slot;
    }
}

void TIniDocument::TKeyIndex::Reserve(std::size_t count) {
  std::size_t slots = std::max<std::size_t>(16, FSlots.size());
  while (4 * count > 3 * slots) slots *= 2;
  if (slots != FSlots.size()) Rehash(slots);
}

void TIniDocument::TKeyIndex::Insert(std::uint32_t hash, std::size_t line) {
  if (4 * (FCount + 1) > 3 * FSlots.size()) Rehash(std::max<std::size_t>(16, 2 * FSlots.size()));
  std::size_t at = hash & (FSlots.size() - 1);
  while (FSlots[at].Line != 0) at = (at + 1) & (FSlots.size() - 1);
  FSlots[at] = {static_cast<std::uint32_t>(line + 1), hash};
  ++FCount;
}

TIniDocument::TIniDocument(std::string bytes) { Parse(std::move(bytes), TTextEncoding::Ansi); }

// --- Parsing ---

void TIniDocument::Parse(std::string owned, TTextEncoding unmarked) {
  const TBomInfo bom = DetectBom(owned);
  FMarked = bom.Length > 0;
  FEncoding = FMarked ? bom.Encoding : unmarked;
  const bool utf16 = FEncoding == TTextEncoding::Utf16LE || FEncoding == TTextEncoding::Utf16BE;
  const size_t unit = utf16 ? 2 : 1;
  // A stray last byte of UTF-16 is no character.
  if (utf16) owned.resize(bom.Length + ((owned.size() - bom.Length) & ~size_t(1)));
  FBytes.Adopt(std::move(owned));
  const std::string_view bytes = FBytes.View(bom.Length, std::string_view::npos);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto unitAt = [&](size_t i) -> unsigned {
    if (!utf16) return p[i];
    return FEncoding == TTextEncoding::Utf16LE ? p[i] | p[i + 1] << 8 : p[i] << 8 | p[i + 1];
  };

  // Each section's lines are given room for all the lines left, which costs no memory until
  // they are there, and the room a section leaves is given back when the next one starts:
  // a section of a million lines is not copied from one array to the next as it grows.
  const size_t breaks = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                            std::count(bytes.begin(), bytes.end(), '\r')) / unit + 1;
  size_t linesRead = 0;
  const auto finishBlock = [&] {
    std::vector<TLine>& lines = FBlocks.back().Lines;
    if (lines.capacity() > lines.size() + lines.size() / 8 + 16) lines.shrink_to_fit();
  };
  const auto startBlock = [&] {
    if (!FBlocks.empty()) finishBlock();
    FBlocks.emplace_back().Lines.reserve(breaks - std::min(breaks, linesRead));
  };
  FBlocks.clear();
  startBlock();
  String firstBreak;
  for (size_t start = 0; start < bytes.size(); ++linesRead) {
    size_t end = start;
    while (end < bytes.size() && unitAt(end) != '\r' && unitAt(end) != '\n') end += unit;
    size_t next = end;
    if (next < bytes.size()) {
      const bool cr = unitAt(next) == '\r';
      next += unit;
      if (cr && next < bytes.size() && unitAt(next) == '\n') next += unit;
    }
    TLine line{bom.Length + start, static_cast<std::uint32_t>(end - start), static_cast<std::uint8_t>(next - end),
               Classify(DecodeLine(bytes.substr(start, end - start)), nullptr)};
    if (firstBreak.empty() && line.BreakLength > 0) firstBreak = DecodeLine(BreakOf(line));
    if (line.Kind == TLineKind::Section) startBlock();
    FBlocks.back().Lines.push_back(line);
    start = next;
  }
  finishBlock();
  FBreak = EncodeLine(firstBreak == u"\n" ? u"\n" : u"\r\n");
  for (size_t b = 1; b < FBlocks.size(); ++b) IndexKeys(FBlocks[b]);
  IndexSections();
  FModified = false;
}

TIniDocument::TLine TIniDocument::AddLine(std::string_view raw, std::string_view lineBreak) {
  return {FBytes.Append(raw, lineBreak), static_cast<std::uint32_t>(raw.size()),
          static_cast<std::uint8_t>(lineBreak.size()), Classify(DecodeLine(raw), nullptr)};
}

TIniDocument::TLineKind TIniDocument::Classify(StringView text, String* name) {
  const String trimmed = Trim(text);
  if (trimmed.empty()) return TLineKind::Blank;
  const size_t close = trimmed.rfind(u']');
  if (trimmed.front() == u';') return TLineKind::Comment;
  if (trimmed.front() == u'[' && close != String::npos && close > 0) {
    if (name) *name = Trim(StringView(trimmed).substr(1, close - 1));
    return TLineKind::Section;
  }
  if (name) *name = Trim(text.substr(0, text.find(u'=')));
  return TLineKind::Key;
}

String TIniDocument::NameOf(const TLine& line) const {
  String name;
  Classify(DecodeLine(RawOf(line)), &name);
  return name;
}

std::string TIniDocument::EncodeLine(StringView text) const { return EncodeText(text, FEncoding, false); }
String TIniDocument::DecodeLine(std::string_view raw) const { return DecodeText(raw, FEncoding); }

std::ptrdiff_t TIniDocument::FindKeyLine(const TBlock& block, StringView trimmedIdent) const {
  return block.Keys.Find(HashIniName(trimmedIdent), [&](std::size_t line) {
    return SameIniName(NameOf(block.Lines[line]), trimmedIdent);
  });
}

void TIniDocument::IndexKeys(TBlock& block) {
  block.Keys.Clear();
  block.Keys.Reserve(static_cast<std::size_t>(
      std::count_if(block.Lines.begin(), block.Lines.end(), [](const TLine& line) { return line.Kind == TLineKind::Key; })));
  for (size_t i = 1; i < block.Lines.size(); ++i) {
    if (block.Lines[i].Kind != TLineKind::Key) continue;
    const String name = NameOf(block.Lines[i]);
    if (FindKeyLine(block, name) < 0) block.Keys.Insert(HashIniName(name), i);
  }
}

void TIniDocument::IndexSections() {
  FSections.clear();
  for (size_t b = 1; b < FBlocks.size(); ++b) FSections.try_emplace(NameOf(FBlocks[b].Lines[0]), b);
}

// Read in another encoding, a line may be another kind of line (a lead byte
// of a legacy code page may swallow a ']'). Between two 8-bit encodings,
// whose CR and LF bytes no character takes in, the lines stay where they
// are: only their kinds and the sections they make are read anew.
void TIniDocument::ReadUnmarkedAs(TTextEncoding encoding) {
  if (FMarked || encoding == FEncoding) return;
  const auto eightBit = [](TTextEncoding e) { return e == TTextEncoding::Ansi || e == TTextEncoding::Utf8; };
  if (!eightBit(encoding) || !eightBit(FEncoding)) {
    const bool modified = FModified;
    Parse(Render(), encoding);
    FModified = modified;
    return;
  }
  FEncoding = encoding;
  bool sameSections = true;
  for (TBlock& block : FBlocks) {
    block.Keys.Clear();  // the names read anew hash anew
    for (TLine& line : block.Lines) {
      const TLineKind kind = Classify(DecodeLine(RawOf(line)), nullptr);
      sameSections = sameSections && (kind == TLineKind::Section) == (line.Kind == TLineKind::Section);
      line.Kind = kind;
    }
  }
  if (!sameSections) {
    std::vector<TBlock> blocks = std::exchange(FBlocks, std::vector<TBlock>(1));
    for (TBlock& block : blocks) {
      for (const TLine& line : block.Lines) {
        if (line.Kind == TLineKind::Section) FBlocks.emplace_back();
        FBlocks.back().Lines.push_back(line);
      }
      block = TBlock();
    }
  }
  for (size_t b = 1; b < FBlocks.size(); ++b) IndexKeys(FBlocks[b]);
  IndexSections();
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

void TIniDocument::Render(const std::function<void(std::string_view)>& write) const { Render(TKeyWrites(), write); }

// The lines as SetValue would have left them for each key of `writes`: the
// lines it replaced, those it added after the last non-blank line of the
// section (or in a new section at the end), and a break after the line that
// they follow where it had none (the file's last line).
void TIniDocument::Render(const TKeyWrites& writes, const std::function<void(std::string_view)>& write) const {
  TPieceWriter out(write);
  if (FMarked) out += BomFor(FEncoding);
  const bool newSection = writes.FKeys.Count > 0 && writes.FBlock == TKeyWrites::kNewSection;
  String ident, value;
  std::string madeLine;
  // A key whose name repeats has its line made already.
  const auto lineOf = [&](std::size_t key, auto&& make) -> std::string_view {
    if (const auto made = writes.FRepeated.find(static_cast<std::uint32_t>(key)); made != writes.FRepeated.end())
      return made->second;
    writes.FKeys.Read(key, ident, value);
    madeLine = make();
    return madeLine;
  };
  const auto writeAdded = [&] {
    for (size_t i = 0; i < writes.FKeys.Count; ++i) {
      if (!writes.FAdded[i]) continue;
      out += lineOf(i, [&] { return KeyLine(ident, value); });
      out += FBreak;
    }
  };
  size_t lastFilled = FBlocks.size();  // the block of the file's last line
  while (lastFilled > 0 && FBlocks[lastFilled - 1].Lines.empty()) --lastFilled;
  for (size_t b = 0; b < FBlocks.size(); ++b) {
    const std::vector<TLine>& lines = FBlocks[b].Lines;
    const bool target = writes.FKeys.Count > 0 && b == writes.FBlock;
    const size_t addedAt = target && writes.FAnyAdded ? writes.FAddedAt : kNowhere;
    for (size_t l = 0; l < lines.size(); ++l) {
      if (l == addedAt) writeAdded();
      const TLine& line = lines[l];
      if (target && writes.FReplacing[l] != 0) {
        out += lineOf(writes.FReplacing[l] - 1, [&] { return ValueReplaced(RawOf(line), value); });
      } else {
        out += RawOf(line);
      }
      const bool followed = l + 1 == addedAt || (newSection && b + 1 == lastFilled && l + 1 == lines.size());
      out += line.BreakLength == 0 && followed ? std::string_view(FBreak) : BreakOf(line);
    }
    if (addedAt == lines.size()) writeAdded();
  }
  if (newSection) {
    out += HeaderLine(writes.FSection);
    out += FBreak;
    writeAdded();
  }
  out.Flush();
}

std::string TIniDocument::Render() const {
  std::string out;
  Render([&](std::string_view piece) { out += piece; });
  return out;
}

// --- Reading ---

const TIniDocument::TBlock* TIniDocument::FindBlock(StringView section) const {
  // Names are stored trimmed, so the one looked up has to be trimmed as well.
  const auto it = FSections.find(Trim(section));
  return it == FSections.end() ? nullptr : &FBlocks[it->second];
}

TIniDocument::TBlock* TIniDocument::FindBlock(StringView section) {
  return const_cast<TBlock*>(static_cast<const TIniDocument*>(this)->FindBlock(section));
}

const TIniDocument::TLine* TIniDocument::FindKey(StringView section, StringView ident) const {
  const TBlock* block = FindBlock(section);
  if (!block) return nullptr;
  const std::ptrdiff_t line = FindKeyLine(*block, Trim(ident));
  return line < 0 ? nullptr : &block->Lines[static_cast<size_t>(line)];
}

String TIniDocument::ValueOf(const TLine& line) const {
  const String text = DecodeLine(RawOf(line));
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
  for (size_t b = 1; b < FBlocks.size(); ++b) {
    String name = NameOf(FBlocks[b].Lines[0]);
    if (FSections.at(name) == b) names.push_back(std::move(name));
  }
  return names;
}

std::vector<String> TIniDocument::KeyNames(StringView section) const {
  std::vector<String> names;
  if (const TBlock* block = FindBlock(section))
    for (size_t i = 1; i < block->Lines.size(); ++i)
      if (block->Lines[i].Kind == TLineKind::Key)
        if (String name = NameOf(block->Lines[i]); !name.empty()) names.push_back(std::move(name));
  return names;
}

std::vector<String> TIniDocument::KeyValueLines(StringView section) const {
  std::vector<String> lines;
  if (const TBlock* block = FindBlock(section))
    for (size_t i = 1; i < block->Lines.size(); ++i) {
      const TLine& line = block->Lines[i];
      if (line.Kind != TLineKind::Key) continue;
      if (const String name = NameOf(line); !name.empty()) lines.push_back(name + u"=" + ValueOf(line));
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
std::string TIniDocument::ValueReplaced(std::string_view raw, StringView value) const {
  const String text = DecodeLine(raw);
  const size_t equals = text.find(u'=');
  if (equals == String::npos) return EncodeLine(text + u"=") + EncodeLine(value);
  size_t start = equals + 1;
  while (start < text.size() && text[start] <= u' ') ++start;
  if (start == text.size()) start = equals + 1;
  return EncodeLine(StringView(text).substr(0, start)) + EncodeLine(value);
}

// A line no longer than before is written where it stood, its break after
// it; a longer one goes to the end of the chunks.
void TIniDocument::ReplaceRaw(TLine& line, std::string_view raw) {
  const std::string lineBreak(BreakOf(line));
  if (raw.size() <= line.RawLength) {
    char* at = FBytes.Data(line.At);
    std::copy(raw.begin(), raw.end(), at);
    std::copy(lineBreak.begin(), lineBreak.end(), at + raw.size());
  } else {
    line.At = FBytes.Append(raw, lineBreak);
  }
  line.RawLength = static_cast<std::uint32_t>(raw.size());
  line.Kind = Classify(DecodeLine(raw), nullptr);
}

String TIniDocument::SectionRefusal(StringView section) const {
  String name;
  if (HasLineBreak(section) || Classify(DecodeLine(HeaderLine(section)), &name) != TLineKind::Section ||
      name != Trim(section))
    return u"the section name \"" + String(section) + u"\" cannot be stored";
  return String();
}

String TIniDocument::KeyRefusal(StringView ident, StringView value) const {
  String name;
  if (HasLineBreak(ident) || Classify(DecodeLine(EncodeLine(String(ident) + u"=")), &name) != TLineKind::Key ||
      name != Trim(ident))
    return u"the key name \"" + String(ident) + u"\" cannot be stored";
  if (HasLineBreak(value)) return u"a value cannot hold a line break";
  return String();
}

String TIniDocument::CheckWritable(StringView section, StringView ident, StringView value) const {
  String refusal = SectionRefusal(section);
  return refusal.empty() ? KeyRefusal(ident, value) : refusal;
}

// A line's break follows its bytes: a last line that gets one is written anew.
void TIniDocument::EnsureLineBreak(TLine& line) {
  if (line.BreakLength != 0) return;
  line.At = FBytes.Append(std::string(RawOf(line)), FBreak);
  line.BreakLength = static_cast<std::uint8_t>(FBreak.size());
}

void TIniDocument::EnsureLastLineBreak() {
  for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
    if (block->Lines.empty()) continue;
    EnsureLineBreak(block->Lines.back());
    return;
  }
}

void TIniDocument::SetValue(StringView section, StringView ident, StringView value) {
  TBlock* block = FindBlock(section);
  if (!block) {
    EnsureLastLineBreak();
    TBlock added;
    added.Lines.push_back(AddLine(HeaderLine(section), FBreak));
    added.Lines.push_back(AddLine(KeyLine(ident, value), FBreak));
    IndexKeys(added);
    FBlocks.push_back(std::move(added));
    FSections.try_emplace(Trim(section), FBlocks.size() - 1);
    FModified = true;
    return;
  }
  const String name = Trim(ident);
  const std::ptrdiff_t found = FindKeyLine(*block, name);
  if (found >= 0) {
    TLine& line = block->Lines[static_cast<size_t>(found)];
    const std::string raw = ValueReplaced(RawOf(line), value);
    if (RawOf(line) == raw) return;
    ReplaceRaw(line, raw);
  } else {
    // After the last non-blank line, so that blank lines stay between this
    // section and the next; only blank lines move, so the key index holds.
    size_t at = block->Lines.size();
    while (at > 1 && block->Lines[at - 1].Kind == TLineKind::Blank) --at;
    EnsureLineBreak(block->Lines[at - 1]);
    block->Lines.insert(block->Lines.begin() + static_cast<std::ptrdiff_t>(at), AddLine(KeyLine(ident, value), FBreak));
    block->Keys.Insert(HashIniName(name), at);
  }
  FModified = true;
}

String TIniDocument::SetKeys(StringView section, const TIniKeys& keys, TKeyWrites& writes) {
  writes = TKeyWrites();
  if (keys.Count == 0) return String();
  if (String refusal = SectionRefusal(section); !refusal.empty()) return refusal;
  String ident, value;
  // Keys are numbered in 32 bits where they are placed.
  if (keys.Count >= UINT32_MAX) {
    for (size_t i = 0; i < keys.Count; ++i) {
      keys.Read(i, ident, value);
      if (String refusal = KeyRefusal(ident, value); !refusal.empty()) return refusal;
    }
    for (size_t i = 0; i < keys.Count; ++i) {
      keys.Read(i, ident, value);
      SetValue(section, ident, value);
    }
    return String();
  }
  const TBlock* block = FindBlock(section);
  if (block) {
    writes.FBlock = static_cast<size_t>(block - FBlocks.data());
    writes.FReplacing.assign(block->Lines.size(), 0);
  }
  writes.FAdded.assign(keys.Count, false);
  // Each key goes on the line of the file that holds its name or gets a line
  // of its own. A name that comes again (IDs that differ only in case) writes
  // over the line of its first key, which these keys are collected for: on
  // the file's lines as they come, among the added ones by their hashes.
  std::map<size_t, std::vector<std::uint32_t>> onOneLine;  // line -> its keys after the first
  std::vector<std::uint64_t> addedHashes;
  addedHashes.reserve(block ? 0 : keys.Count);
  for (size_t i = 0; i < keys.Count; ++i) {
    keys.Read(i, ident, value);
    if (String refusal = KeyRefusal(ident, value); !refusal.empty()) {
      writes = TKeyWrites();
      return refusal;
    }
    const String name = Trim(ident);
    const std::ptrdiff_t line = block ? FindKeyLine(*block, name) : -1;
    if (line < 0) {
      writes.FAdded[i] = writes.FAnyAdded = true;
      addedHashes.push_back(HashIniName64(name));
    } else if (std::uint32_t& first = writes.FReplacing[static_cast<size_t>(line)]; first != 0) {
      onOneLine[static_cast<size_t>(line)].push_back(static_cast<std::uint32_t>(i));
    } else {
      first = static_cast<std::uint32_t>(i + 1);
    }
  }
  bool changed = writes.FAnyAdded;
  for (const auto& [line, later] : onOneLine) {
    const std::uint32_t first = writes.FReplacing[line] - 1;
    std::string raw(RawOf(block->Lines[line]));
    const auto writeOver = [&](std::uint32_t key) {
      keys.Read(key, ident, value);
      std::string next = ValueReplaced(raw, value);
      changed = changed || next != raw;  // also where a later key writes the old value back
      raw = std::move(next);
    };
    writeOver(first);
    for (const std::uint32_t key : later) writeOver(key);
    writes.FRepeated.emplace(first, std::move(raw));
  }
  CollectRepeatedAdded(keys, std::move(addedHashes), writes);
  writes.FSection = String(section);
  writes.FKeys = keys;
  if (block) {
    size_t at = block->Lines.size();
    while (at > 1 && block->Lines[at - 1].Kind == TLineKind::Blank) --at;
    writes.FAddedAt = at;
  }
  // Keys that only write the values their lines hold change nothing, as SetValue would not.
  FModified = FModified || changed || (block && KeysChangeLines(*block, writes));
  return String();
}

// Added keys whose names hash alike are read again and grouped by name: the
// first of a group keeps its line, made from the others' values in turn.
// A group is found by its hash and told from another of the same hash by
// reading its first key's name again.
void TIniDocument::CollectRepeatedAdded(const TIniKeys& keys, std::vector<std::uint64_t> hashes,
                                        TKeyWrites& writes) const {
  std::sort(hashes.begin(), hashes.end());
  std::vector<std::uint64_t> repeated;
  for (size_t i = 1; i < hashes.size(); ++i)
    if (hashes[i] == hashes[i - 1] && (repeated.empty() || repeated.back() != hashes[i])) repeated.push_back(hashes[i]);
  hashes = {};
  if (repeated.empty()) return;
  std::unordered_multimap<std::uint64_t, std::uint32_t> firsts;  // hash -> first key of each name
  String ident, value, firstIdent, firstValue;
  for (size_t i = 0; i < keys.Count; ++i) {
    if (!writes.FAdded[i]) continue;
    keys.Read(i, ident, value);
    const String name = Trim(ident);
    const std::uint64_t hash = HashIniName64(name);
    if (!std::binary_search(repeated.begin(), repeated.end(), hash)) continue;
    const auto [from, to] = firsts.equal_range(hash);
    const auto first = std::find_if(from, to, [&](const auto& candidate) {
      keys.Read(candidate.second, firstIdent, firstValue);
      return SameIniName(Trim(firstIdent), name);
    });
    const auto key = static_cast<std::uint32_t>(i);
    if (first == to) {
      firsts.emplace(hash, key);
      writes.FRepeated.emplace(key, KeyLine(ident, value));
    } else {
      std::string& line = writes.FRepeated.at(first->second);
      line = ValueReplaced(line, value);
      writes.FAdded[i] = false;
    }
  }
}

bool TIniDocument::KeysChangeLines(const TBlock& block, const TKeyWrites& writes) const {
  String ident, value;
  for (size_t l = 0; l < block.Lines.size(); ++l) {
    if (writes.FReplacing[l] == 0 || writes.FRepeated.contains(writes.FReplacing[l] - 1)) continue;
    writes.FKeys.Read(writes.FReplacing[l] - 1, ident, value);
    if (ValueReplaced(RawOf(block.Lines[l]), value) != RawOf(block.Lines[l])) return true;
  }
  return false;
}

void TIniDocument::EraseSection(StringView section) {
  const String name = Trim(section);
  if (!FSections.contains(name)) return;
  std::erase_if(FBlocks, [&](const TBlock& block) {
    return !block.Lines.empty() && block.Lines[0].Kind == TLineKind::Section && SameIniName(NameOf(block.Lines[0]), name);
  });
  IndexSections();
  FModified = true;
}

void TIniDocument::DeleteKey(StringView section, StringView ident) {
  TBlock* block = FindBlock(section);
  const String name = Trim(ident);
  if (!block || FindKeyLine(*block, name) < 0) return;
  std::erase_if(block->Lines,
                [&](const TLine& line) { return line.Kind == TLineKind::Key && SameIniName(NameOf(line), name); });
  IndexKeys(*block);
  FModified = true;
}

}  // namespace qk
