// The steps that the look-ups by string ID and by plural form share, so that
// a plural message falls back exactly as a plain one does.
#pragma once

#include "runtime/qkcomp.h"

#include <optional>

namespace qk {

// Sets a container's active-language field for one lookup and puts it back
// however the lookup ends; nothing is re-translated.
class TActiveLanguageScope {
public:
  TActiveLanguageScope(int& field, int language) : FField(field), FSaved(field) { FField = language; }
  ~TActiveLanguageScope() { FField = FSaved; }
  TActiveLanguageScope(const TActiveLanguageScope&) = delete;
  TActiveLanguageScope& operator=(const TActiveLanguageScope&) = delete;

private:
  int& FField;
  int FSaved;
};

// nullptr for an empty text, else the text in the one buffer of the process
// that every C-string look-up hands out, valid until the next of them.
const Char* InCTextBuffer(String text);

// The first line of strings whose key is key (A to Z in either case).
std::optional<String> FindEntryLine(const TStrings& strings, StringView key, Char d);

template <class TFirstLanguageText>
String TqkCustomLang::WithFallBacks(String text, bool getDefault, const TFirstLanguageText& firstLanguageText) const {
  // The test form of an empty text is empty: no need to ask first.
  if (text.empty() && FActLang > 1 && TestModeActive()) text = ApplyTestMode(firstLanguageText());
  if (text.empty() && getDefault) text = firstLanguageText();
  return text;
}

template <class TLookup>
inline String TqkCustomLang::OrDefault(const TLookup& lookup) {
  if (!FUseDefaultLanguage) return DecodedForHost(lookup(true));
  const bool getDefault = FTranslateType == ttGetDefault;
  String text = DecodedForHost(lookup(getDefault));
  if (!text.empty()) return text;
  TActiveLanguageScope scope(FActLang, FDefaultLanguage);
  text = DecodedForHost(lookup(getDefault));
  if (text.empty()) text = DecodedForHost(lookup(true));
  return text;
}

}  // namespace qk
