/*
 * Creates the C.UTF-8 locale on the first successful call and returns that same handle from then
 * on.
 */
#include "platform/core/cutf8locale_p.h"

#include <stdexcept>

namespace qk {

locale_t CUtf8Locale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    if (!l) throw std::runtime_error("the C library has no C.UTF-8 locale");
    return l;
  }();
  return locale;
}

}  // namespace qk
