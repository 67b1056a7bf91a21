// The INI store's readers on arbitrary bytes: stream loading (ANSI, then
// UTF-8 when the text says so) and file loading (by byte-order mark). They
// read and parse a piece at a time and must make the store that parsing the
// whole decoded text makes; whatever they make of the bytes must render to a
// text that parses back to the same store.
#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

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

void CheckSame(const qk::TqkMemIniFile& pieces, const qk::TqkMemIniFile& whole) {
  if (Render(pieces) != Render(whole)) {
    std::fprintf(stderr, "the text parsed in pieces differs from the text parsed whole\n");
    std::abort();
  }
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
  qk::TqkMemIniFile streamWhole;
  streamWhole.SetText(qk::AnsiToString(bytes));
  if (streamWhole.ReadBool(u"OPTIONS", u"IsUTF8File", false))
    streamWhole.SetText(qk::Utf8ToString(std::string_view(bytes).substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0)));
  CheckSame(fromStream, streamWhole);

  static const ScratchFile scratch;
  std::ofstream(scratch.Name, std::ios::binary | std::ios::trunc) << bytes;
  const qk::TqkMemIniFile fromFile(qk::Utf8ToString(scratch.Name));
  CheckRoundTrip(fromFile);
  if (!bytes.empty()) {
    qk::TqkMemIniFile fileWhole;
    fileWhole.SetText(bytes.starts_with("\xEF\xBB\xBF\r\n") ? qk::AnsiToString(std::string_view(bytes).substr(5))
                                                            : qk::DecodeBytesAnsiFallback(bytes));
    CheckSame(fromFile, fileWhole);
  }
  return 0;
}
