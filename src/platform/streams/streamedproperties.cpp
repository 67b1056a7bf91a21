#include "platform/streams/streamedproperties.h"

#include "platform/core/strings.h"
#include "platform/streams/reader.h"
#include "platform/streams/writer.h"

namespace qk {

namespace {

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
  instance->DefineProperties(filer);
  if (auto strings = As<TStrings>(instance))
    filer.DefineProperty(
        u"Strings", [strings](TReader& reader) { ReadLines(*strings, reader); },
        [strings](TWriter& writer) { WriteLines(*strings, writer); }, strings->Count() > 0);
}

}  // namespace qk
