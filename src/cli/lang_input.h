// What qklang reports about its input files: bad input names the file.
#pragma once

#include "platform/core/exceptions.h"

namespace qk {

class EInputError : public Exception {
public:
  EInputError(const String& fileName, const String& problem) : Exception(fileName + u": " + problem) {}
};

// EInputError "no such file" unless the file exists ("a folder, not a file"
// for a folder).
void CheckInputFile(const String& fileName);

// A list kind's name as sections and messages spell it ("Captions").
String ListName(int kind);

// What read returns; its errors reported as the file's.
template <class TRead>
auto ReadingInput(const String& fileName, TRead&& read) {
  try {
    return read();
  } catch (const EInputError&) {
    throw;
  } catch (const Exception& e) {
    throw EInputError(fileName, e.Message());
  }
}

}  // namespace qk
