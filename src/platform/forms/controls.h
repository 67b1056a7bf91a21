// The base models of visual controls. A control has an owner (who frees
// it) and a parent (the windowed control it sits in), which may differ: the
// buttons of a form's panel are owned by the form and parented by the panel.
// Its state lives here; a widget-set peer, when attached, is told about
// every change (controlpeer.h). Without a peer a control is a plain object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/graphics.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/constraints.h"
#include "platform/forms/controlpeer.h"
#include "platform/forms/controltypes.h"

#include <memory>
#include <vector>

namespace qk {

class TWinControl;
class TPopupMenu;
class TControlActionLink;

// A key pressed: Key is a virtual key code, which a handler sets to 0 to
// take the key.
QK_EVENT(TKeyEvent, void(TObject * Sender, Word& Key, TShiftState Shift))

// What every control model has: bounds and layout, a text, a hint, a font,
// colours, state, an action and a pop-up menu. A program makes a control
// with its owner, then sets its Parent to show it inside that control.
class TControl : public TComponent {
  QK_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The windowed control it sits in; nullptr until it is given one.
  TWinControl* Parent() const { return FParent; }
  // Moves the control into parent's Controls (out of its old parent's).
  // Raises EInvalidOperation "A control cannot have itself as its parent"
  // for the control itself or one of the controls inside it.
  virtual void SetParent(TWinControl* parent);

  // The bounds in pixels, Left and Top in the parent's client area; each
  // setter goes through SetBounds.
  int Left() const { return FLeft; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  int Top() const { return FTop; }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  int Width() const { return FWidth; }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  // The size is kept within Constraints.
  void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }  // in the parent's pixels
  // The model draws no frame: the client area is the whole control, and a
  // peer maps it onto its widget's client area.
  int ClientWidth() const { return FWidth; }
  void SetClientWidth(int value) { SetWidth(value); }
  int ClientHeight() const { return FHeight; }
  void SetClientHeight(int value) { SetHeight(value); }
  // The parent lays its aligned controls out in its client area (top and
  // bottom rows first, then left and right columns, the client control in
  // what is left), and moves or stretches anchored controls by as much as
  // it grows; a peer shows the bounds the model holds.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  // The parent's edges the control keeps its distance to; left and top by default.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors value);
  // The least and greatest size (owned; copied by the setter).
  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }

  // Caption and Text are one text; each kind of control publishes the name
  // the platform gives it (a button's Caption, an edit's Text). A memo's
  // text is its lines.
  String Caption() const { return GetText(); }
  void SetCaption(const String& value) { SetText(value); }
  String Text() const { return GetText(); }
  virtual void SetText(const String& value);
  // The tool tip, shown while ShowHint is set.
  const String& Hint() const { return FHint; }
  void SetHint(const String& value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);

  // With ParentFont the control shows its parent's font and follows it;
  // changing the control's own font clears ParentFont.
  TFont* Font() const { return FFont.get(); }  // owned; change it in place
  void SetFont(TFont* value) { FFont->Assign(value); }  // copies value
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  // The background; clWindow by default (a system colour: the style's own).
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  // The mouse cursor over the control; crDefault by default.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  bool Visible() const { return FVisible; }
  // A hidden control takes no room in its parent's alignment.
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // The help topic of the control (THelpContext 0: none).
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext value);

  // Linking to an action takes its caption, hint, enabled and visible state
  // (and, for controls that have it, checked); clicking executes it.
  TBasicAction* Action() const;
  // nullptr unlinks; the control forgets an action that is destroyed.
  void SetAction(TBasicAction* value);
  // The link to the action; nullptr before one was set.
  TControlActionLink* ActionLink() const { return FActionLink.get(); }
  // The menu a right click on the control pops up; nullptr for none.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);

  // A click from the user or from code: OnClick when assigned, otherwise
  // the linked action.
  virtual void Click();
  // Enter or Esc offered to the controls of a form (default and cancel
  // buttons); true when the control took it.
  virtual bool DialogKey(Word key, TShiftState shift) { return false; }

  // The widget set's peer that shows the control; nullptr without one.
  TControlPeer* Peer() const { return FPeer.get(); }
  // Replaces the peer (the old one goes); a test may give a peer of its own.
  void SetPeer(std::unique_ptr<TControlPeer> peer);
  // Asks the installed widget set for a peer when the control has none.
  virtual void HandleNeeded();
  // Asks the peer to draw the control now; nothing without a peer.
  void Repaint();

  // Stored rules: a value taken from the action or the parent is not
  // written to the form stream.
  bool IsCaptionStored() const;
  bool IsHintStored() const;
  bool IsEnabledStored() const;
  bool IsVisibleStored() const;
  bool IsHelpContextStored() const;
  bool IsFontStored() const { return !FParentFont; }

  // Controls are written inside their parent control.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;  // the Parent
  // A form stream's parent: made Parent when it is a windowed control.
  void SetParentComponent(TComponent* value) override;

  TNotifyEvent OnClick;  // see Click

protected:
  void Notification(TComponent* component, TOperation operation) override;
  // Tells the peer.
  void Changed(TControlChange change);
  virtual String GetText() const { return FText; }
  // After Caption/Text changed.
  virtual void TextChanged() {}
  virtual std::unique_ptr<TControlActionLink> CreateActionLink();  // the link SetAction makes
  // Takes the action's state; with checkDefaults only where the control
  // still has its default (while the control is being loaded).
  virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
  // After the font changed, whoever changed it.
  virtual void FontChanged();
  // After the size changed (SetBounds); the old size is given.
  virtual void Resized(int oldWidth, int oldHeight) {}
  bool IsLoading() const { return ComponentState().Contains(csLoading); }  // while a form stream is read into it

private:
  friend class TWinControl;
  void FollowParentFont();
  void OwnFontChanged();
  // The parent lays this control out again when its Align asks for it.
  void RequestParentAlign();

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  String FText;
  String FHint;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TSizeConstraints> FConstraints;
  TColor FColor = clWindow;
  TCursor FCursor = crDefault;
  THelpContext FHelpContext = THelpContext(0);
  bool FShowHint = false;
  bool FParentFont = true;
  bool FFollowingParent = false;
  bool FEnabled = true;
  bool FVisible = true;
  std::unique_ptr<TControlActionLink> FActionLink;
  TPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<TControlPeer> FPeer;
};

// A control that holds other controls (its Controls) and can take the
// keyboard focus. Destroying it takes its children out of it; they stay
// with their owner.
class TWinControl : public TControl {
  QK_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  ~TWinControl() override;

  // The controls whose Parent it is, in the order they came.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // EListError "List index out of bounds (%d)" outside 0..ControlCount-1.
  TControl* Controls(int index) const;
  // True for a control inside this one, at any depth, and for itself.
  bool ContainsControl(const TControl* control) const;

  // Position among the windowed siblings in keyboard order, known at once;
  // -1 without a parent. A value read from a form stream is applied when
  // loading ends.
  int TabOrder() const;
  void SetTabOrder(int value);
  // The windowed controls inside this one, in their tab order.
  const std::vector<TWinControl*>& TabList() const { return FTabList; }
  // Tab stops at the control; a control that is no tab stop still takes the
  // focus when clicked. Controls that hold others (panels, group boxes) are
  // none; the controls inside them are reached all the same.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);

  // Lays the aligned controls out in the client area again.
  void AlignControls();

  // Visible and enabled up to its form.
  bool CanFocus() const;
  // The control is its form's active control.
  bool Focused() const;
  // Makes the control its form's active control and gives it the focus.
  virtual void SetFocus();

  // A key pressed while this control has the focus: a shortcut of the form's
  // actions first, then the form's OnKeyDown when it has KeyPreview, then
  // the control's, then Enter and Esc go to the form's default and cancel
  // buttons. Key is 0 once taken.
  void KeyDown(Word& key, TShiftState shift);
  bool DialogKey(Word key, TShiftState shift) override;

  // A peer for the control, then for each child control.
  void HandleNeeded() override;
  // The child controls owned by root, in order.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  // Applies the TabOrder read from the stream, then lays the controls out.
  void Loaded() override;

  TKeyEvent OnKeyDown;  // see KeyDown

protected:
  // True for a control that takes Enter itself (a multi-line edit).
  virtual bool WantsReturn() const { return false; }
  void FontChanged() override;
  void Resized(int oldWidth, int oldHeight) override;

private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveAnchoredControls(int deltaWidth, int deltaHeight);
  // Each control of FTabList from first on learns its place again.
  void RenumberTabList(std::size_t first);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  int FTabOrder = -1;     // asked for while without a parent or loading
  int FTabPosition = -1;  // the place in the parent's FTabList
  bool FTabStop = true;
  bool FAligning = false;
};

// The control's link to its action: the action's caption, hint, enabled,
// visible and help context reach the control while the control's value is
// still the action's.
class TControlActionLink : public TActionLink {
  QK_CLASS(TControlActionLink, TActionLink)
public:
  explicit TControlActionLink(TControl* client) : FClient(client) {}

  // True while the control's value equals the action's, so that the action's
  // changes reach it.
  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHelpContextLinked() const override;
  bool IsHintLinked() const override;
  bool IsVisibleLinked() const override;
  void SetCaption(const String& value) override;
  void SetEnabled(bool value) override;
  void SetHelpContext(THelpContext value) override;
  void SetHint(const String& value) override;
  void SetVisible(bool value) override;

protected:
  TControl* Client() const { return FClient; }
  const TCustomAction* CustomAction() const { return As<TCustomAction>(Action()); }

private:
  TControl* FClient;
};

}  // namespace qk
