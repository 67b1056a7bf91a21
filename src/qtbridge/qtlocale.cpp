#include "qtbridge/qtlocale_p.h"

#include <QApplication>
#include <QWidget>

namespace qk::qtbridge {

void ApplyQtLocale(const QLocale& locale) {
  if (QLocale() != locale) QLocale::setDefault(locale);
  // A window takes the default again, and hands it down to its widgets.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (!window->testAttribute(Qt::WA_SetLocale) && window->locale() != locale) window->unsetLocale();
}

}  // namespace qk::qtbridge
