// Plural forms: which of a message's forms a number takes in a language
// ("1 файл", "2 файла", "5 файлов"), by the language's own rules as CLDR
// gives them through ICU, and the string IDs under which the forms stand in
// a container's Strings list next to the plain messages.
#pragma once

#include "platform/core/string.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qk {

// CLDR's plural categories, in CLDR's order. Every language has pcOther; a
// language with one form (Japanese) has nothing else.
enum TPluralCategory : std::uint8_t { pcZero, pcOne, pcTwo, pcFew, pcMany, pcOther };
inline constexpr int PluralCategoryCount = pcOther + 1;  // for tables indexed by category

// CLDR's keyword of a category: "zero", "one", "two", "few", "many", "other".
StringView PluralKeyword(TPluralCategory category);
// The category of a keyword (lower case, as CLDR writes them); none for anything else.
std::optional<TPluralCategory> PluralCategoryOfKeyword(StringView keyword);

// The string ID of id's form of category: the ID, then the keyword in
// square brackets ("IDS_7[few]"). Brackets never stand in an ID that the
// recovery finds or GetTextbyInt makes, an INI key keeps them, and the
// keyword's letters are lower case, so the form's ID is the same entry
// however an ID's letters are compared. key is overwritten, its storage reused.
void SetPluralFormID(String& key, StringView id, TPluralCategory category);
String PluralFormID(StringView id, TPluralCategory category);  // the same in a new string

// A form's ID taken apart by ParsePluralFormID.
struct TPluralFormKey {
  StringView ID;  // a view into the key
  TPluralCategory Category;  // of the bracketed keyword
};
// The ID and category of a form's ID ("IDS_7[few]"); none for a key that is
// no form's: no bracketed keyword at its end, or nothing before it.
std::optional<TPluralFormKey> ParsePluralFormID(StringView key);

// The plural rules of one locale, ICU's. A number's category is asked of
// ICU once and remembered for the small numbers, and a large number stands
// for a small one of the same category (below).
class TPluralRules {
public:
  // tag: a BCP 47 tag ("ru", "pt-BR"); an empty or unknown one gives the
  // root locale's rules, under which every number is pcOther.
  explicit TPluralRules(StringView tag);
  ~TPluralRules();
  TPluralRules(const TPluralRules&) = delete;
  TPluralRules& operator=(const TPluralRules&) = delete;

  // The category of the integer n (of its absolute value, as CLDR's rules read it).
  TPluralCategory Select(std::int64_t n) const;
  // The categories the locale uses, in CLDR's order; pcOther always.
  std::vector<TPluralCategory> Categories() const;
  // Integers CLDR names as examples of the category (ranges spread out,
  // 1000000 for French "many"); none for a category only fractions take.
  std::vector<std::uint64_t> IntegerSamples(TPluralCategory category) const;

  // CLDR's conditions on an integer read its value and its remainders by
  // some moduli (the other operands are 0 for every integer). From the
  // first multiple of the moduli's least common multiple above every value
  // a condition names (Base), two numbers with the same remainder by that
  // multiple (Modulus) meet the same conditions: a larger number takes the
  // category of Base plus its remainder. Base 0: the rules' text held
  // something else, and every number is asked of ICU as it is.
  struct TReduction {
    std::uint64_t Base = 0;     // 0: no reduction
    std::uint64_t Modulus = 1;  // the moduli's least common multiple
  };
  // The reduction of rules in ICU's syntax ("one: i mod 10 in 1..1 and i mod 100 not in 11..11; other: ").
  static TReduction ReductionOf(StringView rules);

private:
  class TRules;

  static constexpr std::size_t kRememberedCount = 1024;
  static constexpr std::uint8_t kNotAsked = 0xFF;

  std::unique_ptr<TRules> FRules;
  TReduction FReduction;
  mutable std::array<std::uint8_t, kRememberedCount> FRemembered;
};

}  // namespace qk
