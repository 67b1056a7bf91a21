#include "platform/streams/streamedproperties.h"

namespace qk {

void DefineStreamedProperties(TFiler& filer, TPersistent* instance) {
  instance->DefineProperties(filer);
}

}  // namespace qk
