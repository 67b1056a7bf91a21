#include "platform/text/codepagetables_p.h"

#include "platform/text/composition_p.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace qk {

namespace {

struct TPageEntry {
  int CodePage;
  const char* IconvName;
  bool MultiByte;
};

constexpr TPageEntry kPages[] = {
    {1250, "CP1250", false}, {1251, "CP1251", false}, {1252, "CP1252", false},
    {1253, "CP1253", false}, {1254, "CP1254", false}, {1255, "CP1255", false},
    {1256, "CP1256", false}, {1257, "CP1257", false}, {1258, "CP1258", false},
    {874, "CP874", false},   {437, "CP437", false},   {10000, "MACINTOSH", false},
    {932, "CP932", true},    {936, "CP936", true},    {949, "CP949", true},
    {950, "CP950", true},    {1361, "CP1361", true},
};
constexpr int kPageCount = sizeof kPages / sizeof kPages[0];

enum class TDecodeResult { Char, Invalid, Incomplete };

// Decodes one short byte sequence to exactly one UTF-16 unit. The converter is
// reset first and flushed after, since CP1255 and CP1258 hold back a letter
// until they know whether a mark follows.
TDecodeResult DecodeOne(iconv_t cd, const unsigned char* bytes, size_t length, char16_t& result) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  unsigned char out[8];
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = length, outLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return errno == EINVAL ? TDecodeResult::Incomplete : TDecodeResult::Invalid;
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return TDecodeResult::Invalid;
  if (sizeof out - outLeft != 2) return TDecodeResult::Invalid;  // none, or more than one unit
  result = static_cast<char16_t>(out[0] | out[1] << 8);
  return TDecodeResult::Char;
}

void FillSingleBytes(iconv_t cd, TCodePageTables& t) {
  int leads = 0;
  for (int b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    char16_t c;
    t.Lead[b] = -1;
    t.Single[b] = TCodePageTables::kNoChar;
    switch (DecodeOne(cd, &byte, 1, c)) {
      case TDecodeResult::Char: t.Single[b] = c; break;
      case TDecodeResult::Incomplete:
        if (t.MultiByte) t.Lead[b] = static_cast<std::int16_t>(leads++);
        break;
      case TDecodeResult::Invalid:
        // Undefined bytes of a single-byte page carry 8-bit text through
        // unchanged, as the Windows conversion does.
        if (!t.MultiByte) t.Single[b] = static_cast<char16_t>(b);
        break;
    }
  }
  // Every Windows code page is ASCII below 0x80; glibc's JOHAB has the won
  // sign at 0x5C.
  for (int b = 0; b < 0x80; ++b) {
    t.Single[b] = static_cast<char16_t>(b);
    t.Lead[b] = -1;
  }
  t.Trail.assign(static_cast<size_t>(leads) * 256, TCodePageTables::kNoChar);
}

void FillTrailBytes(iconv_t cd, TCodePageTables& t) {
  for (int lead = 0; lead < 256; ++lead) {
    if (t.Lead[lead] < 0) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      char16_t c;
      if (DecodeOne(cd, pair, 2, c) == TDecodeResult::Char) t.Trail[t.Lead[lead] * 256 + trail] = c;
    }
  }
}

// The reverse of the decoding tables; where several byte sequences give one
// character, the lowest sequence is written.
void FillCodes(TCodePageTables& t) {
  t.Code.assign(0x10000, TCodePageTables::kNoCode);
  auto setCode = [&t](char16_t c, unsigned code) {
    if (c != TCodePageTables::kNoChar && t.Code[c] == TCodePageTables::kNoCode)
      t.Code[c] = static_cast<std::uint16_t>(code);
  };
  for (unsigned b = 0; b < 256; ++b) setCode(t.Single[b], b);
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (t.Lead[lead] < 0) continue;
    for (unsigned trail = 0; trail < 256; ++trail) setCode(t.Trail[t.Lead[lead] * 256 + trail], lead << 8 | trail);
  }
  if (!t.Composes) return;
  for (const TComposition& c : Compositions()) {
    const unsigned base = t.Code[c.Base], mark = t.Code[c.Mark];
    if (base < 0x100 && mark < 0x100) setCode(c.Composed, base << 8 | mark);
  }
}

std::unique_ptr<TCodePageTables> BuildTables(const TPageEntry& page) {
  const iconv_t cd = iconv_open("UTF-16LE", page.IconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  auto t = std::make_unique<TCodePageTables>();
  t->MultiByte = page.MultiByte;
  t->Composes = page.CodePage == 1258;
  FillSingleBytes(cd, *t);
  FillTrailBytes(cd, *t);
  iconv_close(cd);
  FillCodes(*t);
  return t;
}

struct TPageSlot {
  std::once_flag Once;
  std::unique_ptr<TCodePageTables> Tables;
};

}  // namespace

const TCodePageTables* FindCodePageTables(int codePage) {
  static TPageSlot slots[kPageCount];
  // Converters ask for one or two pages, text after text.
  thread_local int lastPage = 0;
  thread_local const TCodePageTables* lastTables = nullptr;
  if (codePage == lastPage && lastTables) return lastTables;
  for (int i = 0; i < kPageCount; ++i) {
    if (kPages[i].CodePage != codePage) continue;
    std::call_once(slots[i].Once, [i] { slots[i].Tables = BuildTables(kPages[i]); });
    lastPage = codePage;
    lastTables = slots[i].Tables.get();
    return lastTables;
  }
  return nullptr;
}

}  // namespace qk
