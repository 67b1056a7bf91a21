/*
 * Moves regional settings between a TFormatSettings and the text lines a container stores. One
 * table ties an item's name to a member of the settings, and the type of that member decides how
 * its text is made and read back. The values in FMyLocales fill FSystem when the option is turned
 * on with an empty list, or complete a list of 11 items; ApplyLocaleItem takes a single text the
 * other way.
 */
#include "runtime/locales.h"

#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace qk {

namespace {

template <std::size_t N>
using TNames = std::array<String, N>;

// Which format setting an item stands for; its type says how its value reads.
using TSetting = std::variant<String TFormatSettings::*, Char TFormatSettings::*,
                              TNames<12> TFormatSettings::*, TNames<7> TFormatSettings::*>;

struct TLocaleItem {
  StringView Key;
  TSetting Setting;
};

// The order is part of the stored form: TLocaleValues is indexed by it, and the first 11 entries
// must stay the ones older lists hold, because UpgradeLocales appends from index 11, "Short Month
// Names".
const std::array<TLocaleItem, LocaleItemCount> kItems{{
    {u"Currency String", &TFormatSettings::CurrencyString},
    {u"Thousand Separator", &TFormatSettings::ThousandSeparator},
    {u"Decimal Separator", &TFormatSettings::DecimalSeparator},
    {u"Date Separator", &TFormatSettings::DateSeparator},
    {u"Short Date Format", &TFormatSettings::ShortDateFormat},
    {u"Long Date Format", &TFormatSettings::LongDateFormat},
    {u"Time Separator", &TFormatSettings::TimeSeparator},
    {u"Time AM String", &TFormatSettings::TimeAMString},
    {u"Time PM String", &TFormatSettings::TimePMString},
    {u"Short Time Format", &TFormatSettings::ShortTimeFormat},
    {u"Long Time Format", &TFormatSettings::LongTimeFormat},
    {u"Short Month Names", &TFormatSettings::ShortMonthNames},
    {u"Long Month Names", &TFormatSettings::LongMonthNames},
    {u"Short Day Names", &TFormatSettings::ShortDayNames},
    {u"Long Day Names", &TFormatSettings::LongDayNames},
}};

// The joined form has no quotes, so a name with a blank or a comma does not
// read back as one name; the stored catalogue has always been written so.
template <std::size_t N>
String JoinNames(const TNames<N>& names) {
  String joined;
  for (const String& name : names) {
    if (!joined.empty()) joined += u',';
    joined += name;
  }
  return joined;
}

template <std::size_t N>
void ReplaceNames(TNames<N>& names, StringView commaText) {
  TStringList items;
  items.SetCommaText(commaText);
  // Bounded by both sides: of 14 items given for the 12 months, the last 2 are ignored.
  const int count = std::min(items.Count(), static_cast<int>(N));
  for (int i = 0; i < count; ++i) names[i] = items.Strings(i);
}

String SettingText(const TFormatSettings& settings, const TSetting& setting) {
  return std::visit(
      [&](auto member) -> String {
        const auto& value = settings.*member;
        // The tests are if constexpr because a branch need not compile for the other member types.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, String>) return value;
        else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Char>) return String(1, value);
        else return JoinNames(value);
      },
      setting);
}

void SetSetting(TFormatSettings& settings, const TSetting& setting, StringView value) {
  std::visit(
      [&](auto member) {
        auto& target = settings.*member;
        // front() needs a value that is not empty, which ApplyLocaleItem checks before it calls.
        if constexpr (std::is_same_v<std::decay_t<decltype(target)>, String>) target = String(value);
        else if constexpr (std::is_same_v<std::decay_t<decltype(target)>, Char>) target = value.front();
        else ReplaceNames(target, value);
      },
      setting);
}

}  // namespace

// at() throws std::out_of_range for an index outside 0 to 14.
StringView LocaleItemKey(int index) { return kItems.at(index).Key; }

TLocaleValues CaptureLocaleValues(const TFormatSettings& settings) {
  TLocaleValues values;
  for (int i = 0; i < LocaleItemCount; ++i) values[i] = SettingText(settings, kItems[i].Setting);
  return values;
}

void AppendLocaleEntries(TStrings& locales, int firstItem, const TLocaleValues& values, Char delim) {
  for (int i = firstItem; i < LocaleItemCount; ++i) {
    String line(kItems[i].Key);
    line += delim;
    line += values[i];
    line += delim;
    // An item with an empty value still gets its line, so filling from item 0 adds exactly 15
    // lines; UpgradeLocales goes by that count.
    locales.Add(line);
  }
}

bool ApplyLocaleItem(TFormatSettings& settings, StringView key, StringView value) {
  if (value.empty()) return false;
  for (const TLocaleItem& item : kItems)
    if (item.Key == key) {
      SetSetting(settings, item.Setting, value);
      return true;
    }
  return false;
}

void TqkCustomLang::SetChangeLocales(bool value) {
  if (value == FSysChange) return;
  FSysChange = value;
  // Only an empty list is filled, so entries already translated survive switching the option off
  // and on.
  if (value && FSystem->Count() == 0) AppendLocaleEntries(*FSystem, 0, FMyLocales, LangDelimChar());
}

void TqkCustomLang::UpgradeLocales() {
  // The append brings the count to 15, so a second call does nothing.
  if (FSystem->Count() == LegacyLocaleItemCount)
    AppendLocaleEntries(*FSystem, LegacyLocaleItemCount, FMyLocales, LangDelimChar());
}

}  // namespace qk
