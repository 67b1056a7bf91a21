// The utility's settings on random file content: restoring never fails,
// leaves every stored property a value its property takes (the interface
// language one that the dispatcher and its container agree on, also where
// the container refused a number the dispatcher had taken) and the recent
// files within their capacity without a name twice; what was restored is
// saved and, restored into a fresh window, gives the same values again (as
// far as UTF-8, the saved file's encoding, holds them).
#include "app/formstorage.h"
#include "app/mrumanager.h"
#include "platform/core/format.h"
#include "platform/core/utf.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct TWindow {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TRadioGroup* SourceType = new TRadioGroup(Form.get());
  TOpenDialog* Dialog = new TOpenDialog(Form.get());
  TFormStorage* Storage = new TFormStorage(Form.get());
  TMRUManager* Mru = new TMRUManager(Form.get());
  TqkLangDispatcher* Dispatcher = new TqkLangDispatcher(Form.get());
  TqkLang* Lang = new TqkLang(Form.get());

  explicit TWindow(const String& fileName) {
    SourceType->SetName(u"rgSourceType");
    SourceType->Items()->Add(u"Pascal");
    SourceType->Items()->Add(u"C++");
    SourceType->SetItemIndex(0);
    Dialog->SetName(u"odSourceFile");
    Mru->SetName(u"mruSourceFiles");
    Dispatcher->SetName(u"qkLangDispatcher1");
    Dispatcher->SetNumOfLanguages(3);
    Lang->SetLangDispatcher(Dispatcher);
    Storage->SetIniFileName(fileName);
    Storage->SetIniSection(u"RecoverStrings");
    for (const char16_t* prop : {u"rgSourceType.ItemIndex", u"odSourceFile.FilterIndex", u"odSourceFile.Title",
                                 u"qkLangDispatcher1.ActiveLanguage"})
      Storage->StoredProps()->Add(prop);
    Storage->SetStoredValue(u"Delimiter", u"~!@#");
    Mru->SetIniStorage(Storage);
  }

  String State() const {
    const TRect bounds = Form->BoundsRect();
    String state = Format(u"%d|%d|%d|%d,%d,%d,%d|", {SourceType->ItemIndex(), Dialog->FilterIndex(),
                                                     Dispatcher->ActiveLanguage(), bounds.Left, bounds.Top,
                                                     bounds.Right, bounds.Bottom}) +
                   Dialog->Title() + u"|" + Storage->GetStoredValue(u"Delimiter") + u"|";
    for (int i = 0; i < Mru->Strings()->Count(); ++i) state += Mru->Strings()->Strings(i) + u"|";
    return state;
  }
};

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string input = TempFile("-settings-in.ini"), output = TempFile("-settings-out.ini");
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TWindow first(Utf8ToString(input));
  first.Storage->RestoreFormPlacement();
  Check(first.SourceType->ItemIndex() >= -1 && first.SourceType->ItemIndex() < 2);
  const int language = first.Dispatcher->ActiveLanguage();
  Check(language >= 1 && language <= 3 && first.Lang->ActiveLanguage() == language);
  Check(first.Mru->Strings()->Count() <= first.Mru->Capacity());
  for (int i = 0; i < first.Mru->Strings()->Count(); ++i)
    Check(first.Mru->Strings()->IndexOfName(first.Mru->Strings()->Strings(i)) == i);

  // Values a line break would split cannot be written; the save refuses
  // them whole, which the window reports. Everything else reads back.
  first.Storage->SetIniFileName(Utf8ToString(output));
  std::filesystem::remove(output);
  try {
    first.Storage->SaveFormPlacement();
  } catch (const Exception&) {
    return 0;
  }
  TWindow second(Utf8ToString(output));
  second.Storage->RestoreFormPlacement();
  // The settings are saved as UTF-8, which holds every character but a lone
  // surrogate that a UTF-16 file may bring.
  Check(second.State() == Utf8ToString(StringToUtf8(first.State())));
  return 0;
}
