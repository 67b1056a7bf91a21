// The platform's exception classes. Messages are Unicode strings with the
// platform's own wording; what() gives them as UTF-8 for standard handlers.
#pragma once

#include "platform/core/string.h"

#include <exception>

namespace qk {

// The base of every exception of the suite and its platform; a handler
// that catches it shows Message.
class Exception : public std::exception {
public:
  explicit Exception(String message);
  const String& Message() const noexcept { return FMessage; }  // the text a user reads
  void SetMessage(String message);  // what() follows
  const char* what() const noexcept override { return FWhat.c_str(); }

private:
  String FMessage;
  std::string FWhat;
};

#define QK_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
  public:                                \
    using Base::Base;                    \
  };

QK_DECLARE_EXCEPTION(EListError, Exception)
QK_DECLARE_EXCEPTION(EStringListError, EListError)
QK_DECLARE_EXCEPTION(EConvertError, Exception)
QK_DECLARE_EXCEPTION(EInvalidOperation, Exception)
QK_DECLARE_EXCEPTION(EStreamError, Exception)
QK_DECLARE_EXCEPTION(EFilerError, EStreamError)
QK_DECLARE_EXCEPTION(EReadError, EFilerError)
QK_DECLARE_EXCEPTION(EWriteError, EFilerError)
QK_DECLARE_EXCEPTION(EClassNotFound, EFilerError)

// A file that could not be opened or made. Its message is the platform's;
// the system's reason ("Permission denied") is kept apart as well, for the
// callers that word the failure their own way.
class EFileStreamError : public EStreamError {
public:
  using EStreamError::EStreamError;
  EFileStreamError(String message, String reason) : EStreamError(std::move(message)), FReason(std::move(reason)) {}
  const String& Reason() const noexcept { return FReason; }  // empty when not known

private:
  String FReason;
};

QK_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
QK_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
QK_DECLARE_EXCEPTION(EComponentError, Exception)
QK_DECLARE_EXCEPTION(EPropertyError, Exception)
QK_DECLARE_EXCEPTION(EIniFileException, Exception)

#undef QK_DECLARE_EXCEPTION

// An operating-system failure, with the system's error number.
class EOSError : public Exception {
public:
  EOSError(String message, int errorCode) : Exception(std::move(message)), FErrorCode(errorCode) {}
  int ErrorCode() const noexcept { return FErrorCode; }  // errno

private:
  int FErrorCode;
};

// The system's text for an error number (errno), as a Unicode string.
String SysErrorMessage(int errorCode);

}  // namespace qk
