/*
 * Walks a binary form stream once without creating any component, recording where its parts begin
 * and end. Run checks the signature and starts Component at the root; Component reads one header
 * and its properties, then calls itself for the children. Offsets come from the reader's position
 * before and after a read, so they count from the start of the given bytes.
 */
#include "platform/streams/formoutline.h"

#include "platform/core/exceptions.h"
#include "platform/streams/reader.h"

namespace qk {

namespace {

class TOutliner {
public:
  explicit TOutliner(std::string_view bytes) : FStream(bytes), FReader(FStream) {}

  std::vector<TOutlinedComponent> Run() {
    FReader.ReadSignature();
    Component(0, -1);
    return std::move(FComponents);
  }

private:
  void Component(int depth, int parent) {
    if (depth >= MaxFormNesting) throw EReadError(u"Components nested too deeply");
    TOutlinedComponent component;
    component.Depth = depth;
    component.Parent = parent;
    component.Start = Position();
    std::int64_t childPos;
    component.Flags = FReader.ReadPrefix(childPos);
    component.ClassName = FReader.ReadStr();
    component.Name = FReader.ReadStr();
    for (;;) {
      const std::size_t start = Position();
      String name = FReader.ReadStr();
      if (name.empty()) break;
      FReader.SkipValue();
      component.Properties.push_back({std::move(name), start, Position()});
    }
    component.PropertiesEnd = Position() - 1;
    // Children are appended to the same vector, which may move its elements, so the entry is found
    // again by index to set End.
    const int index = static_cast<int>(FComponents.size());
    FComponents.push_back(std::move(component));
    while (!FReader.EndOfList()) Component(depth + 1, index);
    FReader.ReadValue();
    FComponents[static_cast<std::size_t>(index)].End = Position();
  }

  std::size_t Position() const { return static_cast<std::size_t>(FReader.Position()); }

  TReadOnlyMemoryStream FStream;
  TReader FReader;
  std::vector<TOutlinedComponent> FComponents;
};

}  // namespace

std::vector<TOutlinedComponent> OutlineForm(std::string_view bytes) { return TOutliner(bytes).Run(); }

}  // namespace qk
