// The cleanup, the exclusion pruning and the rename on entry lines as a
// language file may bring them: arbitrary text, one line each, in every
// list of a container on a small form. Lines may only go (or move to the
// holding list); none may be made up, and a rename keeps every line.
#include "platform/core/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/core/utf.h"
#include "runtime/qkcomp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

int HeldCount(const qk::TqkCustomLang& lang) { return lang.FTmpStrings ? lang.FTmpStrings->Count() : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // First byte: the number of languages; the rest: lines, "|" for the delimiter.
  if (size < 1) return 0;
  auto form = std::make_unique<qk::TForm>(nullptr);
  auto* lang = new qk::TqkLang(form.get());
  auto* button = new qk::TButton(form.get());
  button->SetName(u"Button1");
  lang->SetNumOfLanguages(1 + data[0] % 4);
  qk::String text = qk::Utf8ToString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  for (qk::Char& c : text)
    if (c == u'|') c = lang->LangDelimChar();
  qk::TStringList lines;
  lines.SetText(text);
  lang->SmartExcludeProps()->Assign(&lines);

  for (int k = 0; k < qk::StringsTypeCount; ++k) {
    qk::TStrings* list = lang->GetPropListByType(qk::TStringsType(k));
    if (!list) continue;
    list->Assign(&lines);
    const int before = list->Count() + HeldCount(*lang);
    try {
      lang->DelOldNames(*list, qk::TStringsType(k));
    } catch (const qk::EConvertError&) {
      // A Collections index that is no number: the caller hears of it.
    }
    Check(list->Count() + HeldCount(*lang) <= before, "DelOldNames made lines up");
    list->Assign(&lines);
  }
  lang->ExcludeProperties();
  for (int k = 0; k < qk::StringsTypeCount; ++k)
    if (qk::TStrings* list = lang->GetPropListByType(qk::TStringsType(k)))
      Check(list->Count() <= lines.Count(), "ExcludeProperties made lines up");

  const qk::String oldName = lines.Count() ? lines.Strings(0) : qk::String(u"Button1");
  const int captions = lang->Captions()->Count();
  lang->ComponentRenamed(oldName, u"Renamed");
  Check(lang->Captions()->Count() == captions, "ComponentRenamed changed the number of lines");
  return 0;
}
