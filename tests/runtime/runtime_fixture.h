// Helpers of the run-time tests: entry lines written with "|" for the
// delimiter, named components, and a container that counts its language
// switches.
#pragma once

#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <initializer_list>

namespace qk::test {

inline constexpr Char D = u'\x01';

// "Label1|a|b|" with "|" standing for the delimiter U+0001.
inline String L(std::u16string_view text) {
  String line(text);
  std::replace(line.begin(), line.end(), u'|', D);
  return line;
}

inline void SetLines(TStrings& list, std::initializer_list<std::u16string_view> lines) {
  list.Clear();
  for (auto line : lines) list.Add(L(line));
}

// The lines with the delimiter shown as "|" again, for readable failures.
inline std::vector<String> Shown(const TStrings& list) {
  std::vector<String> lines;
  for (int i = 0; i < list.Count(); ++i) {
    String line = list.Strings(i);
    std::replace(line.begin(), line.end(), D, u'|');
    lines.push_back(line);
  }
  return lines;
}

// A new component of owner with that name.
template <class T>
T* Make(TComponent* owner, const char16_t* name) {
  auto* component = new T(owner);
  component->SetName(name);
  return component;
}

// Counts the switches the setters ask for, and which kind they re-apply.
class TCountingLang : public TqkLang {
public:
  using TqkLang::TqkLang;
  void ChangeLanguage() override {
    ++Switches;
    LastKind = FPropForChange;
  }
  int Switches = 0;
  int LastKind = -2;
};

}  // namespace qk::test
