#include "runtime/runtimeclasses.h"

#include "platform/core/classregistry.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkactns.h"
#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"

namespace qk {

void RegisterRuntimeClasses() {
  // Naming the classes as template arguments here ties them into any program that links this
  // function.
  RegisterClassList(TClassList<TqkLang, TqkLangLinked, TqkLangDispatcher, TqkLangChangeLanguage>{});
}

}  // namespace qk
