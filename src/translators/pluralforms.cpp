/*
 * Parses the plural= expression of a Plural-Forms header into a vector of nodes, evaluates it for
 * a number, looks up gettext's formula for a locale, and finds by counting which CLDR category
 * each form stands for. The parser adds operands before the node that uses them, so the root is
 * the last node and evaluation starts there. Text that cannot be parsed throws EPoError in the
 * formula's constructor. Division by zero and a form beyond nplurals show only on evaluation, so
 * the matching of forms with categories throws for them.
 */
#include "translators/pluralforms.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "translators/gettextplurals_p.h"
#include "translators/pofile.h"

#include <algorithm>
#include <cstring>

namespace qk {

namespace {

// Far beyond any formula gettext carries; a bound on the evaluation's depth.
constexpr int kDeepest = 100;
constexpr int kMostForms = 100;

// The header as a message names it: a long one cut short.
String Named(std::string_view header) {
  constexpr std::size_t shown = 120;
  const bool cut = header.size() > shown;
  return u"the Plural-Forms header \"" + Utf8ToString(cut ? header.substr(0, shown) : header) + (cut ? u"...\"" : u"\"");
}

[[noreturn]] void Refuse(std::string_view header, const std::string& why) {
  throw EPoError(Named(header) + u" " + Utf8ToString(why));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A recursive descent over gettext's grammar, lowest precedence first; each
// node remembers its depth so that no input nests deeper than kDeepest.
class TPluralFormula::TParser {
public:
  TParser(std::string_view header, std::string_view text, std::vector<TNode>& nodes)
      : FHeader(header), FText(text), FNodes(nodes) {}

  // The expression ends at a ';' or at the end of the text; what follows the ';' is not looked at.
  void Parse() {
    Choice();
    Skip();
    if (FAt < FText.size() && FText[FAt] != ';') Fail("holds something after the expression");
  }

private:
  // strchr also finds the NUL that ends its set, so the last test is needed: without it a NUL in
  // the text would be skipped as a blank.
  void Skip() {
    while (FAt < FText.size() && std::strchr(" \t\r\n", FText[FAt]) && FText[FAt] != '\0') ++FAt;
  }
  bool Take(std::string_view token) {
    Skip();
    if (FText.substr(FAt, token.size()) != token) return false;
    FAt += token.size();
    return true;
  }
  [[noreturn]] void Fail(const char* what) const {
    Refuse(FHeader, std::string(what) + " (at character " + std::to_string(FAt + 1) + " of its plural=)");
  }

  // Operands are indexes of nodes already added, -1 for none. A leaf has depth 1, another node one
  // more than its deepest operand: in n%10==1 the % has depth 2 and the == depth 3. Eval recurses
  // once per level, so this bounds it too, even for a long chain such as n+n+n, which nests
  // without parentheses.
  int Add(TOp op, std::uint64_t value, int a = -1, int b = -1, int c = -1) {
    int depth = 0;
    for (int operand : {a, b, c})
      if (operand >= 0) depth = std::max(depth, FDepths[static_cast<std::size_t>(operand)]);
    if (depth + 1 > kDeepest) Fail("nests too deep");
    FNodes.push_back({op, value, {a, b, c}});
    FDepths.push_back(depth + 1);
    return static_cast<int>(FNodes.size()) - 1;
  }

  // Right-associative: a ? b : c ? d : e.
  int Choice() {
    const int condition = Or();
    if (!Take("?")) return condition;
    const int then = Choice();
    if (!Take(":")) Fail("lacks the ':' of a '?'");
    return Add(opChoose, 0, condition, then, Choice());
  }

  // Each level: its operators, left-associative, over the next level.
  template <class TNext>
  int Level(std::initializer_list<std::pair<std::string_view, TOp>> operators, TNext next) {
    // What is read so far becomes the left operand of the next operator: 5-2-1 gives 5-2 in the
    // first round and (5-2)-1 in the second, so 2 and not 4.
    int left = (this->*next)();
    for (;;) {
      // The longer operator first where one starts another ("<=", "<").
      const auto found =
          std::find_if(operators.begin(), operators.end(), [&](const auto& o) { return Take(o.first); });
      // The search itself has consumed the operator, and no other, since find_if stops at the
      // first Take that succeeds.
      if (found == operators.end()) return left;
      left = Add(found->second, 0, left, (this->*next)());
    }
  }
  int Or() { return Level({{"||", opOr}}, &TParser::And); }
  int And() { return Level({{"&&", opAnd}}, &TParser::Equality); }
  int Equality() { return Level({{"==", opEqual}, {"!=", opNotEqual}}, &TParser::Comparison); }
  int Comparison() {
    return Level({{"<=", opLessEqual}, {">=", opGreaterEqual}, {"<", opLess}, {">", opGreater}}, &TParser::Sum);
  }
  int Sum() { return Level({{"+", opAdd}, {"-", opSub}}, &TParser::Product); }
  int Product() { return Level({{"*", opMul}, {"/", opDiv}, {"%", opMod}}, &TParser::Unary); }

  // Binds tighter than the binary operators, as in C: !n%2 is (!n)%2. A "!=" met where an operand
  // is due falls through to Primary, which refuses it.
  int Unary() {
    Skip();
    // "!=" is no negation; Equality takes it.
    if (FText.substr(FAt, 1) == "!" && FText.substr(FAt, 2) != "!=") {
      ++FAt;
      // Add sees a node only after its operand is parsed, too late to stop the descent, so open
      // negations are counted on the way down.
      if (++FNesting > kDeepest) Fail("nests too deep");
      const int operand = Unary();
      --FNesting;
      return Add(opNot, 0, operand);
    }
    return Primary();
  }

  int Primary() {
    Skip();
    if (Take("(")) {
      if (++FNesting > kDeepest) Fail("nests too deep");
      const int inner = Choice();
      --FNesting;
      if (!Take(")")) Fail("lacks a ')'");
      return inner;
    }
    if (Take("n")) return Add(opN, 0);
    if (FAt < FText.size() && IsDigit(FText[FAt])) {
      std::uint64_t value = 0;
      for (; FAt < FText.size() && IsDigit(FText[FAt]); ++FAt) {
        const std::uint64_t digit = static_cast<std::uint64_t>(FText[FAt] - '0');
        // Tested before multiplying, which could wrap: after 1844674407370955161 a digit 5 gives
        // the largest 64-bit value and passes, a 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) Fail("holds a number too large");
        value = value * 10 + digit;
      }
      return Add(opNumber, value);
    }
    Fail("lacks an operand");
  }

  std::string_view FHeader;
  std::string_view FText;
  std::vector<TNode>& FNodes;
  std::vector<int> FDepths;
  std::size_t FAt = 0;
  int FNesting = 0;  // the parentheses and negations open: each is a call deeper
};

TPluralFormula::TPluralFormula(std::string_view header) : FText(header) {
  // As gettext finds them: the first "nplurals=" and the first "plural=".
  const std::size_t nplurals = header.find("nplurals=");
  if (nplurals == std::string_view::npos) Refuse(header, "has no nplurals=");
  std::size_t at = nplurals + 9;
  while (at < header.size() && (header[at] == ' ' || header[at] == '\t')) ++at;
  std::uint64_t count = 0;
  const std::size_t digits = at;
  // Stopping once count passes kMostForms keeps a long row of digits from overflowing: 1000 ends
  // the loop at its fourth digit and is refused below.
  for (; at < header.size() && IsDigit(header[at]) && count <= kMostForms; ++at)
    count = count * 10 + static_cast<std::uint64_t>(header[at] - '0');
  if (at == digits || count < 1 || count > kMostForms)
    Refuse(header, "has no nplurals from 1 to " + std::to_string(kMostForms));
  FCount = static_cast<int>(count);
  // "nplurals=" does not hold "plural=".
  const std::size_t plural = header.find("plural=");
  if (plural == std::string_view::npos) Refuse(header, "has no plural=");
  TParser(header, header.substr(plural + 7), FNodes).Parse();
}

// False means a division by zero on the path taken; value then holds no result.
bool TPluralFormula::Eval(int node, std::uint64_t n, std::uint64_t& value) const {
  const TNode& e = FNodes[static_cast<std::size_t>(node)];
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  switch (e.Op) {
    case opNumber: value = e.Value; return true;
    case opN: value = n; return true;
    case opNot:
      if (!Eval(e.Operands[0], n, a)) return false;
      value = !a;
      return true;
    case opChoose:
      if (!Eval(e.Operands[0], n, a)) return false;
      // Only the chosen branch is evaluated, so n ? 10/n : 0 has a value at 0.
      return Eval(e.Operands[a ? 1 : 2], n, value);
    case opAnd:
    case opOr:
      // Short-circuited as in C: the right side may divide by what the left one excludes.
      if (!Eval(e.Operands[0], n, a)) return false;
      // True when the left side settles it: a zero makes && 0, a nonzero makes || 1. Otherwise the
      // right side decides.
      if ((e.Op == opAnd) != (a != 0)) {
        value = a != 0;
        return true;
      }
      if (!Eval(e.Operands[1], n, b)) return false;
      value = b != 0;
      return true;
    default: break;
  }
  if (!Eval(e.Operands[0], n, a) || !Eval(e.Operands[1], n, b)) return false;
  switch (e.Op) {
    case opMul: value = a * b; break;
    case opDiv:
    case opMod:
      if (b == 0) return false;
      value = e.Op == opDiv ? a / b : a % b;
      break;
    case opAdd: value = a + b; break;
    // Unsigned, so it wraps below zero: n-1 at 0 is the largest 64-bit value, and n-1<5 is false
    // there.
    case opSub: value = a - b; break;
    case opLess: value = a < b; break;
    case opGreater: value = a > b; break;
    case opLessEqual: value = a <= b; break;
    case opGreaterEqual: value = a >= b; break;
    case opEqual: value = a == b; break;
    case opNotEqual: value = a != b; break;
    default: return false;
  }
  return true;
}

std::optional<std::uint64_t> TPluralFormula::Evaluate(std::uint64_t n) const {
  std::uint64_t value = 0;
  if (!Eval(static_cast<int>(FNodes.size()) - 1, n, value)) return std::nullopt;
  return value;
}

std::string GettextPluralForms(StringView tag) {
  const std::span<const TGettextPluralForms> table = GettextPluralTable();
  const auto find = [&](const std::string& locale) -> const char* {
    // Needs the table sorted by strcmp's order of the locales. The row found may be the next
    // greater locale, hence the comparison after the search.
    const auto found = std::lower_bound(table.begin(), table.end(), locale,
                                        [](const TGettextPluralForms& row, const std::string& key) {
                                          return std::strcmp(row.Locale, key.c_str()) < 0;
                                        });
    return found != table.end() && locale == found->Locale ? found->Formula : nullptr;
  };
  // ICU's names join the parts with '_'; the longest one the table has wins.
  std::string locale = StringToUtf8(tag);
  std::replace(locale.begin(), locale.end(), '-', '_');
  while (!locale.empty()) {
    if (const char* formula = find(locale)) return formula;
    // After zh_Hant_TW comes zh_Hant and then zh; with no '_' left the name is emptied, which ends
    // the loop.
    const std::size_t cut = locale.rfind('_');
    locale.resize(cut == std::string::npos ? 0 : cut);
  }
  // The table must have this row: find gives null for a missing one, from which no std::string can
  // be made.
  return find("root");
}

// Each number goes through both the formula and the language's rules, and the pairs are counted.
// For English with plural=(n != 1), form 0 gets only the number 1 and stands for "one", form 1
// gets the rest and stands for "other".
TPoPluralForms::TPoPluralForms(const TPluralFormula& formula, const TPluralRules& rules)
    : FCategories(static_cast<std::size_t>(formula.Count())) {
  // The small numbers, where the rules differ most, and CLDR's examples of
  // each category, where they differ beyond.
  std::vector<std::uint64_t> numbers;
  for (std::uint64_t n = 0; n <= 1000; ++n) numbers.push_back(n);
  for (int c = 0; c < PluralCategoryCount; ++c)
    for (std::uint64_t n : rules.IntegerSamples(static_cast<TPluralCategory>(c))) numbers.push_back(n);
  std::vector<std::array<int, PluralCategoryCount>> counts(FCategories.size());
  for (std::uint64_t n : numbers) {
    const std::optional<std::uint64_t> form = formula.Evaluate(n);
    if (!form)
      throw EPoError(Named(formula.Text()) + u" divides by zero for " + IntToStr(static_cast<std::int64_t>(n)));
    if (*form >= FCategories.size())
      throw EPoError(Named(formula.Text()) + u" picks form " +
                     Utf8ToString(std::to_string(*form)) + u" for " + IntToStr(static_cast<std::int64_t>(n)) +
                     u", but has " + IntToStr(formula.Count()) + u" forms");
    ++counts[*form][rules.Select(static_cast<std::int64_t>(n))];
  }
  // Ties go to the earlier form and the earlier category, in CLDR's order.
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const auto& row = counts[k];
    const auto most = std::max_element(row.begin(), row.end());
    // Without the test, a form that no number takes, its row all zeros, would be given the first
    // category.
    if (*most > 0) FCategories[k] = static_cast<TPluralCategory>(most - row.begin());
  }
  // A category's text comes back from the form of its own that most of its numbers take.
  for (std::size_t k = 0; k < counts.size(); ++k) {
    if (!FCategories[k]) continue;
    std::optional<int>& form = FForms[*FCategories[k]];
    // The strict comparison keeps the earlier form on a tie; where two forms hold 300 and 500
    // numbers of their category, the second replaces the first.
    if (!form || counts[k][*FCategories[k]] > counts[static_cast<std::size_t>(*form)][*FCategories[k]])
      form = static_cast<int>(k);
  }
}

}  // namespace qk
