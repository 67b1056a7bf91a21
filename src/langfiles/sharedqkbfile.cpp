/*
 * Reads a QKB file whole, parses its header from those bytes and indexes the records by owner;
 * readers within a load get it by its exact file name.
 */
#include "langfiles/sharedqkbfile.h"

#include "platform/streams/stream.h"

namespace qk {

std::unique_ptr<TSharedQKBFile> ReadSharedQKBFile(const String& fileName) {
  auto file = std::make_unique<TSharedQKBFile>();
  file->FileName = fileName;
  file->Bytes = ReadFileBytes(fileName);
  TReadOnlyMemoryStream stream(file->Bytes);
  file->Header = ReadQKBHeader(stream);
  // try_emplace keeps an existing entry, so the lowest index wins for a repeated owner.
  for (size_t i = 0; i < file->Header.Index.size(); ++i) file->FirstRecords.try_emplace(file->Header.Index[i].OwnerClassName, i);
  return file;
}

const TSharedQKBFile* SharedQKBFile(StringView fileName) {
  const TSharedQKBFile* file = TSharedQKBFileScope::Current();
  return file && file->FileName == fileName ? file : nullptr;
}

}  // namespace qk
