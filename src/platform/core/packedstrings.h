// The texts of a string list's items, packed: each text one block in a few
// large allocations of the list's own, one byte a character when every
// character is below U+0100 (the texts of Western languages, and every
// name and key) and the text is not a short one, else two. A language file of a million entries is loaded
// into lists; a std::u16string per entry would cost an allocation of twice
// its length plus a header each, and the list's items 40 bytes each.
//
// A text is reached by its handle, which stays valid until the text is
// released or the store repacked. Released texts leave their room unused
// until the store repacks, which it asks for once the room unused is more
// than the room used, so that memory stays within twice the texts held.
#pragma once

#include "platform/core/string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace qk {

// The store behind TStringList's items and the in-memory INI store's
// values; a program meets it only when it writes a list of its own kind.
class TPackedStrings {
public:
  // nullptr is the empty text.
  using THandle = const std::byte*;

  TPackedStrings() = default;
  ~TPackedStrings();
  TPackedStrings(const TPackedStrings&) = delete;
  TPackedStrings& operator=(const TPackedStrings&) = delete;

  THandle Add(StringView text);  // a copy of the text; nullptr for an empty one
  void Release(THandle handle);  // a handle of this store's, or nullptr
  // Releases every text at once.
  void Clear();

  // In characters.
  static size_t Length(THandle handle) {
    if (!handle) return 0;
    const std::uint32_t length = Header(handle) >> 2;
    return length < kLongLength ? length : LongLength(handle);
  }
  static String Text(THandle handle);  // a copy, as UTF-16
  // The text into out, whose room is used again.
  static void AssignTo(String& out, THandle handle);
  // A text packed two bytes a character, where it lies; an empty view
  // without data for one packed one byte a character (and the empty text).
  static StringView Wide(THandle handle) {
    const size_t length = Length(handle);
    if (length == 0 || (Header(handle) & kNarrow)) return {};
    return StringView(reinterpret_cast<const Char*>(Characters(handle, length)), length);
  }

  // A text as UTF-16 units: a text packed one byte a character is widened
  // into the view's own buffer. Lookups in a list compare through these.
  class TView {
  public:
    // The handle's text must outlive the view.
    explicit TView(THandle handle) {
      const size_t length = Length(handle);
      if (length == 0) return;
      const std::byte* characters = Characters(handle, length);
      if (!(Header(handle) & kNarrow)) {
        FView = StringView(reinterpret_cast<const Char*>(characters), length);
        return;
      }
      Char* wide = FLocal;
      if (length > kLocal) {
        FLong = std::make_unique_for_overwrite<Char[]>(length);
        wide = FLong.get();
      }
      const auto* bytes = reinterpret_cast<const unsigned char*>(characters);
      for (size_t i = 0; i < length; ++i) wide[i] = bytes[i];
      FView = StringView(wide, length);
    }
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;
    operator StringView() const { return FView; }  // valid while the view lives

  private:
    static constexpr size_t kLocal = 64;
    Char FLocal[kLocal];
    std::unique_ptr<Char[]> FLong;
    StringView FView;
  };

  // True when released texts leave more room unused than the texts held use.
  bool Wasteful() const { return FUnused > kRepackMinimum && FUnused > FUsed; }
  // Moves every text into fresh blocks, in the order given: eachHandle(f)
  // calls f(THandle&) for every handle held, which is changed to the text's
  // new place.
  template <class EachHandle>
  void Repack(EachHandle&& eachHandle);

private:
  // A text's header: its length, and whether it is one byte a character and
  // allocated on its own. A length that does not fit follows the header.
  static constexpr std::uint32_t kNarrow = 1;
  static constexpr std::uint32_t kOwn = 2;
  static constexpr std::uint32_t kLongLength = 0x3FFFFFFF;
  static constexpr size_t kRepackMinimum = 64 * 1024;

  static std::uint32_t Header(THandle handle) {
    std::uint32_t header;
    std::memcpy(&header, handle, 4);
    return header;
  }
  static size_t LongLength(THandle handle);
  static size_t Room(size_t length, bool narrow);
  static size_t HeaderSize(size_t length) { return length < kLongLength ? 4 : 12; }
  static const std::byte* Characters(THandle handle, size_t length) { return handle + HeaderSize(length); }

  // A block of size bytes, from the blocks or, for a large one, on its own.
  std::byte* Allocate(size_t size, bool& own);
  THandle Store(StringView text, std::byte* at, bool narrow, bool own);

  std::vector<std::unique_ptr<std::byte[]>> FBlocks;
  std::byte* FNext = nullptr;
  size_t FLeft = 0;
  size_t FBlockSize = 0;  // of the newest block
  size_t FUsed = 0;    // bytes of the texts held in the blocks
  size_t FUnused = 0;  // bytes of released texts still in the blocks
  std::unordered_set<const std::byte*> FOwn;  // large texts, each allocated on its own
};

template <class EachHandle>
void TPackedStrings::Repack(EachHandle&& eachHandle) {
  TPackedStrings fresh;
  eachHandle([&](THandle& handle) {
    if (!handle || FOwn.count(handle)) return;
    const THandle moved = fresh.Add(TView(handle));
    handle = moved;
  });
  FBlocks.swap(fresh.FBlocks);
  FNext = fresh.FNext;
  FLeft = fresh.FLeft;
  FBlockSize = fresh.FBlockSize;
  FUsed = fresh.FUsed;
  FUnused = 0;
  // Large texts stay where they are: fresh made none.
}

}  // namespace qk
