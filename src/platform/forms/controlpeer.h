// What a widget set implements to render a control model. A control owns
// its peer; the model tells the peer which part of its state changed and
// the peer reads the new state from the model. The peer reports user input
// back through the model's own operations (SetText, Click, KeyDown, Close,
// Select, ...), so that events fire as they do for changes made in code.
#pragma once

namespace qk {

// What changed. One enumeration serves every control; a peer handles the
// changes that concern its kind of widget and names the others it ignores,
// so that a new kind of change reaches every peer's switch.
enum class TControlChange {
  Bounds,       // Left, Top, Width, Height
  Text,         // Caption or Text
  Hint,         // Hint, ShowHint
  Font,
  Color,
  Cursor,
  Enabled,
  Visible,      // also a form shown or hidden (the form tells whether modally)
  Parent,
  Align,        // Align, Anchors
  Constraints,  // the minimum and maximum size
  TabOrder,     // TabOrder, TabStop
  PopupMenu,
  // Control-specific state.
  Items,        // Items or Lines changed
  ItemIndex,
  Checked,
  Columns,
  WordWrap,
  Alignment,    // Alignment, Layout, Transparent
  Default,      // Default, Cancel of a button
  PasswordChar,
  MaxLength,
  ScrollBars,
  Picture,      // a picture's image, Center, Stretch, Proportional
  Progress,     // Min, Max, Position, Smooth, Style of a progress bar
  ActiveControl,
  // Form state.
  BorderStyle,  // BorderStyle, BorderIcons
  FormStyle,
  WindowState,
  Position,
  ModalResult,
  Menu,         // the main menu shown as the window's menu bar
};

// Keep this the last kind above: a peer that applies every kind of change
// walks up to it.
inline constexpr TControlChange LastControlChange = TControlChange::Menu;

// The peer of one control, made by the widget set (TWidgetSet::CreatePeer).
class TControlPeer {
public:
  virtual ~TControlPeer() = default;
  // The peer is destroyed with its control and must not call back into the
  // control from its destructor: the control is partly gone by then.
  virtual void Changed(TControlChange change) = 0;
  // Draw again now (progress windows repaint between steps of a long job).
  virtual void Repaint() {}
  // Give the control the keyboard focus.
  virtual void SetFocus() {}
  // Bring a window in front of the others.
  virtual void BringToFront() {}
};

}  // namespace qk
