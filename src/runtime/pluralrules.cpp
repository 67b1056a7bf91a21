/*
 * Tells which plural form an integer takes, and builds and takes apart the bracketed IDs of the
 * forms. A TPluralRules loads ICU's rules for its tag once and derives from their text a reduction
 * that maps large numbers to small ones. Select then takes the absolute value, reduces it and
 * looks in a table of remembered answers, asking ICU for what the table does not hold yet or is
 * too small for. Without usable ICU rules every number is pcOther.
 */
#include "runtime/pluralrules.h"

#include "platform/core/utf.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <algorithm>
#include <numeric>

namespace qk {

namespace {

// The order must be that of TPluralCategory: a category is the index here, and a found index is
// cast back to a category.
constexpr std::array<StringView, PluralCategoryCount> Keywords = {u"zero", u"one", u"two", u"few", u"many",
                                                                  u"other"};

TPluralCategory CategoryOfKeyword(const icu::UnicodeString& keyword) {
  const auto category =
      PluralCategoryOfKeyword(StringView(keyword.getBuffer(), static_cast<size_t>(keyword.length())));
  // A keyword outside the six counts as pcOther, so the result can always index a table of
  // PluralCategoryCount entries.
  return category.value_or(pcOther);
}

}  // namespace

StringView PluralKeyword(TPluralCategory category) { return Keywords[category]; }

std::optional<TPluralCategory> PluralCategoryOfKeyword(StringView keyword) {
  for (int i = 0; i < PluralCategoryCount; ++i)
    if (Keywords[static_cast<size_t>(i)] == keyword) return static_cast<TPluralCategory>(i);
  return std::nullopt;
}

void SetPluralFormID(String& key, StringView id, TPluralCategory category) {
  const StringView keyword = PluralKeyword(category);
  key.assign(id);
  key += u'[';
  key.append(keyword);
  key += u']';
}

String PluralFormID(StringView id, TPluralCategory category) {
  String key;
  SetPluralFormID(key, id, category);
  return key;
}

std::optional<TPluralFormKey> ParsePluralFormID(StringView key) {
  if (key.empty() || key.back() != u']') return std::nullopt;
  const size_t open = key.rfind(u'[');
  if (open == StringView::npos || open == 0) return std::nullopt;
  // For "IDS_7[few]" the size is 10 and open is 5, so 10 - 5 - 2 = 3 characters from position 6
  // give "few". As the last bracket is taken, "a[1][one]" yields the ID "a[1]".
  const auto category = PluralCategoryOfKeyword(key.substr(open + 1, key.size() - open - 2));
  if (!category) return std::nullopt;
  return TPluralFormKey{key.substr(0, open), *category};
}

class TPluralRules::TRules {
public:
  explicit TRules(StringView tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(StringToUtf8(tag), status);
    if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
    // ICU functions do nothing when handed a failed status, so a bad tag's failure must be cleared
    // before the root locale's rules are asked for.
    status = U_ZERO_ERROR;
    FRules.reset(icu::PluralRules::forLocale(locale, status));
    // A null FRules is a valid state that the methods below test for.
    if (U_FAILURE(status)) FRules.reset();
  }

  TPluralCategory Select(std::uint64_t n) const {
    return FRules ? CategoryOfKeyword(FRules->select(static_cast<double>(n))) : pcOther;
  }

  String Text() const {
    if (!FRules) return String();
    const icu::UnicodeString rules = FRules->getRules();
    return String(rules.getBuffer(), static_cast<size_t>(rules.length()));
  }

  std::vector<TPluralCategory> Categories() const {
    std::array<bool, PluralCategoryCount> used{};
    // Set before ICU is asked, so pcOther is reported even without rules. The table also drops
    // duplicates and puts the keywords in the enum's order.
    used[pcOther] = true;
    if (FRules) {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::StringEnumeration> keywords(FRules->getKeywords(status));
      if (U_SUCCESS(status) && keywords)
        while (const icu::UnicodeString* keyword = keywords->snext(status)) {
          if (U_FAILURE(status)) break;
          used[CategoryOfKeyword(*keyword)] = true;
        }
    }
    std::vector<TPluralCategory> categories;
    for (int i = 0; i < PluralCategoryCount; ++i)
      if (used[static_cast<size_t>(i)]) categories.push_back(static_cast<TPluralCategory>(i));
    return categories;
  }

  std::vector<std::uint64_t> IntegerSamples(TPluralCategory category) const {
    if (!FRules) return {};
    const StringView keyword = PluralKeyword(category);
    const icu::UnicodeString name(keyword.data(), static_cast<int32_t>(keyword.size()));
    // ICU gives integers where CLDR names any, else fractions; a range counts as a few of its numbers.
    std::array<double, 64> samples{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = FRules->getSamples(name, samples.data(), static_cast<int32_t>(samples.size()), status);
    std::vector<std::uint64_t> integers;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
      const double sample = samples[static_cast<size_t>(i)];
      // The range is tested before the cast, because converting a double that does not fit the
      // integer type is undefined. The comparison then drops fractions: 1.5 becomes 1 and differs.
      if (sample >= 0 && sample < 9e15 && sample == static_cast<double>(static_cast<std::uint64_t>(sample)))
        integers.push_back(static_cast<std::uint64_t>(sample));
    }
    return integers;
  }

private:
  std::unique_ptr<icu::PluralRules> FRules;
};

TPluralRules::TReduction TPluralRules::ReductionOf(StringView rules) {
  // Far below 2^64, so that Base plus a remainder stays exact.
  constexpr std::uint64_t kLargest = 1'000'000'000'000;
  const auto isDigit = [](Char c) { return c >= u'0' && c <= u'9'; };
  const auto isLetter = [](Char c) { return c >= u'a' && c <= u'z'; };
  std::uint64_t modulus = 1;
  std::uint64_t largestValue = 0;
  StringView word;  // the word just before a number: "mod" or "%" makes it a modulus
  for (size_t i = 0; i < rules.size();) {
    const Char c = rules[i];
    if (isDigit(c)) {
      std::uint64_t value = 0;
      for (; i < rules.size() && isDigit(rules[i]); ++i) {
        value = value * 10 + (rules[i] - u'0');
        // Tested after each digit, so value cannot overflow however long the number is.
        if (value > kLargest) return TReduction();
      }
      // A decimal ("0.5") is no integer's value: the conditions read fractions.
      if (i + 1 < rules.size() && rules[i] == u'.' && rules[i + 1] != u'.') return TReduction();
      if (word == u"mod" || word == u"%") {
        // A zero would make the common multiple 0, and the last line divides by it.
        if (value == 0) return TReduction();
        modulus = std::lcm(modulus, value);
        if (modulus > kLargest) return TReduction();
      } else {
        // Values compared with a remainder are counted too; that can only raise Base, which keeps
        // the reduction valid.
        largestValue = std::max(largestValue, value);
      }
      // Cleared so that in "i mod 10 in 2..4" only 10 is a modulus, while 2 and 4 are values.
      word = StringView();
    } else if (isLetter(c)) {
      const size_t start = i;
      while (i < rules.size() && isLetter(rules[i])) ++i;
      word = rules.substr(start, i - start);
    } else if (c == u'%') {
      word = rules.substr(i++, 1);
    } else if (c == u' ' || c == u':' || c == u';' || c == u',' || c == u'.' || c == u'=' || c == u'!') {
      ++i;
    } else {
      return TReduction();  // samples ("@integer") or a syntax this reading does not know
    }
  }
  // Moduli 10 and 100 with a largest value of 14 give Base (14 / 100 + 1) * 100 = 100 and Modulus
  // 100. With no modulus and a largest value of 1, Base is 2 and Modulus 1, so every number from 2
  // on is treated as 2.
  return TReduction{(largestValue / modulus + 1) * modulus, modulus};
}

TPluralRules::TPluralRules(StringView tag) : FRules(std::make_unique<TRules>(tag)) {
  FReduction = ReductionOf(FRules->Text());
  // Zero would read as pcZero, so unanswered entries need a mark that is no category.
  FRemembered.fill(kNotAsked);
}

// Defined here because the unique_ptr can delete a TRules only where that class is complete.
TPluralRules::~TPluralRules() = default;

TPluralCategory TPluralRules::Select(std::int64_t n) const {
  // The absolute value, also of the most negative number.
  std::uint64_t value = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  // With Base and Modulus both 100, 1234 becomes 100 + 34 = 134, while 99 stays as it is. Reducing
  // before the table test lets large numbers share the remembered answers.
  if (FReduction.Base != 0 && value >= FReduction.Base)
    value = FReduction.Base + value % FReduction.Modulus;
  if (value >= kRememberedCount) return FRules->Select(value);
  std::uint8_t& remembered = FRemembered[static_cast<size_t>(value)];
  if (remembered == kNotAsked) remembered = FRules->Select(value);
  return static_cast<TPluralCategory>(remembered);
}

std::vector<TPluralCategory> TPluralRules::Categories() const { return FRules->Categories(); }

std::vector<std::uint64_t> TPluralRules::IntegerSamples(TPluralCategory category) const {
  return FRules->IntegerSamples(category);
}

}  // namespace qk
