#include "platform/streams/formresources.h"

#include "platform/core/sysutils.h"
#include "platform/streams/formformat.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"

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

bool InitInheritedComponent(TComponent* instance, TClass rootAncestor) {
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
  TReader::ReadInheritedRoot(instance, order);
  return true;
}

}  // namespace qk
