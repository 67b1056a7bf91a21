/*
 * Implements the controls' shared behaviour: geometry, parenting, fonts, tab order, keys and the
 * link to an action. A setter stores the new value and calls Changed, which passes the kind of
 * change to the peer if there is one, so the model works the same without a widget set. Size
 * changes go through SetBounds, which limits them, moves anchored children through Resized and
 * asks the parent to realign. A parent keeps its children in FControls and the windowed ones also
 * in FTabList, and both lists change together in InsertControl and RemoveControl. While a form
 * loads, alignment and tab order wait for Loaded.
 */
#include "platform/forms/controls.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/forms/formclasses_p.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/setfield_p.h"
#include "platform/forms/widgetset.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace qk {

// The Stored predicates keep values out of the stream while they still match the linked action,
// since ActionChange supplies them again when the action is set.
QK_IMPLEMENT_CLASS(TControl,
                   Prop(u"Left", &TControl::Left, &TControl::SetLeft),
                   Prop(u"Top", &TControl::Top, &TControl::SetTop),
                   Prop(u"Width", &TControl::Width, &TControl::SetWidth),
                   Prop(u"Height", &TControl::Height, &TControl::SetHeight),
                   Prop(u"Action", &TControl::Action, &TControl::SetAction),
                   Prop(u"Align", &TControl::Align, &TControl::SetAlign).Default(alNone),
                   Prop(u"Anchors", &TControl::Anchors, &TControl::SetAnchors)
                       .Default(TAnchors{akLeft, akTop}),
                   Prop(u"Color", &TControl::Color, &TControl::SetColor).Default(clWindow),
                   Prop(u"Constraints", &TControl::Constraints, &TControl::SetConstraints),
                   Prop(u"Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault),
                   Prop(u"Enabled", &TControl::Enabled, &TControl::SetEnabled)
                       .Default(true)
                       .Stored(&TControl::IsEnabledStored),
                   Prop(u"Font", &TControl::Font, &TControl::SetFont)
                       .Stored(&TControl::IsFontStored),
                   Prop(u"HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
                       .Default(THelpContext(0))
                       .Stored(&TControl::IsHelpContextStored),
                   Prop(u"Hint", &TControl::Hint, &TControl::SetHint)
                       .Stored(&TControl::IsHintStored),
                   Prop(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                       .Default(true),
                   Prop(u"PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
                   Prop(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Default(false),
                   Prop(u"Visible", &TControl::Visible, &TControl::SetVisible)
                       .Default(true)
                       .Stored(&TControl::IsVisibleStored),
                   Prop(u"OnClick", &TControl::OnClick))
QK_IMPLEMENT_CLASS(TWinControl,
                   Prop(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                       .Default(-1),
                   Prop(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true),
                   Prop(u"OnKeyDown", &TWinControl::OnKeyDown))
QK_IMPLEMENT_CLASS(TControlActionLink)

// Every model class of this layer can be created by name from a form
// stream as soon as a program uses any control.
static const bool FormClassesRegistered = (RegisterFormClasses(), true);

// ---- TControl

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
  // A control forgets only the action, pop-up menu and other components it
  // took with FreeNotification.
  PassOthersNoticesBy();
  // Fires for every change of the font, whether made in code or copied from the parent;
  // FFollowingParent tells the two apart.
  FFont->OnChange = [this](TObject*) { OwnFontChanged(); };
  FConstraints->OnChange = [this](TObject*) {
    Changed(TControlChange::Constraints);
    // Passing the present bounds back applies the new limits: an 80 wide control given MinWidth
    // 120 becomes 120 wide. Removing the limit later does not bring the 80 back.
    SetBounds(FLeft, FTop, FWidth, FHeight);
  };
}

TControl::~TControl() {
  // The peer goes first, while the fields it reads still exist, so the removal from the parent
  // below can no longer reach it.
  FPeer.reset();
  if (FParent) FParent->RemoveControl(this);
}

// Moves the control between parents. The peer hears of it once, after both lists are up to date,
// and only then are the parents realigned.
void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  auto self = As<TWinControl>(this);
  // ContainsControl counts the control itself, so this refuses both the control and its
  // descendants as parent. Either would close a loop, and walks up the Parent chain would never
  // end.
  if (parent && self && self->ContainsControl(parent))
    throw EInvalidOperation(u"A control cannot have itself as its parent");
  auto oldParent = FParent;
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  Changed(TControlChange::Parent);
  // RemoveControl does not realign, so the space an aligned control leaves behind is handed out
  // here.
  if (oldParent && FAlign != alNone) oldParent->AlignControls();
  RequestParentAlign();
  if (!FParent) return;
  if (FParentFont) FollowParentFont();
  // A parent that already has a peer expects its children to have one too; otherwise they wait
  // until HandleNeeded reaches the parent.
  if (FParent->Peer()) HandleNeeded();
}

// Every size passes through the limits here, so FWidth and FHeight hold limited values. A child's
// resize may realign its parent, which calls this again on the siblings.
void TControl::SetBounds(int left, int top, int width, int height) {
  width = FConstraints->ConstrainWidth(width);
  height = FConstraints->ConstrainHeight(height);
  // Compared after limiting: with MinWidth 100, asking a 100 wide control for 80 changes nothing
  // and tells nobody. This also ends the round of calls between a control and its aligning parent.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const int oldWidth = FWidth, oldHeight = FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  Changed(TControlChange::Bounds);
  // A mere move leaves the children alone, as their positions are relative to this control.
  if (width != oldWidth || height != oldHeight) Resized(oldWidth, oldHeight);
  RequestParentAlign();
}

void TControl::SetAlign(TAlign value) {
  if (!SetField(FAlign, value)) return;
  Changed(TControlChange::Align);
  // Called even when the new value is alNone, unlike RequestParentAlign, because the siblings must
  // take over the space this control gives up.
  if (FParent) FParent->AlignControls();
}

void TControl::SetAnchors(TAnchors value) {
  if (SetField(FAnchors, value)) Changed(TControlChange::Align);
}

void TControl::RequestParentAlign() {
  // A control with alNone takes no part in its parent's layout, so its changes need no
  // realignment.
  if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::SetText(const String& value) {
  if (!SetField(FText, value)) return;
  Changed(TControlChange::Text);
  TextChanged();
}

void TControl::SetHint(const String& value) {
  if (SetField(FHint, value)) Changed(TControlChange::Hint);
}

void TControl::SetShowHint(bool value) {
  if (SetField(FShowHint, value)) Changed(TControlChange::Hint);
}

void TControl::SetParentFont(bool value) {
  if (!SetField(FParentFont, value)) return;
  // Turning the flag on takes the parent's font at once; turning it off keeps the present font.
  if (FParentFont) FollowParentFont();
}

void TControl::FollowParentFont() {
  if (!FParent) return;
  // Assign fires the font's OnChange, and without this flag OwnFontChanged would take the copy for
  // a font of the control's own and clear FParentFont. The flag must be reset on failure too, or
  // later changes of its own would go unnoticed.
  FFollowingParent = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    FFollowingParent = false;
    throw;
  }
  FFollowingParent = false;
}

void TControl::OwnFontChanged() {
  // Changing the font directly ends following the parent; SetParentFont(true) starts it again.
  if (!FFollowingParent) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Changed(TControlChange::Font); }

void TControl::SetColor(TColor value) {
  if (SetField(FColor, value)) Changed(TControlChange::Color);
}

void TControl::SetCursor(TCursor value) {
  if (SetField(FCursor, value)) Changed(TControlChange::Cursor);
}

void TControl::SetEnabled(bool value) {
  if (SetField(FEnabled, value)) Changed(TControlChange::Enabled);
}

void TControl::SetVisible(bool value) {
  if (!SetField(FVisible, value)) return;
  Changed(TControlChange::Visible);
  RequestParentAlign();
}

void TControl::SetHelpContext(THelpContext value) { FHelpContext = value; }

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* value) {
  if (value == Action()) return;
  if (!value) {
    // Dropping the link leaves the caption, hint and other values as the action last set them.
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = CreateActionLink();
  FActionLink->SetAction(value);
  // While loading, checkDefaults is true, so values already read from the stream win over the
  // action's. Set from code, the action overwrites them all.
  ActionChange(value, IsLoading());
  // Makes the action announce its destruction to this control, so that Notification can drop the
  // link before it dangles.
  value->FreeNotification(this);
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() {
  return std::make_unique<TControlActionLink>(this);
}

// Copies the action's properties to the control. With checkDefaults only those still at their
// default are taken: a control named Button1 with the caption "Button1" gets the action's caption,
// one with the caption "Save" keeps it.
void TControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
  auto action = As<TCustomAction>(sender);
  if (!action) return;
  String caption = Caption();
  if (!checkDefaults || caption.empty() || caption == Name()) SetCaption(action->Caption());
  if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!checkDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
  if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
  if (!checkDefaults || FVisible) SetVisible(action->Visible());
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (!SetField(FPopupMenu, value)) return;
  if (value) value->FreeNotification(this);
  Changed(TControlChange::PopupMenu);
}

void TControl::Click() {
  // A handler of the control's own replaces the action rather than running before it. In the
  // designer a click does not execute the action.
  if (OnClick)
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) { FPeer = std::move(peer); }

void TControl::HandleNeeded() {
  if (FPeer) return;
  // Without a widget set FPeer stays null and a later call tries again.
  if (auto widgetSet = WidgetSet()) FPeer = widgetSet->CreatePeer(*this);
}

void TControl::Repaint() {
  if (FPeer) FPeer->Repaint();
}

void TControl::Changed(TControlChange change) {
  // Changes made before there is a peer are not queued; they are kept only in the model's fields.
  if (FPeer) FPeer->Changed(change);
}

// True without an action link, or once the control's caption differs from the action's; the
// predicates below follow the same rule.
bool TControl::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TControl::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TControl::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TControl::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TControl::IsHelpContextStored() const {
  return !FActionLink || !FActionLink->IsHelpContextLinked();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* value) {
  // A component that is not a windowed control cannot hold controls, so it is passed over and the
  // parent stays as it was.
  if (auto parent = As<TWinControl>(value)) SetParent(parent);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // Both tests are needed, as a component may be leaving that is neither, and the comparison goes
  // by address only.
  if (component == Action()) SetAction(nullptr);
  if (component == FPopupMenu) {
    FPopupMenu = nullptr;
    Changed(TControlChange::PopupMenu);
  }
}

// ---- TWinControl

TWinControl::~TWinControl() {
  // Children are detached, not freed: their lifetime belongs to their owner. RemoveControl
  // shortens FControls, so the loop ends, and each child's peer is told that its parent is gone.
  while (!FControls.empty()) {
    auto control = FControls.back();
    RemoveControl(control);
    control->Changed(TControlChange::Parent);
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EListError(ListIndexOutOfBoundsText(index));
  return FControls[static_cast<std::size_t>(index)];
}

// Climbs from control to the top, so a control contains itself, and null is contained in nothing.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (; control; control = control->Parent())
    if (control == this) return true;
  return false;
}

// Appends at the end of both lists. It neither notifies the peer nor aligns; SetParent does that
// afterwards.
void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  if (auto windowed = As<TWinControl>(control)) {
    FTabList.push_back(windowed);
    windowed->FTabPosition = static_cast<int>(FTabList.size()) - 1;
    // An order asked for while the control had no parent.
    if (windowed->FTabOrder >= 0 && !windowed->IsLoading()) {
      // With FParent set, SetTabOrder now moves the control within FTabList. The stored request is
      // cleared first because from here on the position in the list is the order.
      int order = windowed->FTabOrder;
      windowed->FTabOrder = -1;
      windowed->SetTabOrder(order);
    }
  }
}

void TWinControl::Resized(int oldWidth, int oldHeight) {
  // Bounds read from a stream already belong together, so moving the anchored children by the
  // difference would shift them twice. Loaded aligns once at the end.
  if (IsLoading()) return;
  MoveAnchoredControls(Width() - oldWidth, Height() - oldHeight);
  AlignControls();
}

void TWinControl::MoveAnchoredControls(int deltaWidth, int deltaHeight) {
  // One axis: anchored to both sides stretches, to the far side only moves,
  // to neither keeps its centre where it was relative to the parent.
  auto shift = [](bool nearSide, bool farSide, int delta, int& position, int& size) {
    // With the parent 40 wider, a control at 10 and 50 wide becomes 90 wide when anchored to both
    // sides, moves to 50 when anchored to the far side only, and to 30 when anchored to neither.
    // Anchored to the near side only, it stays.
    if (nearSide && farSide)
      size += delta;
    else if (farSide)
      position += delta;
    else if (!nearSide)
      position += delta / 2;
  };
  // Works on a copy, since SetBounds can run code that adds or removes controls and would
  // invalidate the iteration.
  for (auto control : std::vector<TControl*>(FControls)) {
    if (control->Align() != alNone) continue;
    auto anchors = control->Anchors();
    int left = control->Left(), top = control->Top();
    int width = control->Width(), height = control->Height();
    shift(anchors.Contains(akLeft), anchors.Contains(akRight), deltaWidth, left, width);
    shift(anchors.Contains(akTop), anchors.Contains(akBottom), deltaHeight, top, height);
    control->SetBounds(left, top, width, height);
  }
}

// Hands out the client area in a fixed order: top, bottom, left, right, then client. In 200 by
// 100, a top control 20 high leaves 200 by 80 and a left control 50 wide then leaves 150 by 80 at
// (50, 20) for the client control.
void TWinControl::AlignControls() {
  // Each SetBounds below asks this parent to align again; FAligning turns those nested requests
  // away.
  if (FAligning || IsLoading()) return;
  FAligning = true;
  TRect rest{0, 0, ClientWidth(), ClientHeight()};
  // Within one alignment the controls keep their order on the screen:
  // top rows from the top down, bottom rows from the bottom up, and so on.
  auto placed = [&](TAlign align) {
    std::vector<TControl*> found;
    for (auto control : FControls)
      if (control->Align() == align && control->Visible()) found.push_back(control);
    // Controls at the same coordinate keep their order in FControls, so repeated alignments do not
    // swap them.
    std::stable_sort(found.begin(), found.end(), [align](TControl* a, TControl* b) {
      switch (align) {
        case alBottom: return a->Top() > b->Top();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() > b->Left();
        default: return a->Top() < b->Top();
      }
    });
    return found;
  };
  try {
    for (auto control : placed(alTop)) {
      control->SetBounds(rest.Left, rest.Top, rest.Width(), control->Height());
      // The height is read again after SetBounds, so the rest shrinks by what the control really
      // occupies.
      rest.Top += control->Height();
    }
    for (auto control : placed(alBottom)) {
      control->SetBounds(rest.Left, rest.Bottom - control->Height(), rest.Width(),
                         control->Height());
      rest.Bottom -= control->Height();
    }
    for (auto control : placed(alLeft)) {
      control->SetBounds(rest.Left, rest.Top, control->Width(), rest.Height());
      rest.Left += control->Width();
    }
    for (auto control : placed(alRight)) {
      control->SetBounds(rest.Right - control->Width(), rest.Top, control->Width(),
                         rest.Height());
      rest.Right -= control->Width();
    }
    // The rest is not reduced here, so several alClient controls cover one another.
    for (auto control : placed(alClient))
      control->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
  } catch (...) {
    // Left set, the flag would block every later alignment of this parent.
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// Takes the control out of the form's focus and both lists. This happens while the Parent links
// are still whole, because ContainsControl climbs them to see whether the active control lies
// inside the one removed.
void TWinControl::RemoveControl(TControl* control) {
  // A control being destroyed is a plain TControl by now: compare addresses.
  if (auto form = GetParentForm(this)) {
    auto active = form->ActiveControl();
    auto windowed = As<TWinControl>(control);
    if (active && (active == control || (windowed && windowed->ContainsControl(active))))
      form->SetActiveControl(nullptr);
  }
  // Searched from the end: a parent's controls mostly go last first.
  if (auto found = std::find(FControls.rbegin(), FControls.rend(), control); found != FControls.rend())
    FControls.erase(std::next(found).base());
  auto place = std::find_if(FTabList.rbegin(), FTabList.rend(),
                            [&](TWinControl* c) { return static_cast<TControl*>(c) == control; });
  if (place != FTabList.rend()) {
    // std::next(place).base() is the forward iterator to the element found. Removing index 1 of
    // four moves the last two down to 1 and 2, so renumbering starts at 1.
    const auto first = static_cast<std::size_t>(std::next(place).base() - FTabList.begin());
    FTabList.erase(std::next(place).base());
    RenumberTabList(first);
  }
  control->FParent = nullptr;
}

// Keeps each FTabPosition equal to the control's index in FTabList; every change to that list must
// be followed by this from the first index affected.
void TWinControl::RenumberTabList(std::size_t first) {
  for (std::size_t i = first; i < FTabList.size(); ++i) FTabList[i]->FTabPosition = static_cast<int>(i);
}

// FTabOrder is an order asked for but not yet applied, FTabPosition the place actually held.
// Without a parent or while loading only the request means anything.
int TWinControl::TabOrder() const {
  if (!Parent() || IsLoading()) return FTabOrder;
  return FTabPosition;
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent() || IsLoading()) {
    FTabOrder = value;
    return;
  }
  auto& list = Parent()->FTabList;
  int count = static_cast<int>(list.size());
  // A negative or too large value means the last place: among four controls, both -1 and 9 become
  // 3.
  if (value < 0 || value >= count) value = count - 1;
  int current = TabOrder();
  if (value == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + value, this);
  // Only the places between the old and the new one shift. Moving D to 1 in A B C D gives A D B C,
  // so numbering resumes at 1 and A is left alone.
  Parent()->RenumberTabList(static_cast<std::size_t>(std::min(value, current)));
  Changed(TControlChange::TabOrder);
}

void TWinControl::SetTabStop(bool value) {
  if (SetField(FTabStop, value)) Changed(TControlChange::TabOrder);
}

void TWinControl::Loaded() {
  inherited::Loaded();
  // Orders read from the stream, applied now that every sibling exists.
  auto pending = [](const TWinControl* c) { return c->FTabOrder >= 0 ? c->FTabOrder : INT_MAX; };
  // Controls without a stored order count as INT_MAX and go last, in the order they were inserted:
  // orders 2, -1, 0 put the third control first, then the first, then the second.
  std::stable_sort(FTabList.begin(), FTabList.end(),
                   [&](auto a, auto b) { return pending(a) < pending(b); });
  // The requests are used up; one left behind would be applied again when the control is given
  // another parent.
  for (auto control : FTabList) control->FTabOrder = -1;
  RenumberTabList(0);
  AlignControls();
}

bool TWinControl::CanFocus() const {
  auto form = GetParentForm(this);
  if (!form) return false;
  // The walk stops before the form, so the form's own Visible and Enabled do not count, and a form
  // asked about itself gives true.
  for (const TControl* control = this; control != form; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  auto form = GetParentForm(this);
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  auto form = GetParentForm(this);
  // The form records the active control even without a peer, so Focused works headless.
  if (form && form != this) form->SetActiveControl(this);
  if (Peer()) Peer()->SetFocus();
}

// Offers a key in turn to the form's shortcuts, the previewing form, this control and the dialog
// buttons. A handler consumes the key by setting it to 0, which ends the sequence and tells the
// caller.
void TWinControl::KeyDown(Word& key, TShiftState shift) {
  auto form = GetParentForm(this);
  // The form's shortcuts come before the controls, as its menus' do.
  if (form && form->IsShortCut(key, shift)) {
    key = 0;
    return;
  }
  // When the form itself has the key, this step is left out, or its OnKeyDown would run twice.
  if (form && form != this && form->KeyPreview()) form->OnKeyDown(form, key, shift);
  if (key != 0) OnKeyDown(this, key, shift);
  if (key == 0 || !form) return;
  // A control that uses Return itself keeps it from the form's DialogKey; Escape is still passed
  // on.
  if (key == vkReturn && WantsReturn()) return;
  if ((key == vkReturn || key == vkEscape) && form->DialogKey(key, shift)) key = 0;
}

bool TWinControl::DialogKey(Word key, TShiftState shift) {
  // Asks the children in turn, nested ones included, and stops at the first that takes the key.
  for (auto control : std::vector<TControl*>(FControls))
    if (control->DialogKey(key, shift)) return true;
  return false;
}

void TWinControl::HandleNeeded() {
  // The parent's peer is made before those of its children. The children are visited even if it
  // already existed, so ones added since get theirs.
  TControl::HandleNeeded();
  for (auto control : FControls) control->HandleNeeded();
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Only controls owned by root are reported; one placed here but owned by another component is
  // left out.
  for (auto control : std::vector<TControl*>(FControls))
    if (control->Owner() == root) proc(control);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Each copy fires the child's own font change, which brings it back here for the grandchildren.
  // A child with ParentFont false stops the spread.
  for (auto control : FControls)
    if (control->FParentFont) control->FollowParentFont();
}

// ---- TControlActionLink

bool TControlActionLink::IsCaptionLinked() const {
  // A property counts as linked only while control and action agree on it, so a caption changed on
  // the control alone no longer follows the action.
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHelpContextLinked() const {
  return TActionLink::IsHelpContextLinked() &&
         FClient->HelpContext() == CustomAction()->HelpContext();
}

bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

// With only two values the link can return: a control hidden by itself is unlinked while the
// action is visible, and linked again once the action is hidden too.
bool TControlActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

// The test compares with the caption the action holds at that moment, so this must run before the
// action stores the new value; afterwards the two would differ and the control would not follow.
// The setters below depend on the same order.
void TControlActionLink::SetCaption(const String& value) {
  if (IsCaptionLinked()) FClient->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
  if (IsEnabledLinked()) FClient->SetEnabled(value);
}

void TControlActionLink::SetHelpContext(THelpContext value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(value);
}

void TControlActionLink::SetHint(const String& value) {
  if (IsHintLinked()) FClient->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
  if (IsVisibleLinked()) FClient->SetVisible(value);
}

}  // namespace qk
