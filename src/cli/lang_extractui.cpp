#include "cli/lang_extractui.h"

#include "cli/lang_holds.h"
#include "cli/lang_input.h"
#include "langfiles/qkbfile.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "runtime/qklnglnk.h"
#include "uiforms/uicomponents.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace qk {

namespace {

// An empty file of its own in the system's temporary folder (made at once,
// so that no other program can take its name), removed whatever happens.
class TScratchFile {
public:
  TScratchFile() {
    std::string path = (std::filesystem::temp_directory_path() / "qklang-extract-ui-XXXXXX.qkl").string();
    const int descriptor = ::mkstemps(path.data(), 4);
    if (descriptor < 0) throw EInputError(Utf8ToString(path), u"cannot make a scratch file");
    ::close(descriptor);
    FPath = std::move(path);
  }
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  ~TScratchFile() { std::remove(FPath.c_str()); }
  String Name() const { return Utf8ToString(FPath); }

private:
  std::string FPath;
};

void ExtractForm(const String& formFile, const TLangArgs& args) {
  const uiforms::TUiForm form = ReadingInput(formFile, [&] { return uiforms::ReadUiForm(ReadFileBytes(formFile)); });
  const String& output = *args.Output;

  // What the file holds of the form, every language.
  uiforms::TUiFormComponents held(form);
  TqkLangLinked lang(&held.Owner());
  lang.SetStoreAsUTF8(true);
  if (FileExists(output) && !IsSpecialFile(output))
    ReadingInput(output, [&] {
      if (IsQKBFileName(output))
        lang.LoadAllFromBinaryFile(output);
      else
        lang.LoadAllFromFile(output, true);
    });
  if (args.Utf8) lang.SetStoreAsUTF8(*args.Utf8);

  // The form's texts, as a container collects them from its window, taken
  // in as language 1 by the suite's own load of one language.
  uiforms::TUiFormComponents fresh(form);
  TqkLangLinked collected(&fresh.Owner());
  collected.SetStoreAsUTF8(true);
  collected.LangNames()->Clear();
  collected.LangNames()->Add(lang.LangNames()->Strings(0));
  collected.BuildList();
  TScratchFile scratch;
  collected.SaveAllToFile(scratch.Name(), args.Delimiter);
  lang.LoadLanguage(scratch.Name(), lang.LangNames()->Strings(0));

  if (IsQKBFileName(output))
    lang.SaveAllToBinaryFile(output);
  else {
    CheckQklFileHolds(lang, output, args.Delimiter);
    lang.SaveAllToFile(output, args.Delimiter);
  }
}

}  // namespace

void ExtractUiTexts(const TLangArgs& args) {
  for (const String& form : args.Files) ExtractForm(form, args);
}

}  // namespace qk
