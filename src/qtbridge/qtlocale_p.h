// Qt's side of a language switch: the default locale that number and date
// formats follow.
#pragma once

#include <QLocale>

namespace qk::qtbridge {

// Makes locale Qt's default and gives it to every window that has no locale
// of its own, and so to its widgets.
void ApplyQtLocale(const QLocale& locale);

}  // namespace qk::qtbridge
