// The container's one-line input box: laid out in dialog base units of the
// form's font, its button captions from DlgsCaptions.
#include "dialogs/dialogparts_p.h"
#include "platform/core/rtti.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/textmeasure.h"
#include "runtime/qkcomp.h"


namespace qk {

bool TqkCustomLang::InputQuery(const String& ACaption, const String& APrompt, String& Value, Char APasswordChar) {
  auto form = std::make_unique<TForm>(Application());
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  WriteText(*this, *form, u"Caption", ACaption);

  const TFont& font = *form->Font();
  const TDialogUnits units = MeasureDialogUnits(font);
  const String okCaption = DlgCaption(*this, u"OK"), cancelCaption = DlgCaption(*this, u"Cancel");
  const int buttonWidth = ButtonWidth(font, units, {okCaption, cancelCaption});
  const int margin = units.Horz(8);
  const String shownPrompt = StripAccelerators(APrompt);
  int clientWidth = 2 * buttonWidth + 36;
  const int promptWidth = WrappedTextExtent(font, shownPrompt, DialogTextWrapWidth()).Width;
  if (clientWidth <= 2 * margin + promptWidth) clientWidth = 2 * margin + promptWidth + 36;

  auto prompt = new TLabel(form.get());
  prompt->SetParent(form.get());
  prompt->SetWordWrap(true);
  const int promptMaxWidth = clientWidth - 2 * margin;
  prompt->Constraints()->SetMaxWidth(promptMaxWidth);
  WriteText(*this, *prompt, u"Caption", APrompt);
  // The label's own size: its text wrapped within the room it has.
  const TSize promptSize = WrappedTextExtent(font, shownPrompt, promptMaxWidth);
  prompt->SetBounds(margin, units.Vert(8), promptSize.Width, promptSize.Height);

  auto edit = new TEdit(form.get());
  edit->SetParent(form.get());
  // A line of text inside the edit's frame.
  edit->SetBounds(margin, prompt->BoundsRect().Bottom + 5, clientWidth - 2 * margin, units.Y + 8);
  edit->SetMaxLength(255);
  WriteText(*this, *edit, u"Text", Value);
  edit->SetPasswordChar(APasswordChar);
  // The text is selected as the edit gets the focus.
  edit->SetAutoSelect(true);
  form->SetActiveControl(edit);

  const int buttonTop = edit->BoundsRect().Bottom + 15, buttonHeight = units.Vert(14);
  auto makeButton = [&](const String& caption, TModalResult result, int left) {
    auto button = new TButton(form.get());
    button->SetParent(form.get());
    WriteText(*this, *button, u"Caption", caption);
    button->SetModalResult(result);
    button->SetBounds(left, buttonTop, buttonWidth, buttonHeight);
    return button;
  };
  makeButton(okCaption, mrOk, clientWidth / 2 - buttonWidth - 4)->SetDefault(true);
  auto cancel = makeButton(cancelCaption, mrCancel, clientWidth / 2 + 4);
  cancel->SetCancel(true);
  form->SetBounds(0, 0, clientWidth, cancel->BoundsRect().Bottom + 13);

  if (form->ShowModal() != mrOk) return false;
  // The edit holds the text as typed: no UTF-8 round trip on the way out.
  const bool storeAsUTF8 = FStoreAsUTF8;
  FStoreAsUTF8 = false;
  Value = ReadPropText(edit, GetPropInfo(edit, u"Text"));
  FStoreAsUTF8 = storeAsUTF8;
  return true;
}

String TqkCustomLang::InputBox(const String& ACaption, const String& APrompt, const String& ADefault,
                               Char APasswordChar) {
  String value = ADefault;
  InputQuery(ACaption, APrompt, value, APasswordChar);
  return value;
}

}  // namespace qk
