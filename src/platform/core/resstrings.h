// String resources: texts kept under 16-bit identifiers in a module's string
// table, so that every message a program shows is loaded in one place and
// can be translated there. The program's module (MainInstance) holds the
// strings the program adds under numbers of its own and the resource strings
// declared in code (the platform's, the suite's, the program's), which are
// numbered from 65535 down, as a linker numbers them.
//
// Every load of the process goes through LoadResString (LoadStr and
// FmtLoadStr build on it), so one loader set with SetResStringLoader sees,
// and may replace, every resource string the process shows.
#pragma once

#include "platform/core/format.h"
#include "platform/core/string.h"

#include <cstdint>
#include <initializer_list>
#include <map>

namespace qk {

// One module's string table; MainInstance is the program's.
class TResourceModule {
public:
  // Adds or replaces the string under identifier.
  void AddString(std::uint16_t identifier, String text);
  // Adds text under the highest free identifier, counting down from 65535;
  // EListError when every identifier is taken.
  std::uint16_t DeclareString(String text);
  // The string under identifier, or nullptr.
  const String* FindString(std::uint16_t identifier) const;

private:
  std::map<std::uint16_t, String> FStrings;
  std::uint16_t FNextDeclared = 65535;
};

// The program's own module.
TResourceModule& MainInstance();

// Where a resource string lives: a module and an identifier in its table.
struct TResStringRec {
  const TResourceModule* Module;  // the module whose table holds it
  std::uint16_t Identifier;  // the string's number in the module's table
};

// Declares a resource string in the program's module. Declare each once,
// in a function-local static, so it is numbered on first use.
TResStringRec DeclareResourceString(String text);

// The string resource under identifier in module, cut to 1023 characters
// as the system's loader cuts it; empty when the module has none.
String LoadStringResource(const TResourceModule& module, std::uint16_t identifier);
// The text of rec straight from its module, whatever loader is set.
String LoadResStringFromModule(const TResStringRec& rec);

// Replaces the text of every resource-string load of the process; nullptr
// puts back the plain load from the module.
using TResStringLoader = String (*)(const TResStringRec& rec);
void SetResStringLoader(TResStringLoader loader);
TResStringLoader ResStringLoader();  // the loader set; nullptr for the plain load

// The text of a resource string, through the loader when one is set.
String LoadResString(const TResStringRec& rec);
// The string under identifier in the program's module; empty for an
// identifier outside 0..65535 or absent.
String LoadStr(int identifier);
// LoadStr formatted with args (Format's rules and errors).
String FmtLoadStr(int identifier, std::initializer_list<TVarRec> args);

}  // namespace qk
