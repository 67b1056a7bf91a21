// Qt Designer forms as qklang extract-ui reads them: any bytes either are a
// form or raise EUiFormError, and a form read gives components whose texts a
// container collects twice over to the same lines.
#include "runtime/qklnglnk.h"
#include "uiforms/uicomponents.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<qk::String> Lines(const qk::TqkCustomLang& lang) {
  std::vector<qk::String> lines;
  for (int kind = 0; kind < qk::StringsTypeCount; ++kind)
    if (const qk::TStrings* list = lang.GetPropListByType(qk::TStringsType(kind)))
      for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qk::uiforms::TUiForm form;
  try {
    form = qk::uiforms::ReadUiForm(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const qk::uiforms::EUiFormError&) {
    return 0;
  }
  qk::uiforms::TUiFormComponents components(form);
  qk::TqkLangLinked lang(&components.Owner());
  lang.BuildList();
  const std::vector<qk::String> first = Lines(lang);
  lang.BuildList();
  if (Lines(lang) != first) {
    std::fprintf(stderr, "a second collection changed the lines\n");
    std::abort();
  }
  return 0;
}
