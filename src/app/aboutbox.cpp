#include "app/aboutbox.h"

#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/forms/application.h"
#include "platform/forms/desktop.h"
#include "runtime/qklnglnk.h"

#include <memory>

namespace qk {

QK_IMPLEMENT_CLASS(TfrmQKAboutBox, Method(u"FormShow", &TfrmQKAboutBox::FormShow),
                   Method(u"Label5Click", &TfrmQKAboutBox::Label5Click))

template <class T>
static T* Find(TComponent* form, StringView name) {
  return As<T>(form->FindComponent(name));
}

void TfrmQKAboutBox::Loaded() {
  inherited::Loaded();
  Label3 = Find<TLabel>(this, u"Label3");
  lbToolVersion = Find<TLabel>(this, u"lbToolVersion");
  lbProductName = Find<TLabel>(this, u"lbProductName");
  Label1 = Find<TLabel>(this, u"Label1");
  Label2 = Find<TLinkLabel>(this, u"Label2");
  Label5 = Find<TLinkLabel>(this, u"Label5");
  lbCopyright = Find<TLabel>(this, u"lbCopyright");
  imgToolSplash = Find<TImage>(this, u"imgToolSplash");
  imgToolName = Find<TImage>(this, u"imgToolName");
  imgMainIcon = Find<TImage>(this, u"imgMainIcon");
  OKButton = Find<TButton>(this, u"OKButton");
  qkLangLinked1 = Find<TqkLangLinked>(this, u"qkLangLinked1");
}

void TfrmQKAboutBox::FormShow(TObject* Sender) {
  SetCaption(Format(Caption(), {FToolName}));
  // Missing strings leave the labels with their design texts.
  const String fileVersion = VersionString(*FVersionInfo, u"FileVersion");
  if (!fileVersion.empty()) lbToolVersion->SetCaption(Format(lbToolVersion->Caption(), {fileVersion}));
  const String copyright = VersionString(*FVersionInfo, u"LegalCopyright");
  if (!copyright.empty()) lbCopyright->SetCaption(copyright);
  if (FProductName.empty()) FProductName = VersionString(*FVersionInfo, u"ProductName");
  if (!FProductName.empty())
    lbProductName->SetCaption(FProductName + u" " + VersionString(*FVersionInfo, u"ProductVersion"));
  if (FDoIcon) {
    imgMainIcon->Picture()->Assign(Application()->Icon());
    imgMainIcon->SetVisible(true);
  }
}

void TfrmQKAboutBox::Label5Click(TObject* Sender) {
  if (auto label = As<TLabel>(Sender)) OpenDocument(label->Caption());
}

void ShowAboutBox(const String& ProductName, const String& ToolName, const String& SplashImgID, bool DoIcon,
                  const String& ProductImgID) {
  auto box = std::make_unique<TfrmQKAboutBox>(Application());
  box->AfterConstruction();
  box->FProductName = ProductName;
  box->FToolName = ToolName;
  box->FDoIcon = DoIcon;
  box->ShowModal();
}

}  // namespace qk
