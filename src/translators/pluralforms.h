// Plural messages of PO files: the formula of a Plural-Forms header, read and
// evaluated as gettext's ngettext evaluates it; gettext's own formula for a
// language; and which of CLDR's categories each msgstr[k] of a plural message
// stands for in a language. The categories are ICU's, those the look-ups
// take (runtime/pluralrules.h), and the order of gettext's forms against
// them is found by evaluating the formula at numbers of each category, never
// written down.
#pragma once

#include "platform/core/string.h"
#include "runtime/pluralrules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

// A Plural-Forms formula ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 :
// ...);"): C's operators on unsigned integers as gettext reads them
// (?:, ||, &&, == != < > <= >=, + - * / %, !, parentheses, n, numbers).
class TPluralFormula {
public:
  // EPoError saying what is wrong with the header's value.
  explicit TPluralFormula(std::string_view header);

  const std::string& Text() const { return FText; }
  int Count() const { return FCount; }  // nplurals
  // The value of plural for n (it may be Count() or more); none where the
  // formula divides by zero.
  std::optional<std::uint64_t> Evaluate(std::uint64_t n) const;

private:
  enum TOp : std::uint8_t { opNumber, opN, opNot, opMul, opDiv, opMod, opAdd, opSub, opLess, opGreater,
                            opLessEqual, opGreaterEqual, opEqual, opNotEqual, opAnd, opOr, opChoose };
  struct TNode {
    TOp Op;
    std::uint64_t Value;
    int Operands[3];
  };
  class TParser;

  bool Eval(int node, std::uint64_t n, std::uint64_t& value) const;

  std::string FText;
  int FCount = 0;
  std::vector<TNode> FNodes;  // the last one is the whole expression
};

// gettext's formula for a BCP 47 tag ("pt-BR": Brazilian Portuguese's own,
// "de-AT": German's); the root locale's (one form) for a tag gettext's table
// and CLDR both lack.
std::string GettextPluralForms(StringView tag);

// A language's forms in PO files: form k of a plural message holds the text
// of the category most numbers that the formula sends to k are of, by the
// language's rules. A category that no form is of, its numbers going to
// forms of others (French "many", 1000000, goes with "other"; Irish "few"
// and "many" where gettext has three forms), is not carried by PO files.
class TPoPluralForms {
public:
  // EPoError when the formula picks a form outside nplurals, or divides by
  // zero, for a number it is tried at.
  TPoPluralForms(const TPluralFormula& formula, const TPluralRules& rules);

  int Count() const { return static_cast<int>(FCategories.size()); }
  // The category whose text form k holds; none for a form no number tried takes.
  std::optional<TPluralCategory> CategoryOf(int form) const { return FCategories[static_cast<std::size_t>(form)]; }
  // The form the category's text is read from (of the forms holding it, the
  // one most of its numbers take); none where the PO file does not carry it.
  std::optional<int> FormOf(TPluralCategory category) const { return FForms[category]; }

private:
  std::vector<std::optional<TPluralCategory>> FCategories;
  std::array<std::optional<int>, PluralCategoryCount> FForms;
};

}  // namespace qk
