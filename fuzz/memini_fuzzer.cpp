// The INI store's readers on arbitrary bytes: stream loading (ANSI, then
// UTF-8 when the text says so) and file loading (by byte-order mark). Whatever
// they make of the bytes must render to a text that parses back to the same
// store.
#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

qk::String Render(const qk::TqkMemIniFile& ini) {
  qk::TStringList lines;
  ini.GetStrings(lines);
  return lines.Text();
}

void CheckRoundTrip(const qk::TqkMemIniFile& ini) {
  qk::TStringList lines;
  ini.GetStrings(lines);
  qk::TqkMemIniFile again;
  again.SetStrings(lines);
  if (Render(again) != lines.Text()) {
    std::fprintf(stderr, "rendered text does not parse back to the same store\n");
    std::abort();
  }
}

// The file that file loading reads, in memory where the system offers a
// folder for that (a file on disk would make the run wait for the disk);
// removed when the run ends.
struct ScratchFile {
  ~ScratchFile() { std::remove(Name.c_str()); }
  const std::string Name = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                           std::string("/qk_memini_fuzz_") + std::to_string(::getpid()) + ".ini";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  qk::TqkMemIniFile fromStream;
  qk::TBytesStream stream(bytes);
  fromStream.LoadFromStream(stream);
  CheckRoundTrip(fromStream);

  static const ScratchFile scratch;
  std::ofstream(scratch.Name, std::ios::binary | std::ios::trunc) << bytes;
  const qk::TqkMemIniFile fromFile(qk::Utf8ToString(scratch.Name));
  CheckRoundTrip(fromFile);
  return 0;
}
