// The about box: the tool's name, its version and the product's from the
// program's version information, the copyright, and links to the home pages
// opened with the desktop's browser. Its linked container follows the main
// window's dispatcher and takes the common lists from the main window's
// container.
#pragma once

#include "app/versioninfo.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk {

class TqkLangLinked;

class TfrmQKAboutBox : public TForm {
  QK_CLASS(TfrmQKAboutBox, TForm)
public:
  explicit TfrmQKAboutBox(TComponent* owner) : TForm(owner) {}

  void FormShow(TObject* Sender);
  void Label5Click(TObject* Sender);
  void Loaded() override;

  String FProductName;
  String FToolName;
  bool FDoIcon = false;
  // Where the version labels come from: the program's own unless a caller
  // (a test) says otherwise.
  const TVersionInfo* FVersionInfo = &ProgramVersionInfo();

  TLabel* Label3 = nullptr;
  TLabel* lbToolVersion = nullptr;
  TLabel* lbProductName = nullptr;
  TLabel* Label1 = nullptr;
  TLinkLabel* Label2 = nullptr;
  TLinkLabel* Label5 = nullptr;
  TLabel* lbCopyright = nullptr;
  TImage* imgToolSplash = nullptr;
  TImage* imgToolName = nullptr;
  TImage* imgMainIcon = nullptr;
  TButton* OKButton = nullptr;
  TqkLangLinked* qkLangLinked1 = nullptr;
};

// Shows the about box modally and frees it. The program carries no bitmap
// resources, so the image IDs name nothing and are not used; DoIcon shows
// the application's icon.
void ShowAboutBox(const String& ProductName, const String& ToolName, const String& SplashImgID, bool DoIcon,
                  const String& ProductImgID);

}  // namespace qk
