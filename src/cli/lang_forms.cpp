/*
 * Moves translations between the containers inside a form resource and a language file. A text
 * form is first turned into the binary format, and an outline of that gives the byte range of
 * every component and property. Extracting brings each container to life from its own bytes and
 * saves it under the class name of its form or frame. Embedding loads the language file into such
 * a container, finds which properties changed, and splices just those into the form's bytes.
 * Output is written only after all containers have been read and loaded, in the format the form
 * came in.
 */
#include "cli/lang_forms.h"

#include "cli/lang_holds.h"
#include "cli/lang_input.h"
#include "langfiles/qkbfile.h"
#include "platform/core/classregistry.h"
#include "platform/core/utf.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/formformat.h"
#include "platform/streams/formoutline.h"
#include "platform/streams/reader.h"
#include "platform/streams/stream.h"
#include "platform/streams/textform.h"
#include "platform/streams/writer.h"
#include "runtime/qkcomp.h"
#include "runtime/qklnglnk.h"

#include <algorithm>
#include <memory>

namespace qk {

namespace {

// A form resource in the binary format, remembering which format it came in.
struct TFormResource {
  std::string Binary;
  bool IsText = false;
  // Its offsets count from the start of Binary, so it fits those bytes only, not the text the form
  // may have come from.
  std::vector<TOutlinedComponent> Outline;
};

TFormResource ReadFormResource(const String& fileName) {
  TFormResource form;
  std::string bytes = ReadFileBytes(fileName);
  ReadingInput(fileName, [&] {
    // A resource without the binary signature is taken to be text; if it is not, the conversion
    // raises an error that names the file.
    if (bytes.starts_with(FormSignature)) {
      form.Binary = std::move(bytes);
    } else {
      form.IsText = true;
      TReadOnlyMemoryStream text(bytes);
      TMemoryStream binary;
      ObjectTextToBinary(text, binary);
      form.Binary = std::string(binary.Bytes());
    }
    form.Outline = OutlineForm(form.Binary);
  });
  return form;
}

// A text form is written anew from the binary, so its layout is the converter's and not that of
// the input.
std::string InOwnFormat(const TFormResource& form, const std::string& binary) {
  if (!form.IsText) return binary;
  TReadOnlyMemoryStream input(binary);
  TMemoryStream text;
  ObjectBinaryToText(input, text);
  return std::string(text.Bytes());
}

// The container classes this program knows; the linked container's file
// is otherwise not part of the program.
TClass ContainerClass(const String& className) {
  // Runs once, at the first call, and so before the first lookup of a class; the comma expression
  // is there to give the static a value.
  static const bool linkedRegistered = (RegisterClass<TqkLangLinked>(), true);
  (void)linkedRegistered;
  const TClass cls = GetClass(className);
  return cls && cls->InheritsFrom(TqkCustomLang::StaticClass()) ? cls : nullptr;
}

// The class whose keys a container's lines carry: its form's, or the
// frame's it sits in.
String OwnerClassOf(const std::vector<TOutlinedComponent>& outline, int index) {
  // Climbs from the container's parent until it meets an inline component, which is a frame, or
  // the root at index 0. With form 0, frame 1 and the container in that frame, it stops at 1 and
  // gives the frame's class; if 1 were a plain panel, it would go on to 0 and give the form's. A
  // container that is itself the root has no parent and gets an empty name.
  int at = outline[static_cast<std::size_t>(index)].Parent;
  while (at > 0 && !outline[static_cast<std::size_t>(at)].Flags.Contains(ffInline))
    at = outline[static_cast<std::size_t>(at)].Parent;
  return at < 0 ? String() : outline[static_cast<std::size_t>(at)].ClassName;
}

// Without properties the start equals the end: an empty range that still marks where new ones are
// to be inserted.
std::size_t PropertiesStart(const TOutlinedComponent& component) {
  return component.Properties.empty() ? component.PropertiesEnd : component.Properties.front().Start;
}

// The container as a stream of its own: what the resource holds for it,
// without its prefix and children. References to other components and
// handlers of the form cannot resolve there and are left unset.
std::unique_ptr<TqkCustomLang> ReadContainer(const std::string& binary, const TOutlinedComponent& component,
                                             TClass cls) {
  TMemoryStream stream;
  {
    // The writer is closed before raw bytes are added, so that what it may still buffer comes
    // first in the stream.
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WriteStr(component.ClassName);
    writer.WriteStr(component.Name);
  }
  const std::size_t start = PropertiesStart(component);
  stream.WriteBuffer(binary.data() + start, static_cast<std::int64_t>(component.PropertiesEnd - start));
  // One zero ends the property list and the other the empty list of children. The length is given
  // because the string itself consists of zeros.
  stream.WriteBuffer("\0\0", 2);
  stream.SetPosition(0);
  std::unique_ptr<TqkCustomLang> lang(static_cast<TqkCustomLang*>(cls->CreateInstance(nullptr)));
  TReader reader(stream);
  reader.OnError = [](TReader&, const String&, bool& handled) { handled = true; };
  reader.ReadRootComponent(lang.get());
  return lang;
}

struct TFoundContainer {
  int Index;
  TClass Class;
};

// The result follows the outline's order, which embedding relies on when it replaces from the
// back.
std::vector<TFoundContainer> ContainersOf(const std::vector<TOutlinedComponent>& outline) {
  std::vector<TFoundContainer> found;
  for (int i = 0; i < static_cast<int>(outline.size()); ++i)
    if (const TClass cls = ContainerClass(outline[static_cast<std::size_t>(i)].ClassName)) found.push_back({i, cls});
  return found;
}

std::vector<TFoundContainer> RequiredContainersOf(const TFormResource& form, const String& fileName) {
  auto found = ContainersOf(form.Outline);
  if (found.empty()) throw EInputError(fileName, u"no translation container in the form");
  return found;
}

// The properties a loaded file may change, as the writer writes them.
bool FileMayChange(StringView name) {
  return name == u"TranslationData" || name == u"LangNames.Strings" || name == u"NumOfLanguages" ||
         name == u"StoreAsUTF8";
}

// name → bytes (name and value) of those properties, as lang is written.
std::vector<std::pair<String, std::string>> ChangeableProperties(TqkCustomLang& lang) {
  TMemoryStream stream;
  // The temporary writer is gone at the end of this statement, so the stream is complete when its
  // bytes are taken. Properties at their default are not written and will be missing from the
  // result.
  TWriter(stream).WriteRootComponent(&lang);
  const std::string bytes(stream.Bytes());
  std::vector<std::pair<String, std::string>> found;
  const std::vector<TOutlinedComponent> outline = OutlineForm(bytes);
  for (const TOutlinedProperty& prop : outline.front().Properties)
    if (FileMayChange(prop.Name)) found.emplace_back(prop.Name, bytes.substr(prop.Start, prop.End - prop.Start));
  return found;
}

const std::string* Find(const std::vector<std::pair<String, std::string>>& props, StringView name) {
  for (const auto& [propName, bytes] : props)
    if (propName == name) return &bytes;
  return nullptr;
}

// The container's properties with those the file changed replaced, dropped
// (back at their default) or added at the end; everything else as it was.
std::string EmbeddedProperties(const std::string& binary, const TOutlinedComponent& component,
                               TqkCustomLang& before, TqkCustomLang& after) {
  // Both sides come from the same writer, so a value the form merely spells in another way does
  // not count as changed.
  const auto old = ChangeableProperties(before);
  const auto changed = ChangeableProperties(after);
  // Unchanged means missing on both sides or present on both with the same bytes. Present before
  // and missing after is a change: the property went back to its default.
  const auto unchanged = [&](StringView name) {
    const std::string* a = Find(old, name);
    const std::string* b = Find(changed, name);
    return a ? b && *a == *b : !b;
  };
  std::string properties;
  std::vector<String> placed;
  for (const TOutlinedProperty& prop : component.Properties) {
    if (!FileMayChange(prop.Name) || unchanged(prop.Name)) {
      // Copies the form's own bytes rather than the writer's, so untouched properties stay
      // identical.
      properties.append(binary, prop.Start, prop.End - prop.Start);
    } else if (const std::string* bytes = Find(changed, prop.Name)) {
      properties += *bytes;
    }
    placed.push_back(prop.Name);
  }
  // Adds what the form did not have. If it held no NumOfLanguages and the load changed the count,
  // the new property lands here; one the writer gives equally before and after is left out.
  for (const auto& [name, bytes] : changed)
    if (std::find(placed.begin(), placed.end(), name) == placed.end() && !unchanged(name)) properties += bytes;
  return properties;
}

}  // namespace

void ExtractTranslations(const TLangArgs& args) {
  const String& formFile = args.Files[0];
  CheckInputFile(formFile);
  const TFormResource form = ReadFormResource(formFile);
  // Every container read and checked before the first is written.
  std::vector<std::unique_ptr<TqkCustomLang>> langs;
  for (const TFoundContainer& found : RequiredContainersOf(form, formFile)) {
    const TOutlinedComponent& component = form.Outline[static_cast<std::size_t>(found.Index)];
    auto lang = ReadContainer(form.Binary, component, found.Class);
    lang->OwnerClassName4Loading = OwnerClassOf(form.Outline, found.Index);
    // The encoding must be settled before the check below, which asks the container whether the
    // file will be ANSI.
    if (args.Utf8) lang->SetStoreAsUTF8(*args.Utf8);
    if (!IsQKBFileName(*args.Output)) CheckQklFileHolds(*lang, *args.Output, args.Delimiter);
    langs.push_back(std::move(lang));
  }
  for (const auto& lang : langs) {
    if (IsQKBFileName(*args.Output))
      lang->SaveAllToBinaryFile(*args.Output);
    else
      lang->SaveAllToFile(*args.Output, args.Delimiter);
  }
}

std::string EmbedIntoForm(const std::string& binary, const std::function<void(TqkCustomLang& lang)>& load) {
  const std::vector<TOutlinedComponent> outline = OutlineForm(binary);
  const auto containers = ContainersOf(outline);
  std::string embedded = binary;
  // From the last one back, so that the ranges of those before stay where they were.
  for (auto found = containers.rbegin(); found != containers.rend(); ++found) {
    const TOutlinedComponent& component = outline[static_cast<std::size_t>(found->Index)];
    // Read twice from the original bytes: one copy stays as it was for comparison, the other goes
    // through the load.
    const auto before = ReadContainer(binary, component, found->Class);
    const auto after = ReadContainer(binary, component, found->Class);
    after->OwnerClassName4Loading = OwnerClassOf(outline, found->Index);
    load(*after);
    const std::size_t start = PropertiesStart(component);
    // New properties may be longer or shorter than the old. With ranges 100 to 180 and 300 to 350,
    // replacing the second first leaves 100 to 180 valid.
    embedded.replace(start, component.PropertiesEnd - start, EmbeddedProperties(binary, component, *before, *after));
  }
  return embedded;
}

void EmbedTranslations(const TLangArgs& args) {
  const String& formFile = args.Files[0];
  const String& languageFile = args.Files[1];
  CheckInputFile(formFile);
  CheckInputFile(languageFile);
  const TFormResource form = ReadFormResource(formFile);
  // Called only for its error: without a container the embedding would change nothing and the form
  // would be written out as it was.
  RequiredContainersOf(form, formFile);
  const std::string binary = EmbedIntoForm(form.Binary, [&](TqkCustomLang& lang) {
    ReadingInput(languageFile, [&] {
      // Merging takes the file in either case without looking at its name, and reports failure by
      // returning false, which is turned into an error here.
      if (args.Merge) {
        if (!lang.MergeAllFromFile(languageFile)) throw EInputError(languageFile, u"cannot be merged");
      } else if (IsQKBFileName(languageFile)) {
        lang.LoadAllFromBinaryFile(languageFile);
      } else {
        lang.LoadAllFromFile(languageFile, true);
      }
    });
  });
  WriteFileAtomically(*args.Output, InOwnFormat(form, binary));
}

}  // namespace qk
