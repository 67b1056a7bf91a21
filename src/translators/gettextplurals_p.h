// gettext's own Plural-Forms formula of each locale that has one of its own,
// as msginit writes it into a new translation: the table the build makes
// (gen/pluralformstable.cpp), so that no formula is typed by hand.
#pragma once

#include <span>

namespace qk {

struct TGettextPluralForms {
  const char* Locale;   // ICU's name ("pt_BR", "root"); a locale with its language's formula has no row
  const char* Formula;  // the header's value: "nplurals=2; plural=(n > 1);"
};

// Sorted by locale name (bytewise).
std::span<const TGettextPluralForms> GettextPluralTable();

}  // namespace qk
