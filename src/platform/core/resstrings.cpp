/*
 * Stores texts by 16-bit number and reads them back through one replaceable function. A declared
 * string goes into MainInstance's table, and the record handed back carries the module and number
 * that a later load needs. LoadStr builds the same kind of record from a plain number, and
 * LoadResString passes it to CurrentLoader or, with none set, to LoadResStringFromModule.
 */
#include "platform/core/resstrings.h"

#include "platform/core/exceptions.h"

namespace qk {

namespace {

// The system's string loader fills a buffer of 1024 characters, the last
// one kept for the terminating null.
constexpr std::size_t MaxResourceStringLength = 1023;

TResStringLoader CurrentLoader = nullptr;

}  // namespace

void TResourceModule::AddString(std::uint16_t identifier, String text) {
  FStrings[identifier] = std::move(text);
}

std::uint16_t TResourceModule::DeclareString(String text) {
  // FNextDeclared stays on the number last given out, so the next call steps past it and past
  // numbers taken by AddString: with 65535 and 65534 in use, the text gets 65533.
  while (FStrings.contains(FNextDeclared)) {
    if (FNextDeclared == 0) throw EListError(u"Too many resource strings declared");
    --FNextDeclared;
  }
  std::uint16_t identifier = FNextDeclared;
  FStrings.emplace(identifier, std::move(text));
  return identifier;
}

const String* TResourceModule::FindString(std::uint16_t identifier) const {
  auto found = FStrings.find(identifier);
  return found == FStrings.end() ? nullptr : &found->second;
}

TResourceModule& MainInstance() {
  static TResourceModule module;
  return module;
}

TResStringRec DeclareResourceString(String text) {
  return {&MainInstance(), MainInstance().DeclareString(std::move(text))};
}

String LoadStringResource(const TResourceModule& module, std::uint16_t identifier) {
  const String* text = module.FindString(identifier);
  if (!text) return String();
  return text->substr(0, MaxResourceStringLength);
}

String LoadResStringFromModule(const TResStringRec& rec) {
  return rec.Module ? LoadStringResource(*rec.Module, rec.Identifier) : String();
}

void SetResStringLoader(TResStringLoader loader) { CurrentLoader = loader; }

TResStringLoader ResStringLoader() { return CurrentLoader; }

// A loader that wants the stored text must call LoadResStringFromModule; calling LoadResString
// would enter the loader again without end.
String LoadResString(const TResStringRec& rec) {
  return CurrentLoader ? CurrentLoader(rec) : LoadResStringFromModule(rec);
}

String LoadStr(int identifier) {
  // Without this check the cast would wrap, and 65536 would load string 0.
  if (identifier < 0 || identifier > 65535) return String();
  return LoadResString({&MainInstance(), static_cast<std::uint16_t>(identifier)});
}

String FmtLoadStr(int identifier, std::initializer_list<TVarRec> args) {
  return Format(LoadStr(identifier), args);
}

}  // namespace qk
