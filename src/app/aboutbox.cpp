#include "app/aboutbox.h"

#include "platform/core/format.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk {

void ShowAboutBox(const String& ProductName, const String& ToolName, const String& SplashImgID,
                  bool DoIcon, const String& ProductImgID) {
  TForm box(nullptr);
  box.SetName(u"frmQKAboutBox");
  box.SetCaption(Format(u"About %s", {ToolName}));
  box.SetBorderStyle(bsDialog);
  box.SetPosition(poScreenCenter);
  box.SetBounds(0, 0, 360, 140);
  auto product = new TLabel(&box);
  product->SetParent(&box);
  product->SetBounds(16, 16, 328, 20);
  product->SetCaption(ProductName);
  auto ok = new TButton(&box);
  ok->SetParent(&box);
  ok->SetBounds(269, 100, 75, 25);
  ok->SetCaption(u"OK");
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetModalResult(mrOk);
  box.ShowModal();
}

}  // namespace qk
