// The QKL reader on arbitrary bytes: every list and the extended
// translations loaded into a container, then written and read back, and one
// language picked out of the bytes. A QKL file is an INI text whatever it
// holds, so nothing may fail; the texts of an ANSI file are decoded with a
// Cyrillic and a multi-byte code page too.
#include "platform/core/stringlist.h"
#include "platform/streams/stream.h"
#include "runtime/qkcomp.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Prepare(qk::TqkLang& lang) {
  lang.OwnerClassName4Loading = u"TfrmA";
  lang.CharSets()->Add(u"TfrmA\x01" u"ANSI_CHARSET\x01RUSSIAN_CHARSET\x01SHIFTJIS_CHARSET\x01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qk::TqkLang lang(nullptr);
  Prepare(lang);
  qk::TBytesStream stream(bytes);
  lang.LoadAllFromStream(&stream, false, true);
  lang.MergeAllFromStreamDNC(stream);

  qk::TMemoryStream saved;
  lang.SaveAllToStream(saved, u"~!@#");
  qk::TqkLang again(nullptr);
  Prepare(again);
  again.LoadAllFromStream(&saved, true, true);
  if (again.NumOfLanguages() < 1) std::abort();
  return 0;
}
