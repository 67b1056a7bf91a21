// A language file's text: writes merged into its sections, and the text
// rendered again.
#include "langfiles/nameorder_p.h"
#include "langfiles/qkltext.h"
#include "langfiles/qkltextunits_p.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

namespace qk {

using namespace qkltext;

namespace {

// The bit of WrittenHeads for a key's first unit.
template <class Unit>
size_t HeadBit(std::basic_string_view<Unit> key) {
  // An empty key has no first unit to read, so it shares bit 128 with the units outside ASCII.
  if (key.empty()) return 128;
  // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and pass the
  // test for ASCII.
  const auto unit = static_cast<std::make_unsigned_t<Unit>>(key.front());
  // Both cases of a letter share one bit: 'k' and 'K' give 75.
  return unit < 0x80 ? AsciiToUpper(Char(unit)) : 128;
}

void AppendRendered(std::string& out, std::string_view bytes) { out.append(bytes); }
void AppendRendered(std::string& out, std::u8string_view bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
void AppendRendered(std::string& out, StringView units) { AppendUtf8(out, units); }

// Counted in units, not bytes, so a block of UTF-16 text takes 128 KiB.
constexpr size_t kWrittenBlock = 64 * 1024;

}  // namespace

// Keeps FSections sorted by CompareIniNames, inserting a new section at its place. The reference
// returned holds only until a section is next added or erased, as either may move the others.
template <class Unit>
typename TQklText<Unit>::TSection& TQklText<Unit>::AddSection(StringView name) {
  // Runs of writes into one section skip the search. EraseSection does not adjust FLastSection, so
  // the index may be past the end or at another section; hence both tests.
  if (FLastSection < FSections.size() && SameIniName(FSections[FLastSection].Name, name))
    return FSections[FLastSection];
  const auto at = std::lower_bound(FSections.begin(), FSections.end(), name,
                                   [](const TSection& s, StringView n) { return CompareIniNames(s.Name, n) < 0; });
  if (at == FSections.end() || !SameIniName(at->Name, name)) {
    const auto added = FSections.insert(at, TSection(String(name)));
    FLastSection = static_cast<size_t>(added - FSections.begin());
  } else {
    FLastSection = static_cast<size_t>(at - FSections.begin());
  }
  return FSections[FLastSection];
}

// Copies the line as "key=value" into a written block and returns a view of it with both marks
// clear, so the caller's key and value need not outlive the call.
template <class Unit>
template <class Char>
typename TQklText<Unit>::TLine TQklText<Unit>::Written(std::basic_string_view<Char> key,
                                                       std::basic_string_view<Char> value) {
  const size_t length = key.size() + 1 + value.size();
  // TLine keeps each length in 31 bits; a longer one would be cut off silently.
  if (key.size() >= (size_t{1} << 31) || value.size() >= (size_t{1} << 31))
    throw EIniFileException(u"A line of the language file is longer than 2 GiB");
  // What is left of the old block is given up, but the block stays, since earlier lines point into
  // it. A line longer than kWrittenBlock gets a block of exactly its own length.
  if (length > FWrittenLeft) {
    const size_t size = std::max(length, kWrittenBlock);
    FWrittenBlocks.push_back(std::make_unique_for_overwrite<Unit[]>(size));
    FWrittenNext = FWrittenBlocks.back().get();
    FWrittenLeft = size;
  }
  Unit* const line = FWrittenNext;
  const auto put = [](Unit* to, std::basic_string_view<Char> text) {
    // Units of equal size are copied unchanged. Otherwise, in an ANSI text, U+00E9 becomes the
    // byte 0xE9 and U+20AC becomes '?'.
    if constexpr (sizeof(Char) == sizeof(Unit))
      return std::copy(text.begin(), text.end(), to);
    else
      return std::transform(text.begin(), text.end(), to, [](Char c) { return c > 0xFF ? Unit('?') : Unit(c); });
  };
  Unit* const equals = put(line, key);
  *equals = Unit('=');
  put(equals + 1, value);
  FWrittenNext += length;
  FWrittenLeft -= length;
  return TLine{line, static_cast<std::uint32_t>(key.size()), 0, static_cast<std::uint32_t>(value.size()), 0};
}

template <class Unit>
template <class Char>
void TQklText<Unit>::WriteString(StringView section, std::basic_string_view<Char> key,
                                 std::basic_string_view<Char> value) {
  if constexpr (std::is_same_v<Unit, char8_t> && std::is_same_v<Char, char16_t>) {
    // UTF-8 is written in its own bytes, which the characters need.
    FUtf8Key.clear();
    AppendUtf8(FUtf8Key, key);
    FUtf8Value.clear();
    AppendUtf8(FUtf8Value, value);
    // This call has Char = char, so it passes the branch above and goes on below. Written copies
    // the bytes, which leaves both buffers free for the next write.
    WriteString(section, std::string_view(FUtf8Key), std::string_view(FUtf8Value));
    return;
  }
  // The section exists from here on, even though its key line waits for the merge.
  TSection& target = AddSection(section);
  const size_t equals = key.find(Char('='));
  TWrite write{};
  if (equals == key.npos) {
    write = {Written(key, value), false};
  } else {
    // The line "key=value" splits at the key's '=': the rest of the key
    // belongs to the value.
    std::basic_string<Char> rest(key.substr(equals + 1));
    // Key "a=b" with value "c" becomes key "a" with value "b=c".
    rest.append(1, Char('=')).append(value);
    write = {Written(key.substr(0, equals), std::basic_string_view<Char>(rest)), true};
  }
  // Must go with every waiting write: DeleteKeysStartingWith takes a clear bit as proof that no
  // write begins with that unit.
  target.WrittenHeads.set(HeadBit(write.Line.KeyView()));
  target.Writes.push_back(write);
}

// Does nothing for an unknown name. The text of the section's written lines stays in its block
// until the whole TQklText goes.
template <class Unit>
void TQklText<Unit>::EraseSection(StringView section) {
  if (TSection* found = FindSection(section)) FSections.erase(FSections.begin() + (found - FSections.data()));
}

template <class Unit>
void TQklText<Unit>::DeleteKeysStartingWith(StringView section, StringView prefix) {
  TSection* found = FindSection(section);
  std::basic_string<Unit> units;
  // No key can begin with a prefix that these units cannot spell.
  if (!found || !InUnitsOf(prefix, units)) return;
  const TView start(units);
  // A key written since the last merge that may begin with prefix in some
  // letter case is merged first, so that it is deleted as the store would.
  if (!found->Writes.empty()) {
    const size_t head = HeadBit(start);
    // The bits only save the scan of the writes. An empty prefix fits every key, and bit 128
    // stands for many different units, so neither can rule a match out.
    if (start.empty() || head == 128 || found->WrittenHeads.test(head) || found->WrittenHeads.test(128))
      if (std::any_of(found->Writes.begin(), found->Writes.end(),
                      [&](const TWrite& write) { return StartsWithName(write.Line.KeyView(), start); }))
        MergeWrites(*found);
  }
  auto& lines = found->Lines;
  // Lines are sorted without regard to letter case, so those beginning with the prefix in any case
  // stand together from here. Of these only exact matches are marked: "Btn" deletes "Btn1" but
  // passes over "btn2".
  auto line = std::lower_bound(lines.begin(), lines.end(), start,
                               [](const TLine& l, TView p) { return CompareNames(l.KeyView(), p) < 0; });
  for (; line != lines.end() && StartsWithName(line->KeyView(), start); ++line)
    if (!line->Deleted && line->KeyView().starts_with(start)) {
      // Only marked, so the vector is not shifted for each deletion; MergeWrites later drops the
      // line and sets Repeated anew for those after it.
      line->Deleted = 1;
      found->HasDeleted = true;
    }
}

template <class Unit>
void TQklText<Unit>::Tidy(TSection& section) {
  if (!section.Writes.empty() || section.HasDeleted) MergeWrites(section);
}

// Walks the sorted writes and the sorted lines side by side into a new vector. With no writes it
// still drops the deleted lines, through the last loop.
template <class Unit>
void TQklText<Unit>::MergeWrites(TSection& section) {
  const std::vector<TWrite> writes = std::move(section.Writes);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  section.Writes.clear();
  section.WrittenHeads.reset();
  // The writes by name; those of one name stand latest first.
  std::vector<TView> keys;
  keys.reserve(writes.size());
  for (const TWrite& write : writes) keys.push_back(write.Line.KeyView());
  std::vector<std::uint32_t> order = StoreOrderOfNames<Unit>(keys, static_cast<TNameCompare<Unit>>(&CompareNames));
  // An empty result is taken to mean that the writes already stand in order, and becomes 0, 1, 2
  // and so on.
  if (order.empty()) {
    order.resize(writes.size());
    std::iota(order.begin(), order.end(), 0u);
  }
  const std::vector<TLine>& lines = section.Lines;
  std::vector<TLine> merged;
  merged.reserve(lines.size() + writes.size());
  // Lines of the text go on with their names; a name whose first lines
  // were deleted begins anew.
  bool runOpen = false;
  // The run is closed before the deleted line is dropped; otherwise the next line of its name
  // would count as a repeat of the previous name. With the first of three equal names deleted, the
  // second gets Repeated 0 and the third 1.
  const auto keep = [&](TLine line) {
    if (!line.Repeated) runOpen = false;
    if (line.Deleted) return;
    line.Repeated = runOpen;
    runOpen = true;
    merged.push_back(line);
  };
  std::vector<TLine> newestLast;  // a name's lines added in front of its others
  std::vector<const TLine*> existing;
  size_t next = 0;
  for (size_t run = 0; run < order.size();) {
    const TView name = writes[order[run]].Line.KeyView();
    size_t runEnd = run + 1;
    while (runEnd < order.size() && SameNames(writes[order[runEnd]].Line.KeyView(), name)) ++runEnd;
    // The lines before the name; a repeated one has the name of the one before it.
    int compared = -1;
    // Repeated lines pass without a comparison. When the loop stops before the end, compared
    // belongs to lines[next]: 0 means the name exists, more than 0 that it is new.
    while (next < lines.size() &&
           (lines[next].Repeated || (compared = CompareNames(lines[next].KeyView(), name)) < 0))
      keep(lines[next++]);
    size_t existingEnd = next;
    if (next < lines.size() && compared == 0)
      for (++existingEnd; existingEnd < lines.size() && lines[existingEnd].Repeated; ++existingEnd) {
      }
    // Deleted lines are left out, so a key written after its deletion is added as a new line and
    // replaces nothing.
    existing.clear();
    for (size_t i = next; i < existingEnd; ++i)
      if (!lines[i].Deleted) existing.push_back(&lines[i]);
    // The name's writes in the order they came, each as WriteString: the
    // newest line replaced (a key with '=' adds one of its own instead).
    newestLast.clear();
    const TLine* replacement = nullptr;
    // Equal names stand latest first, so counting down gives the order of arrival. With k=1
    // present, the writes k=2, then key "k=x" with value 3, then k=4 make k=2 the replacement, add
    // k with value "x=3", and overwrite that with k=4. The result is k=4, then k=2.
    for (size_t i = runEnd; i-- > run;) {
      const TWrite& write = writes[order[i]];
      if (write.Inserts)
        newestLast.push_back(write.Line);
      else if (!newestLast.empty())
        newestLast.back() = write.Line;
      else if (!existing.empty())
        replacement = &write.Line;
      else
        newestLast.push_back(write.Line);
    }
    bool first = true;
    const auto add = [&](TLine line) {
      line.Repeated = !first;
      line.Deleted = 0;
      first = false;
      merged.push_back(line);
    };
    // Newest first: the added lines backwards, then the existing ones with the replacement in
    // place of their first. Only the first line added gets Repeated 0.
    for (auto line = newestLast.rbegin(); line != newestLast.rend(); ++line) add(*line);
    for (size_t i = 0; i < existing.size(); ++i) add(i == 0 && replacement ? *replacement : *existing[i]);
    next = existingEnd;
    run = runEnd;
  }
  while (next < lines.size()) keep(lines[next++]);
  // The old lines must stay untouched until here, because existing and lines refer to them during
  // the merge.
  section.Lines.swap(merged);
  section.DistinctKeys = static_cast<int>(
      std::count_if(section.Lines.begin(), section.Lines.end(), [](const TLine& line) { return !line.Repeated; }));
  section.HasDeleted = false;
}

template <class Unit>
template <class Visitor>
void TQklText<Unit>::ForEachStoreLine(Visitor&& visitor) {
  for (TSection& section : FSections) {
    Tidy(section);
    visitor.Header(section.Name);
    const auto& lines = section.Lines;
    // Lines of one name are written oldest first, so that the text read
    // again gives the same newest line.
    for (size_t first = 0; first < lines.size();) {
      size_t end = first + 1;
      while (end < lines.size() && lines[end].Repeated) ++end;
      // Counts down from the run's end: lines held as k=3, k=2 are visited as k=2, k=3.
      for (size_t i = end; i-- > first;) visitor.Key(lines[i].KeyView(), lines[i].Value());
      first = end;
    }
    visitor.End();
  }
}

template <class Unit>
void TQklText<Unit>::Render(std::string& out, std::string_view lineEnd) {
  if constexpr (sizeof(Unit) == 1) {
    // A text of bytes is as long as its lines: made at once.
    size_t size = out.size();
    // Merging comes before counting, so that the sizes are those of the lines rendered;
    // ForEachStoreLine then finds nothing left to merge.
    for (TSection& section : FSections) {
      Tidy(section);
      // Two brackets, and a line end each for the header and the empty line. Section "A" with k=1
      // and a two-byte lineEnd gives 7 + 5 = 12 bytes. A name outside ASCII may need more in
      // UTF-8; the string then grows as usual.
      size += section.Name.size() + 2 + 2 * lineEnd.size();
      for (const TLine& line : section.Lines) size += line.KeyLength + 1 + line.ValueLength + lineEnd.size();
    }
    out.reserve(size);
  }
  struct TRenderer {
    std::string& Out;
    std::string_view LineEnd;
    void Header(StringView name) {
      Out.push_back('[');
      // Section names are kept as characters whatever the units, so an ANSI text turns them back
      // into its bytes.
      if constexpr (std::is_same_v<Unit, char>)
        AppendTextAsBytes(Out, name);
      else
        AppendUtf8(Out, name);
      Out.push_back(']');
      Out.append(LineEnd);
    }
    void Key(TView key, TView value) {
      AppendRendered(Out, key);
      Out.push_back('=');
      AppendRendered(Out, value);
      Out.append(LineEnd);
    }
    void End() { Out.append(LineEnd); }
  };
  ForEachStoreLine(TRenderer{out, lineEnd});
}

template <class Unit>
std::basic_string<Unit> TQklText<Unit>::StoreText() {
  struct TLines {
    std::basic_string<Unit> Text;
    void Header(StringView name) {
      Text.push_back(Unit('['));
      AppendAsUnits(Text, name);
      Text.append({Unit(']'), Unit('\n')});
    }
    void Key(TView key, TView value) { Text.append(key).append(1, Unit('=')).append(value).append(1, Unit('\n')); }
    void End() { Text.push_back(Unit('\n')); }
  } lines;
  // Passed as an lvalue, so the visitor works on this object and the text is still here
  // afterwards.
  ForEachStoreLine(lines);
  // Returning a member does not move by itself; without std::move the whole text would be copied.
  return std::move(lines.Text);
}

template <class Unit>
template <class Other>
TQklText<Unit>::TQklText(TQklText<Other>& other) {
  // Same names in either units: the sections keep their lines' order and marks.
  for (auto& section : other.FSections) {
    TSection& copy = FSections.emplace_back(section.Name);
    const auto converted = [&](const auto& line) {
      // The decoded strings are temporaries that last until Written has copied them, so the new
      // text holds no views into other.
      TLine written = Written(StringView(FileTextOf(line.KeyView())), StringView(FileTextOf(line.Value())));
      // Written clears both marks, so they are carried over by hand.
      written.Deleted = line.Deleted;
      written.Repeated = line.Repeated;
      return written;
    };
    copy.Lines.reserve(section.Lines.size());
    for (const auto& line : section.Lines) copy.Lines.push_back(converted(line));
    for (const auto& write : section.Writes) {
      copy.Writes.push_back({converted(write.Line), write.Inserts});
      // Set from the converted key, since the bits must describe the units of this text.
      copy.WrittenHeads.set(HeadBit(copy.Writes.back().Line.KeyView()));
    }
    copy.DistinctKeys = section.DistinctKeys;
    copy.HasDeleted = section.HasDeleted;
  }
}

template class TQklText<char>;
template class TQklText<char8_t>;
template class TQklText<char16_t>;
// Instantiating the class does not instantiate its member templates, so each combination in use is
// named here; one that is not listed fails to link from other sources.
template void TQklText<char>::WriteString(StringView, StringView, StringView);
template void TQklText<char>::WriteString(StringView, std::string_view, std::string_view);
template void TQklText<char8_t>::WriteString(StringView, StringView, StringView);
template void TQklText<char8_t>::WriteString(StringView, std::string_view, std::string_view);
template void TQklText<char16_t>::WriteString(StringView, StringView, StringView);
template TQklText<char16_t>::TQklText(TQklText<char8_t>& other);

}  // namespace qk
