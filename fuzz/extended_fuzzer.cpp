// Extended translations on random bytes: the "ValuesEx" decoder (whatever
// it reads encodes and decodes back unchanged), a form with a container
// read from the bytes (only the platform's errors, and what was read writes
// and reads back with the same items), and the bytes as a property path
// that is read and written (only conversion and list-index errors).
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/streams/componentstreams.h"
#include "platform/core/utf.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace qk;

class TfrmFuzzExtended : public TForm {
  QK_CLASS(TfrmFuzzExtended, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmFuzzExtended)

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::pair<String, String>> ItemsOf(TComponent& form) {
  std::vector<std::pair<String, String>> items;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto lang = As<TqkCustomLang>(form.Components(i)))
      for (int j = 0; j < lang->ExtendedTranslations()->Count(); ++j) {
        TqkExtendedItem* item = lang->ExtendedTranslations()->Items(j);
        items.emplace_back(item->Identifier(), item->Values());
      }
  return items;
}

void ReadForm(std::string_view bytes) {
  TfrmFuzzExtended form(nullptr);
  try {
    TReadOnlyMemoryStream input(bytes);
    ReadComponentFromStream(input, &form);
  } catch (const Exception&) {
    return;
  }
  TMemoryStream written;
  WriteComponentToStream(written, &form);
  TfrmFuzzExtended again(nullptr);
  written.SetPosition(0);
  ReadComponentFromStream(written, &again);
  Check(ItemsOf(again) == ItemsOf(form));
}

void UsePath(std::string_view bytes) {
  TfrmFuzzExtended form(nullptr);
  (new TButton(&form))->SetName(u"btOK");
  auto lang = new TqkLang(&form);
  lang->SetName(u"lang");
  const String path = Utf8ToString(bytes);
  const auto dot = path.find(u'=');
  try {
    lang->GetPropTypeByPath(path.substr(0, dot));
    lang->GetPropValueByPath(path.substr(0, dot));
    if (dot != String::npos) lang->SetPropValueByPath(path.substr(0, dot), path.substr(dot + 1));
  } catch (const EConvertError&) {
  } catch (const EListError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const String values = DecodeValuesEx(bytes);
  Check(DecodeValuesEx(EncodeValuesEx(values)) == values);
  ReadForm(bytes);
  UsePath(bytes);
  return 0;
}
