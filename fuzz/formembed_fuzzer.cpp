// qklang embed's walk over a form resource on random bytes: the outline of
// any stream stays inside it and nests properly; embedding changes nothing
// before the first container, and embedding the same lists into the
// result again gives the same bytes.
#include "cli/lang_forms.h"
#include "platform/core/classregistry.h"
#include "platform/core/exceptions.h"
#include "platform/streams/formoutline.h"
#include "runtime/qkcomp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckOutline(const std::vector<TOutlinedComponent>& outline, std::size_t size) {
  for (const TOutlinedComponent& component : outline) {
    Check(component.Start < component.PropertiesEnd && component.PropertiesEnd < component.End &&
          component.End <= size);
    std::size_t at = component.Start;
    for (const TOutlinedProperty& prop : component.Properties) {
      Check(at <= prop.Start && prop.Start < prop.End && prop.End <= component.PropertiesEnd);
      at = prop.End;
    }
    if (component.Parent >= 0) {
      const TOutlinedComponent& parent = outline[static_cast<std::size_t>(component.Parent)];
      Check(parent.PropertiesEnd < component.Start && component.End < parent.End);
    }
  }
}

// As a language file would: the list replaced by a fixed one.
void SetCaptions(TqkCustomLang& lang) {
  lang.Captions()->Clear();
  lang.Captions()->Add(u"Fuzz\x01" u"a\x01" u"b\x01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<TOutlinedComponent> outline;
  try {
    outline = OutlineForm(bytes);
  } catch (const Exception&) {
    return 0;
  }
  CheckOutline(outline, bytes.size());
  std::string once;
  try {
    once = EmbedIntoForm(bytes, SetCaptions);
  } catch (const Exception&) {
    return 0;
  }
  std::size_t firstContainer = bytes.size();
  for (const TOutlinedComponent& component : outline)
    if (const TClass cls = GetClass(component.ClassName); cls && cls->InheritsFrom(TqkCustomLang::StaticClass())) {
      firstContainer = component.Start;
      break;
    }
  Check(once.compare(0, firstContainer, bytes, 0, firstContainer) == 0);
  CheckOutline(OutlineForm(once), once.size());
  Check(EmbedIntoForm(once, SetCaptions) == once);
  return 0;
}
