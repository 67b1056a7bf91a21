// The QKB file of a dispatcher's load: read once and its header parsed once
// while every container takes its own record from it, as the loads of a
// text file share one parse.
#pragma once

#include "langfiles/qkbfile.h"
#include "langfiles/sharedslot.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace qk {

// The file a dispatcher's QKB load put into the shared slot (or a language
// file held open lent it); a container loading inside it reads its record
// from these bytes.
struct TSharedQKBFile {
  String FileName;    // as the load named it
  std::string Bytes;  // the whole file
  TQKBHeader Header;
  // The index entry of each owner's first record (letter case respected),
  // so that each container finds its record in one step, not in a walk
  // over the index.
  std::unordered_map<String, size_t> FirstRecords;
};

// Held by the dispatcher's load for as long as its containers read.
using TSharedQKBFileScope = TSharedSlotScope<TSharedQKBFile>;

// Reads the file and its header; file and format errors propagate.
std::unique_ptr<TSharedQKBFile> ReadSharedQKBFile(const String& fileName);

// The file of the load under way when it was read under that name, or nullptr.
const TSharedQKBFile* SharedQKBFile(StringView fileName);

}  // namespace qk
