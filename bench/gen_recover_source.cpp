// Writes a large Pascal unit for the recovery benchmark: CALLS lookup calls
// with their texts in comments, spread over procedures with ordinary code
// between them, CR LF line ends, UTF-8 with some non-ASCII letters. Every 50th
// text runs over two lines. Without IDS every ID is different, so the recovery
// map ends up with CALLS entries; with IDS the calls go round IDS string IDs,
// each found again with another text (the map keeps the last), numbered from
// FIRST (default 0) on. The same arguments always give the same file.
//
// Usage: gen_recover_source CALLS FILE [IDS [FIRST]]
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kMethods[] = {"GetText", "GetTextOrDefault", "GetTextC", "GetTextOrDefaultC", "GetTextW",
                                "GetTextOrDefaultW"};
const char* const kWords[] = {"Open",  "file",   "Größe", "save", "Änderung", "print", "report",
                              "value", "cancel", "über",  "name", "record",   "list",  "close"};

std::string Text(unsigned long n) {
  return std::string(kWords[n % 14]) + " " + kWords[(n / 14) % 14] + " " + std::to_string(n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: gen_recover_source CALLS FILE [IDS [FIRST]]\n");
    return 2;
  }
  const unsigned long calls = std::strtoul(argv[1], nullptr, 10);
  const unsigned long ids = argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : calls;
  const unsigned long first = argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 0;
  if (ids == 0 && calls > 0) {
    std::fprintf(stderr, "gen_recover_source: IDS must be at least 1\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::string buffer = "unit Generated;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\n";
  for (unsigned long n = 0; n < calls; ++n) {
    if (n % 8 == 0) {
      buffer += "procedure TfrmMain.Action" + std::to_string(n / 8) + "Execute(Sender: TObject);\r\nbegin\r\n";
    }
    buffer += "  S := qkLang1." + std::string(kMethods[n % 6]) + "('IDS_" +
              std::to_string(first + n % ids) + "' (* '" + Text(n) + "'";
    if (n % 50 == 0) {
      buffer += "\r\n      '" + Text(n + 7) + "'";
    }
    buffer += " *));\r\n";
    if (n % 4 == 3) {
      buffer += "  Inc(FCount, " + std::to_string(n % 13) + ");\r\n";
    }
    if (n % 8 == 7 || n + 1 == calls) {
      buffer += "end;\r\n\r\n";
    }
    if (buffer.size() > (1 << 20)) {
      std::fwrite(buffer.data(), 1, buffer.size(), out);
      buffer.clear();
    }
  }
  buffer += "end.\r\n";
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
