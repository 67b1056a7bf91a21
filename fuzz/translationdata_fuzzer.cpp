// The embedded translation data on random bytes. The first byte picks the
// container's settings the reader depends on (StoreAsUTF8, IsInheritedOwner,
// the number of languages, a linked container); the rest is the block. Any
// block reads without an error, and what was read writes and reads back
// into a fresh container (without an owner, so that no line moves) with
// the same lists.
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "platform/streams/stream.h"
#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace qk;

class TfrmFuzzData : public TForm {
  QK_CLASS(TfrmFuzzData, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmFuzzData)

void Check(bool condition) {
  if (!condition) std::abort();
}

TqkCustomLang* NewContainer(TComponent* owner, std::uint8_t settings) {
  TqkCustomLang* lang = settings & 1 ? static_cast<TqkCustomLang*>(new TqkLangLinked(owner)) : new TqkLang(owner);
  lang->SetStoreAsUTF8(settings & 2);
  lang->SetNumOfLanguages(1 + ((settings >> 2) & 3));
  return lang;
}

std::vector<std::vector<String>> ListsOf(const TqkCustomLang& lang) {
  std::vector<std::vector<String>> lists;
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (const TStrings* list = lang.GetPropListByType(TStringsType(kind))) {
      lists.emplace_back();
      for (int i = 0; i < list->Count(); ++i) lists.back().push_back(list->Strings(i));
    }
  return lists;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t settings = data[0];
  const std::string_view block(reinterpret_cast<const char*>(data + 1), size - 1);
  TfrmFuzzData form(nullptr);
  TqkCustomLang* lang = NewContainer(&form, settings);
  lang->SetIsInheritedOwner(settings & 16);
  lang->Captions()->Add(u"Kept\x01x\x01");
  TReadOnlyMemoryStream input(block);
  lang->ReadTranslationData(input);

  TMemoryStream written;
  lang->WriteTranslationData(written);
  // Without an owner nothing moves to the top: the lines come back in order.
  std::unique_ptr<TqkCustomLang> back(NewContainer(nullptr, settings));
  back->SetStoreAsUTF8(false);
  TReadOnlyMemoryStream again(written.Bytes());
  back->ReadTranslationData(again);
  Check(ListsOf(*lang) == ListsOf(*back));
  return 0;
}
