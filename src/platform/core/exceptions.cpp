#include "platform/core/exceptions.h"

#include "platform/core/utf.h"

#include <cstring>

namespace qk {

Exception::Exception(String message) : FMessage(std::move(message)), FWhat(StringToUtf8(FMessage)) {}

void Exception::SetMessage(String message) {
  FMessage = std::move(message);
  FWhat = StringToUtf8(FMessage);
}

String SysErrorMessage(int errorCode) {
  char buffer[256];
  // The GNU strerror_r returns a pointer that may or may not be the buffer.
  const char* text = strerror_r(errorCode, buffer, sizeof buffer);
  return Utf8ToString(text);
}

}  // namespace qk
