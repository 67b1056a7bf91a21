// Whole components to and from streams and text, in the two form formats.
#pragma once

#include "platform/core/component.h"
#include "platform/streams/stream.h"

#include <cstdint>
#include <string_view>

namespace qk {

// The binary form of component and what it nests, at the stream's position.
void WriteComponentToStream(TStream& stream, TComponent* component);

// Reads the binary form at the stream's position into instance (when given)
// or into a new component of the class the stream names, owned by owner
// (see TReader::ReadRootComponent). Returns the component read.
TComponent* ReadComponentFromStream(TStream& stream, TComponent* instance, TComponent* owner = nullptr);

// The same through the text form.
String WriteComponentToText(TComponent* component);
TComponent* ReadComponentFromText(StringView text, TComponent* instance, TComponent* owner = nullptr);  // see above

// Where the next binary form stream starts in bytes, from `from` on;
// std::string_view::npos when there is none.
std::size_t FindFormSignature(std::string_view bytes, std::size_t from = 0);

}  // namespace qk
