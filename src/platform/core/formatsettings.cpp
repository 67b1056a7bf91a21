#include "platform/core/formatsettings.h"

namespace qk {

TFormatSettings FormatSettings;

}  // namespace qk
