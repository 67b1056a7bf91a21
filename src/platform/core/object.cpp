#include "platform/core/object.h"

#include "platform/core/exceptions.h"

namespace qk {

bool TClassInfo::InheritsFrom(const TClassInfo* ancestor) const {
  for (auto c = this; c; c = c->FParent)
    if (c == ancestor) return true;
  return false;
}

TClass TObject::StaticClass() {
  static const TClassInfo info(u"TObject", nullptr);
  return &info;
}

QK_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(const TPersistent* source) {
  if (!source) throw EConvertError(u"Cannot assign a nil to a " + ClassName());
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + dest->ClassName());
}

}  // namespace qk
