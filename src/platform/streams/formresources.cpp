#include "platform/streams/formresources.h"

#include "platform/core/sysutils.h"
#include "platform/streams/formformat.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"
#include "platform/streams/writer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace qk {

namespace {

struct TLessText {
  using is_transparent = void;
  bool operator()(StringView a, StringView b) const { return CompareText(a, b) < 0; }
};

// Never destroyed: forms may be made from static destructors.
std::map<String, std::string, TLessText>& Resources() {
  static auto* resources = new std::map<String, std::string, TLessText>;
  return *resources;
}

// The instances whose resources are being read, innermost last.
std::vector<const TComponent*>& Reading() {
  static auto* reading = new std::vector<const TComponent*>;
  return *reading;
}

class TReadingScope {
public:
  explicit TReadingScope(const TComponent* instance) { Reading().push_back(instance); }
  ~TReadingScope() { Reading().pop_back(); }
  TReadingScope(const TReadingScope&) = delete;
  TReadingScope& operator=(const TReadingScope&) = delete;
};

}  // namespace

void RegisterFormResource(const String& className, std::string bytes) {
  if (!bytes.starts_with(FormSignature)) {
    TReadOnlyMemoryStream text(bytes);
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    bytes.assign(binary.Bytes());
  }
  Resources()[className] = std::move(bytes);
}

void UnregisterFormResource(const String& className) { Resources().erase(className); }

bool HasFormResource(StringView className) {
  return Resources().find(className) != Resources().end();
}

namespace {

// Whether cls or one of its ancestors below rootAncestor has a resource.
bool HasResourceBelow(TClass cls, TClass rootAncestor) {
  for (; cls && cls != rootAncestor; cls = cls->Parent())
    if (HasFormResource(cls->Name())) return true;
  return false;
}

}  // namespace

bool IsReadingFormResource(const TComponent* instance) {
  const auto& reading = Reading();
  return std::find(reading.begin(), reading.end(), instance) != reading.end();
}

bool InitInheritedComponent(TComponent* instance, TClass rootAncestor) {
  // A Loaded handler that shows its form would read the design a second
  // time into the half-finished one.
  if (IsReadingFormResource(instance)) return false;
  // Copies: a Loaded handler may register resources while these are read.
  std::vector<std::string> chain;
  for (TClass cls = instance->ClassType(); cls && cls != rootAncestor; cls = cls->Parent())
    if (auto found = Resources().find(cls->Name()); found != Resources().end()) chain.push_back(found->second);
  if (chain.empty()) return false;
  std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams;
  std::vector<TStream*> order;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    streams.push_back(std::make_unique<TReadOnlyMemoryStream>(*it));
    order.push_back(streams.back().get());
  }
  TReadingScope scope(instance);
  TReader::ReadInheritedRoot(instance, order);
  return true;
}

void WriteInheritedComponent(TStream& stream, TComponent* instance, TClass rootAncestor) {
  std::unique_ptr<TComponent> ancestor;
  const TClass parent = instance->ClassType()->Parent();
  if (parent && parent != rootAncestor && HasResourceBelow(parent, rootAncestor)) {
    ancestor.reset(CreateComponent(parent, nullptr));
    InitInheritedComponent(ancestor.get(), rootAncestor);
  }
  TWriter writer(stream);
  writer.WriteDescendent(instance, ancestor.get());
}

}  // namespace qk
