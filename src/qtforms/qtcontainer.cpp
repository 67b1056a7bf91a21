/*
 * Adds Charset to a container's excluded properties unless it is there, so repeated calls leave
 * one entry.
 */
#include "qtforms/qtcontainer.h"

#include "runtime/qkcomp.h"

namespace qk::qtforms {

void PrepareQtFormContainer(TqkCustomLang& lang) {
  if (lang.ExcludedProperties()->IndexOf(u"Charset") < 0) lang.ExcludedProperties()->Add(u"Charset");
}

}  // namespace qk::qtforms
