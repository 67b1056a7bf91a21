#include "runtime/pluralrules.h"

#include "platform/core/utf.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

namespace qk {

namespace {

constexpr std::array<StringView, PluralCategoryCount> Keywords = {u"zero", u"one", u"two", u"few", u"many",
                                                                  u"other"};

TPluralCategory CategoryOfKeyword(const icu::UnicodeString& keyword) {
  const auto category =
      PluralCategoryOfKeyword(StringView(keyword.getBuffer(), static_cast<size_t>(keyword.length())));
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

class TPluralRules::TRules {
public:
  explicit TRules(StringView tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(StringToUtf8(tag), status);
    if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
    status = U_ZERO_ERROR;
    FRules.reset(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status)) FRules.reset();
  }

  // ICU reads the operands of a number as doubles, so beyond 2^53 a number
  // takes the category of the double nearest to it.
  TPluralCategory Select(std::int64_t n) const {
    return FRules ? CategoryOfKeyword(FRules->select(static_cast<double>(n))) : pcOther;
  }

  std::vector<TPluralCategory> Categories() const {
    std::array<bool, PluralCategoryCount> used{};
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

private:
  std::unique_ptr<icu::PluralRules> FRules;
};

TPluralRules::TPluralRules(StringView tag) : FRules(std::make_unique<TRules>(tag)) { FRemembered.fill(kNotAsked); }

TPluralRules::~TPluralRules() = default;

TPluralCategory TPluralRules::Select(std::int64_t n) const {
  if (n < 0 || n >= static_cast<std::int64_t>(kRememberedCount)) return FRules->Select(n);
  std::uint8_t& remembered = FRemembered[static_cast<size_t>(n)];
  if (remembered == kNotAsked) remembered = FRules->Select(n);
  return static_cast<TPluralCategory>(remembered);
}

std::vector<TPluralCategory> TPluralRules::Categories() const { return FRules->Categories(); }

}  // namespace qk
