// Published declarations that several control classes share, for the
// QK_IMPLEMENT_CLASS lists of this layer's .cpp files.
#pragma once

#include "platform/core/published.h"
#include "platform/forms/controls.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk::controlprops {

inline auto Caption() {
  return published::Prop(u"Caption", &TControl::Caption, &TControl::SetCaption)
      .Stored(&TControl::IsCaptionStored);
}

inline auto Text() {
  return published::Prop(u"Text", &TControl::Text, &TControl::SetText)
      .Stored(&TControl::IsCaptionStored);
}

// The colour of controls drawn on the form's face rather than as a field.
inline auto FaceColor() {
  return published::Prop(u"Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace);
}

// For controls that hold others and are no tab stops themselves.
inline auto NoTabStop() {
  return published::Prop(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
}

}  // namespace qk::controlprops

#pragma GCC visibility pop
