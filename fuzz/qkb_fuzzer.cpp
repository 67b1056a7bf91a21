// QKB files on random bytes: reading the whole file and loading one record
// into a live container. Any file gives a result or an error; a container
// whose load fails keeps every line it had and is left unmarked.
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "platform/streams/stream.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qkcomp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace qk;

class TfrmFuzzQkb : public TForm {
  QK_CLASS(TfrmFuzzQkb, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmFuzzQkb)

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    TReadOnlyMemoryStream stream(bytes);
    TQKBFileManager manager;
    try {
      manager.LoadAllFromStream(stream);
      Check(manager.Owners()->Count() == manager.CompCount());
      TMemoryStream written;
      manager.SaveToStream(written);
    } catch (const Exception&) {
      Check(manager.CompCount() == 0);
    }
  }
  TfrmFuzzQkb form(nullptr);
  auto* lang = new TqkLang(&form);
  lang->Captions()->Add(u"Kept\x01text\x01");
  TReadOnlyMemoryStream stream(bytes);
  try {
    TQKBFileManager().LoadFromStream(*lang, u"TfrmFuzzQkb", stream);
  } catch (const Exception&) {
    Check(lang->Captions()->Count() == 1 && lang->Captions()->Strings(0) == u"Kept\x01text\x01");
  }
  Check(!lang->FQKBLoading);
  return 0;
}
