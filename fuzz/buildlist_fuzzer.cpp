// Building the lists of a small form over entry lines as a language file
// may bring them: arbitrary text, one line each, in every list. The build
// must swallow what it cannot read, leave the container as it found it
// (DoRaiseExceptions, no holding list), and a second build must find
// everything in place.
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "runtime/qkcomp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

std::vector<qk::String> Snapshot(const qk::TqkCustomLang& lang) {
  std::vector<qk::String> lines;
  for (int k = 0; k < qk::StringsTypeCount; ++k)
    if (const qk::TStrings* list = lang.GetPropListByType(qk::TStringsType(k))) {
      lines.push_back(u"--");
      for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
    }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // First byte: the number of languages, the active one and AutoSkipEmpties;
  // the rest: lines, "|" for the delimiter.
  if (size < 1) return 0;
  auto form = std::make_unique<qk::TForm>(nullptr);
  form->SetName(u"Form1");
  form->SetCaption(u"Main");
  auto* lang = new qk::TqkLang(form.get());
  auto* button = new qk::TButton(form.get());
  button->SetName(u"Button1");
  button->SetCaption(u"OK");
  button->Font()->SetName(u"Arial");
  auto* label = new qk::TLabel(form.get());
  label->SetName(u"Label1");
  auto* list = new qk::TListBox(form.get());
  list->SetName(u"ListBox1");
  list->Items()->SetCommaText(u"a,b");
  const int languages = 1 + data[0] % 4;
  lang->SetNumOfLanguages(languages);
  lang->SetActiveLanguage(1 + (data[0] >> 2) % languages);
  lang->SetAutoSkipEmpties((data[0] & 0x80) != 0);
  lang->SetDoRaiseExceptions(true);
  qk::String text = qk::Utf8ToString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  for (qk::Char& c : text)
    if (c == u'|') c = lang->LangDelimChar();
  qk::TStringList lines;
  lines.SetText(text);
  for (int k = 0; k < qk::StringsTypeCount; ++k)
    if (qk::TStrings* target = lang->GetPropListByType(qk::TStringsType(k))) target->Assign(&lines);

  lang->BuildList();
  Check(lang->DoRaiseExceptions(), "DoRaiseExceptions was not put back");
  Check(!lang->FTmpStrings, "the holding list outlived the build");
  const std::vector<qk::String> built = Snapshot(*lang);
  lang->BuildList();
  Check(Snapshot(*lang) == built, "a second build changed the lists");
  return 0;
}
