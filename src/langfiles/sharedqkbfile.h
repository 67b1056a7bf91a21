// The QKB file of a dispatcher's load: read once and its header parsed once
// while every container takes its own record from it, as the loads of a
// text file share one parse. Process-wide, so only one such load runs at a
// time (everything runs on one thread).
#pragma once

#include "langfiles/qkbfile.h"

#include <string>

namespace qk {

struct TSharedQKBFile {
  String FileName;
  std::string Bytes;
  TQKBHeader Header;
};

// The file of the load under way when it was read under that name, or nullptr.
const TSharedQKBFile* SharedQKBFile(StringView fileName);

// Reads the file and its header into the slot when the slot is empty (file
// and format errors propagate, the slot staying empty), and empties it
// again when the scope ends, also by an exception.
class TSharedQKBFileScope {
public:
  explicit TSharedQKBFileScope(const String& fileName);
  ~TSharedQKBFileScope();
  TSharedQKBFileScope(const TSharedQKBFileScope&) = delete;
  TSharedQKBFileScope& operator=(const TSharedQKBFileScope&) = delete;

private:
  bool FFilled = false;
};

}  // namespace qk
