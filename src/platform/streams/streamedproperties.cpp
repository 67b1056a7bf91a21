#include "platform/streams/streamedproperties_p.h"

#include "platform/core/component.h"
#include "platform/core/rtti.h"
#include "platform/core/strings.h"
#include "platform/streams/reader.h"
#include "platform/streams/writer.h"

#include <cstdint>

namespace qk {

namespace {

// The two signed 16-bit halves of DesignInfo: 0 is Left, 1 is Top.
std::int16_t DesignHalf(std::int32_t info, int half) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(info) >> (16 * half));
}

std::int32_t WithDesignHalf(std::int32_t info, int half, std::int32_t value) {
  const int shift = 16 * half;
  const std::uint32_t mask = std::uint32_t{0xFFFF} << shift;
  const std::uint32_t bits = (static_cast<std::uint32_t>(value) & 0xFFFF) << shift;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(info) & ~mask) | bits);
}

// A component's DesignInfo as the extra integers "Left" and "Top", each only
// when it differs from the ancestor's (or from 0). A class that publishes
// its own Left or Top (a control) keeps that one alone.
void DefineDesignInfo(TFiler& filer, TComponent* component) {
  const auto* ancestor = As<TComponent>(filer.Ancestor());
  const std::int32_t ancestorInfo = ancestor ? ancestor->DesignInfo() : 0;
  static constexpr const char16_t* names[] = {u"Left", u"Top"};
  for (int half = 0; half < 2; ++half) {
    if (GetPropInfo(component, names[half])) continue;
    // Like the platform, a value beyond 16 bits keeps only its low 16 bits.
    filer.DefineProperty(
        names[half],
        [component, half](TReader& reader) {
          component->SetDesignInfo(WithDesignHalf(component->DesignInfo(), half, reader.ReadInteger()));
        },
        [component, half](TWriter& writer) { writer.WriteInteger(DesignHalf(component->DesignInfo(), half)); },
        DesignHalf(component->DesignInfo(), half) != DesignHalf(ancestorInfo, half));
  }
}

void ReadLines(TStrings& strings, TReader& reader) {
  reader.ReadListBegin();
  strings.BeginUpdate();
  try {
    strings.Clear();
    while (!reader.EndOfList()) strings.Add(reader.ReadString());
  } catch (...) {
    strings.EndUpdate();
    throw;
  }
  strings.EndUpdate();
  reader.ReadListEnd();
}

void WriteLines(const TStrings& strings, TWriter& writer) {
  writer.WriteListBegin();
  for (int i = 0; i < strings.Count(); ++i) writer.WriteString(strings.Strings(i));
  writer.WriteListEnd();
}

}  // namespace

void DefineStreamedProperties(TFiler& filer, TPersistent* instance) {
  // First, as the base class's data always comes before what a class adds.
  if (auto component = As<TComponent>(instance)) DefineDesignInfo(filer, component);
  instance->DefineProperties(filer);
  if (auto strings = As<TStrings>(instance)) {
    // Against an ancestor's lines even an empty list is worth writing.
    const auto* ancestor = As<TStrings>(filer.Ancestor());
    filer.DefineProperty(
        u"Strings", [strings](TReader& reader) { ReadLines(*strings, reader); },
        [strings](TWriter& writer) { WriteLines(*strings, writer); },
        ancestor ? !strings->Equals(*ancestor) : strings->Count() > 0);
  }
}

}  // namespace qk
