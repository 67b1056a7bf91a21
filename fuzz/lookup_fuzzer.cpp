// Fills a container's Strings with random entry lines, as a language file
// may bring them, and looks every ID up. The sorted collection must answer
// exactly as a scan of the lines does for every ID that occurs once, in
// every language; a text changed between two look-ups must be what the
// second one finds; and C escapes of any text must decode to at most its
// own length.
#include "platform/core/sysutils.h"
#include "runtime/cescapes.h"
#include "runtime/qkcomp.h"
#include "runtime/stringscollection.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int languages = 1 + (data[0] & 3);
  ++data;
  --size;

  // One byte per code unit; "|" stands for the delimiter, so that lines
  // with fields are easy to reach.
  String text(data, data + size);
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(languages);
  for (Char& c : text)
    if (c == u'|') c = lang.LangDelimChar();
  lang.Strings()->SetText(text);
  lang.OtherStrings()->Assign(lang.Strings());
  lang.UpdateStrCollections();

  TqkStringsCollection& collection = *lang.StringsColl();
  for (int i = 1; i < collection.Count(); ++i)
    Check(CompareText(collection.Items(i - 1)->ID(), collection.Items(i)->ID()) <= 0);

  std::map<String, int> occurrences;  // by upper-cased ID
  for (int i = 0; i < collection.Count(); ++i) ++occurrences[UpperCase(collection.Items(i)->ID())];
  for (const auto& [id, count] : occurrences) {
    if (count != 1) continue;  // duplicates: the unstable sort may put either first
    for (int language = 1; language <= languages; ++language) {
      lang.SetActiveLanguage(language);
      for (bool getDefault : {false, true})
        Check(lang.GetTextFrom(lang.Strings(), id, getDefault) ==
              lang.GetTextFrom(lang.OtherStrings(), id, getDefault));
    }
  }
  // Each change drops the look-up index, so a few items are enough.
  for (int i = 0; i < std::min(collection.Count(), 8); ++i) {
    const String id = collection.Items(i)->ID();
    const int position = collection.FindID(id);
    Check(position >= 0);
    TStringList& values = *collection.Items(position)->Values();
    const String changed = u"changed " + IntToStr(i);
    values.SetStrings(values.Count() - 1, changed);
    Check(collection.FindTexts(id).Text(values.Count()) == changed);
  }
  Check(DecodeCEscapes(text).size() <= text.size());
  return 0;
}
