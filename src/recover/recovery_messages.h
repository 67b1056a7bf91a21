// The message texts of string recovery by string ID. The main window takes
// them from its translation container in the active language; without one,
// the English texts below serve.
#pragma once

#include "platform/core/string.h"

namespace qk {

// Override Text to give the messages in another language: the main window
// passes its translation container's, qkrecover the English ones as they are.
class RecoveryMessages {
public:
  virtual ~RecoveryMessages() = default;
  // The English text of IDS_0 ("Parsing source code..."), IDS_2 to IDS_5 (the
  // export's checks) and IDS_6 ("Found so far: %d"); empty for any other ID.
  virtual String Text(StringView id) const;
};

}  // namespace qk
