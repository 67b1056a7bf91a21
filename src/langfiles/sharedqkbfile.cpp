#include "langfiles/sharedqkbfile.h"

#include "platform/streams/stream.h"

#include <memory>

namespace qk {

namespace {

std::unique_ptr<TSharedQKBFile>& Slot() {
  static std::unique_ptr<TSharedQKBFile> slot;
  return slot;
}

}  // namespace

const TSharedQKBFile* SharedQKBFile(StringView fileName) {
  const TSharedQKBFile* file = Slot().get();
  return file && file->FileName == fileName ? file : nullptr;
}

TSharedQKBFileScope::TSharedQKBFileScope(const String& fileName) {
  if (Slot()) return;
  auto file = std::make_unique<TSharedQKBFile>();
  file->FileName = fileName;
  file->Bytes = ReadFileBytes(fileName);
  TReadOnlyMemoryStream stream(file->Bytes);
  file->Header = ReadQKBHeader(stream);
  Slot() = std::move(file);
  FFilled = true;
}

TSharedQKBFileScope::~TSharedQKBFileScope() {
  if (FFilled) Slot().reset();
}

}  // namespace qk
