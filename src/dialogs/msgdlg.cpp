// The container's message dialogs: a form built from a layout in dialog
// base units of the desktop's message font, its captions from DlgsCaptions.
#include "dialogs/dialogparts_p.h"
#include "dialogs/messageform_p.h"
#include "platform/forms/application.h"
#include "platform/forms/desktop.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/textmeasure.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <array>

namespace qk {

namespace {

struct TButtonKind {
  const char16_t* Name;  // the control's name; its caption's key with spaces
  TModalResult Result;
};
// Indexed by TMsgDlgBtn, so the rows must keep that enumeration's order. Help carries mrNone
// because its click shows help and must not end the modal dialog.
constexpr std::array<TButtonKind, MsgDlgBtnCount> ButtonKinds{{
    {u"Yes", mrYes},       {u"No", mrNo},           {u"OK", mrOk},
    {u"Cancel", mrCancel}, {u"Abort", mrAbort},     {u"Retry", mrRetry},
    {u"Ignore", mrIgnore}, {u"All", mrAll},         {u"No_To_All", mrNoToAll},
    {u"Yes_To_All", mrYesToAll}, {u"Help", mrNone}, {u"Close", mrClose},
}};

struct TMessageKind {
  const char16_t* CaptionKey;  // none: the application's title
  TSystemIcon Icon;
};
// Indexed by TMsgDlgType, with mtCustom as the last row; a new type needs its row at the matching
// place.
constexpr std::array<TMessageKind, mtCustom + 1> MessageKinds{{
    {u"Warning", siWarning},
    {u"Error", siError},
    {u"Information", siInformation},
    {u"Confirm", siQuestion},
    {nullptr, siNone},
}};

// Component names cannot hold spaces but the caption keys do, so No_To_All becomes "No To All".
String ButtonCaptionKey(TMsgDlgBtn button) {
  String key = ButtonKinds[button].Name;
  std::replace(key.begin(), key.end(), u'_', u' ');
  return key;
}

// OK, else Yes, else Retry is the default; Cancel, else No, else OK the
// cancel button. Any other choice of the caller's wins.
TMsgDlgBtn ChosenDefault(TMsgDlgButtons buttons, TMsgDlgBtn defaultBtn) {
  // mbOK doubles as "nothing chosen". With Yes and No, mbOK leads to mbYes; with Cancel alone it
  // leads to mbRetry, which matches no button, and the dialog then gets no default.
  if (defaultBtn != mbOK) return defaultBtn;
  return buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
}

TMsgDlgBtn ChosenCancel(TMsgDlgButtons buttons, TMsgDlgBtn cancelBtn) {
  // Here mbCancel stands for "nothing chosen". With Yes and No it leads to mbNo, and with OK alone
  // to mbOK, so a one-button box can still be cancelled.
  if (cancelBtn != mbCancel) return cancelBtn;
  return buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
}

// The monitor of the active form, else the primary one.
TMonitor* DialogMonitor() {
  auto active = Screen()->ActiveCustomForm();
  return active ? active->Monitor() : Screen()->PrimaryMonitor();
}

}  // namespace

// Measures first and builds afterwards: font, units, button captions and wrapped text settle the
// client size, then the controls are placed by those numbers. The caller owns the returned form,
// and the form owns the controls made here.
std::unique_ptr<TForm> TqkCustomLang::CreateMessageDialog(const String& Msg, TMsgDlgType DlgType,
                                                          TMsgDlgButtons Buttons, TMsgDlgBtn DefaultBtn,
                                                          TMsgDlgBtn CancelBtn) {
  auto form = std::make_unique<TForm>(Application());
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poDesigned);
  // The font has to be in place before anything is measured, since the units, the button width and
  // the text extent all come from it.
  GetMessageFont(*form->Font());
  // Owned by the form, so the handlers below can hold the bare pointer for as long as the form can
  // call them.
  auto handler = new TMessageForm(form.get());
  // Lets the form see keys before the focused button does; without it Ctrl+C would not reach the
  // handler.
  form->SetKeyPreview(true);
  form->OnKeyDown = [handler](TObject* sender, Word& key, TShiftState shift) {
    handler->CustomKeyDown(sender, key, shift);
  };

  const TFont& font = *form->Font();
  const TDialogUnits units = MeasureDialogUnits(font);
  const int hMargin = units.Horz(8), vMargin = units.Vert(8);
  const int hSpacing = units.Horz(10), vSpacing = units.Vert(10);
  const int buttonHeight = units.Vert(14), buttonSpacing = units.Horz(4);

  std::vector<TMsgDlgBtn> kinds;
  std::vector<String> captions;
  // Walks the enumeration and not the caller's list, so buttons stand in enumeration order however
  // the set was written. kinds and captions grow together and share one index.
  for (int b = 0; b < MsgDlgBtnCount; ++b)
    if (Buttons.Contains(TMsgDlgBtn(b))) {
      kinds.push_back(TMsgDlgBtn(b));
      captions.push_back(DlgCaption(*this, ButtonCaptionKey(TMsgDlgBtn(b))));
    }
  // One width serves the whole row and is worked out from all its captions.
  const int buttonWidth = ButtonWidth(font, units, captions);

  // Accelerator marks are taken out for measuring, while the label further down gets Msg whole.
  const TSize text = WrappedTextExtent(font, StripAccelerators(Msg), DialogTextWrapWidth());
  const TSystemIcon icon = MessageKinds[DlgType].Icon;
  // The text stands right of a 32-pixel icon, centred on it when lower.
  int iconTextWidth = text.Width, iconTextHeight = text.Height;
  // With a text of 200 by 13 and an hSpacing of 15, the block becomes 200 + 32 + 15 = 247 wide and
  // 32 high.
  if (icon != siNone) {
    iconTextWidth += 32 + hSpacing;
    iconTextHeight = std::max(iconTextHeight, 32);
  }
  const int n = static_cast<int>(kinds.size());
  // Three buttons of 75 with gaps of 6 need 3 * 75 + 2 * 6 = 237. Without buttons the formula
  // would give minus one gap, hence the test.
  const int rowWidth = n > 0 ? n * buttonWidth + (n - 1) * buttonSpacing : 0;
  const int clientWidth = std::max(iconTextWidth, rowWidth) + 2 * hMargin;
  const int clientHeight = iconTextHeight + buttonHeight + vSpacing + 2 * vMargin;

  const TMonitor* monitor = DialogMonitor();
  // Centres the dialog on the monitor; the monitor's Left and Top matter because a second monitor
  // does not start at zero.
  form->SetBounds(monitor->Left() + monitor->Width() / 2 - clientWidth / 2,
                  monitor->Top() + monitor->Height() / 2 - clientHeight / 2, clientWidth, clientHeight);

  const auto captionKey = MessageKinds[DlgType].CaptionKey;
  WriteText(*this, *form, u"Caption", captionKey ? DlgCaption(*this, captionKey) : Application()->Title());

  if (icon != siNone) {
    auto image = new TImage(form.get());
    image->SetName(u"Image");
    image->SetParent(form.get());
    image->Picture()->SetSystemIcon(icon);
    const TSize iconSize = SystemIconSize();
    image->SetBounds(hMargin, vMargin, iconSize.Width, iconSize.Height);
  }

  auto message = new TLabel(form.get());
  message->SetName(u"Message");
  message->SetParent(form.get());
  message->SetWordWrap(true);
  message->SetTransparent(true);
  message->SetLayout(tlCenter);
  WriteText(*this, *message, u"Caption", Msg);
  // The difference is the room kept for the icon, 247 - 200 = 47 in the example above, and zero
  // without one. The label takes the full block height so that tlCenter can centre a single line
  // beside the icon.
  message->SetBounds(iconTextWidth - text.Width + hMargin, vMargin, text.Width, iconTextHeight);

  const TMsgDlgBtn defaultButton = ChosenDefault(Buttons, DefaultBtn);
  const TMsgDlgBtn cancelButton = ChosenCancel(Buttons, CancelBtn);
  // Equal space on both sides: a row of 237 in a client width of 277 starts at 20.
  int left = (clientWidth - rowWidth) / 2;
  const int top = iconTextHeight + vMargin + vSpacing;
  for (int i = 0; i < n; ++i) {
    const TMsgDlgBtn kind = kinds[std::size_t(i)];
    auto button = new TButton(form.get());
    button->SetName(ButtonKinds[kind].Name);
    button->SetParent(form.get());
    WriteText(*this, *button, u"Caption", captions[std::size_t(i)]);
    button->SetModalResult(ButtonKinds[kind].Result);
    if (kind == defaultButton) {
      button->SetDefault(true);
      // Focus goes to the default button, which need not be the first one created.
      form->SetActiveControl(button);
    }
    if (kind == cancelButton) button->SetCancel(true);
    // The modal result of Help does nothing, so its work hangs on the click event.
    if (kind == mbHelp) button->OnClick = [handler](TObject* sender) { handler->HelpButtonClick(sender); };
    button->SetBounds(left, top, buttonWidth, buttonHeight);
    left += buttonWidth + buttonSpacing;
  }
  return form;
}

TModalResult TqkCustomLang::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                       THelpContext HelpCtx, TMsgDlgBtn DefaultBtn, TMsgDlgBtn CancelBtn) {
  // -1 for both coordinates keeps the centred position.
  return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, -1, -1, String(), DefaultBtn, CancelBtn);
}

TModalResult TqkCustomLang::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                          THelpContext HelpCtx, int X, int Y, TMsgDlgBtn DefaultBtn,
                                          TMsgDlgBtn CancelBtn) {
  return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, X, Y, String(), DefaultBtn, CancelBtn);
}

// UseTaskMsgDlg has nothing to choose here: InitTaskDialogIndirect is false.
TModalResult TqkCustomLang::MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                              THelpContext HelpCtx, int X, int Y, const String& HelpFileName,
                                              TMsgDlgBtn DefaultBtn, TMsgDlgBtn CancelBtn) {
  auto dialog = CreateMessageDialog(Msg, DlgType, Buttons, DefaultBtn, CancelBtn);
  dialog->SetHelpContext(HelpCtx);
  dialog->SetHelpFile(HelpFileName);
  // Each coordinate is judged alone: a negative one keeps the centred value, while 0 is a real
  // position at the edge.
  if (X >= 0) dialog->SetLeft(X);
  if (Y >= 0) dialog->SetTop(Y);
  // The form lives until this function returns, so it is freed after the modal result has been
  // taken.
  return dialog->ShowModal();
}

void TqkCustomLang::ShowMessage(const String& Msg) { ShowMessagePos(Msg, -1, -1); }

void TqkCustomLang::ShowMessageFmt(const String& Msg, std::initializer_list<TVarRec> Params) {
  // Formatting happens here and nowhere later, so a percent sign in text given straight to
  // ShowMessage stays as it is.
  ShowMessage(Format(Msg, Params));
}

void TqkCustomLang::ShowMessagePos(const String& Msg, int X, int Y) {
  // mtCustom means no icon and the application's title as caption. mbCancel is left as "nothing
  // chosen", which makes the single OK button the cancel button too.
  MessageDlgPos(Msg, mtCustom, {mbOK}, THelpContext(0), X, Y, mbOK, mbCancel);
}

TModalResult TqkCustomLang::TaskMessageDlg(const String& Title, const String& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons, THelpContext HelpCtx, TMsgDlgBtn DefaultBtn) {
  return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, -1, -1, String(), DefaultBtn, mbCancel);
}

bool TqkCustomLang::InitTaskDialogIndirect() { return false; }

}  // namespace qk
