/*
 * Holds size limits and applies them to a width or height. The setters share Store, which like
 * Assign fires OnChange only when a value differs, so that the control owning the limits can
 * adjust its size.
 */
#include "platform/forms/constraints.h"

#include "platform/core/published.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TSizeConstraints,
                   Prop(u"MaxHeight", &TSizeConstraints::MaxHeight,
                        &TSizeConstraints::SetMaxHeight)
                       .Default(0),
                   Prop(u"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
                       .Default(0),
                   Prop(u"MinHeight", &TSizeConstraints::MinHeight,
                        &TSizeConstraints::SetMinHeight)
                       .Default(0),
                   Prop(u"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
                       .Default(0))

int TSizeConstraints::Constrain(int size, int min, int max) {
  // A limit of 0 is skipped. With min 80 and max 60, a size of 200 becomes 60 and then 80.
  if (max > 0) size = std::min(size, max);
  if (min > 0) size = std::max(size, min);
  return size;
}

void TSizeConstraints::Store(int& field, int value) {
  // A negative limit turns into 0, so -5 over a stored 0 is no change and fires nothing.
  value = std::max(value, 0);
  if (field == value) return;
  field = value;
  OnChange(this);
}

void TSizeConstraints::SetMinWidth(int value) { Store(FMinWidth, value); }
void TSizeConstraints::SetMinHeight(int value) { Store(FMinHeight, value); }
void TSizeConstraints::SetMaxWidth(int value) { Store(FMaxWidth, value); }
void TSizeConstraints::SetMaxHeight(int value) { Store(FMaxHeight, value); }

void TSizeConstraints::Assign(const TPersistent* source) {
  auto from = As<TSizeConstraints>(source);
  if (!from) {
    TPersistent::Assign(source);
    return;
  }
  if (FMinWidth == from->FMinWidth && FMinHeight == from->FMinHeight &&
      FMaxWidth == from->FMaxWidth && FMaxHeight == from->FMaxHeight)
    return;
  // The four fields are copied before the one OnChange, so its handler does not see a mix of old
  // and new limits.
  FMinWidth = from->FMinWidth;
  FMinHeight = from->FMinHeight;
  FMaxWidth = from->FMaxWidth;
  FMaxHeight = from->FMaxHeight;
  OnChange(this);
}

}  // namespace qk
