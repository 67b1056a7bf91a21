// The structure of a binary form stream as byte ranges: every component
// with its class, name and the range of each property. For tools that
// change a few properties of some components and carry every other byte
// over exactly, whatever classes the stream names (nothing is created).
#pragma once

#include "platform/core/string.h"
#include "platform/streams/formformat.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace qk {

// One property of a component, as its byte range in the stream.
struct TOutlinedProperty {
  String Name;        // as the stream spells it ("Font.Name")
  std::size_t Start;  // the name's length byte
  std::size_t End;    // just after the value
};

// One component of the stream, with its properties' ranges.
struct TOutlinedComponent {
  String ClassName;
  String Name;        // empty for a component without one
  TFilerFlags Flags;  // of its prefix (ffInherited, ffChildPos, ffInline)
  int Depth;                  // 0 for the root
  int Parent;                 // index of the component it is nested in; -1 for the root
  std::size_t Start;          // the prefix, or the class name without one
  std::size_t PropertiesEnd;  // the zero byte that ends the properties
  std::size_t End;            // just after the zero byte that ends the children
  std::vector<TOutlinedProperty> Properties;  // in stream order
};

// The components of a whole stream (signature first), in stream order: a
// component comes before those nested in it. EReadError for a malformed
// or truncated stream, or one nested deeper than MaxFormNesting.
std::vector<TOutlinedComponent> OutlineForm(std::string_view bytes);

}  // namespace qk
