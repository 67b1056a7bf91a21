/*
 * Fills and shows a modal about dialog. ShowAboutBox creates the form, hands the caller's texts
 * and icon choice over in fields, and runs it modally. Loaded binds the controls by name and draws
 * the emblem, and FormShow then turns those fields and the version information into captions.
 */
#include "app/aboutbox.h"

#include "app/emblem.h"
#include "app/formfields.h"
#include "platform/core/format.h"
#include "platform/core/published.h"
#include "platform/forms/application.h"
#include "platform/forms/desktop.h"
#include "runtime/qklnglnk.h"

#include <memory>

namespace qk {

QK_IMPLEMENT_CLASS(TfrmQKAboutBox, Method(u"FormShow", &TfrmQKAboutBox::FormShow),
                   Method(u"Label5Click", &TfrmQKAboutBox::Label5Click))

void TfrmQKAboutBox::Loaded() {
  inherited::Loaded();
  Label3 = FindField<TLabel>(this, u"Label3");
  lbToolVersion = FindField<TLabel>(this, u"lbToolVersion");
  lbProductName = FindField<TLabel>(this, u"lbProductName");
  Label1 = FindField<TLabel>(this, u"Label1");
  Label2 = FindField<TLinkLabel>(this, u"Label2");
  Label5 = FindField<TLinkLabel>(this, u"Label5");
  lbCopyright = FindField<TLabel>(this, u"lbCopyright");
  imgToolSplash = FindField<TImage>(this, u"imgToolSplash");
  imgToolName = FindField<TImage>(this, u"imgToolName");
  imgMainIcon = FindField<TImage>(this, u"imgMainIcon");
  OKButton = FindField<TButton>(this, u"OKButton");
  qkLangLinked1 = FindField<TqkLangLinked>(this, u"qkLangLinked1");
  // Each image gets the emblem for its own width; one that was not found is skipped.
  for (auto picture : {imgToolSplash, FindField<TImage>(this, u"Image2")})
    if (picture) picture->Picture()->LoadFromBytes(EmblemPng(picture->Width()));
}

void TfrmQKAboutBox::FormShow(TObject* Sender) {
  // The caption set so far serves as the format text, so a translated caption must keep its
  // placeholder for the tool name.
  SetCaption(Format(Caption(), {FToolName}));
  // Missing strings leave the labels with their design texts.
  const String fileVersion = VersionString(*FVersionInfo, u"FileVersion");
  if (!fileVersion.empty()) lbToolVersion->SetCaption(Format(lbToolVersion->Caption(), {fileVersion}));
  const String copyright = VersionString(*FVersionInfo, u"LegalCopyright");
  if (!copyright.empty()) lbCopyright->SetCaption(copyright);
  // The caller's product name wins; the version information only fills in for an empty one.
  if (FProductName.empty()) FProductName = VersionString(*FVersionInfo, u"ProductName");
  if (!FProductName.empty())
    lbProductName->SetCaption(FProductName + u" " + VersionString(*FVersionInfo, u"ProductVersion"));
  if (FDoIcon) {
    imgMainIcon->Picture()->Assign(Application()->Icon());
    imgMainIcon->SetVisible(true);
  }
}

void TfrmQKAboutBox::Label5Click(TObject* Sender) {
  // The label's caption is itself what gets opened, so changing that text changes the target.
  if (auto label = As<TLabel>(Sender)) OpenDocument(label->Caption());
}

void ShowAboutBox(const String& ProductName, const String& ToolName, const String& SplashImgID, bool DoIcon,
                  const String& ProductImgID) {
  auto box = std::make_unique<TfrmQKAboutBox>(Application());
  box->AfterConstruction();
  // These fields must be set before ShowModal, because FormShow reads them.
  box->FProductName = ProductName;
  box->FToolName = ToolName;
  box->FDoIcon = DoIcon;
  box->ShowModal();
}

}  // namespace qk
