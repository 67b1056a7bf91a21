// The QKL files the language-file benchmarks load and save, written to disk
// line by line so that making a large one costs the benchmark no memory.
//
// Forms: 50 owners (TfrmForm0 ...), each with its keys in the Captions,
// Hints, Strings and Other sections, three languages (the second with
// Windows-1252 letters), keys in the order a program adds them (Item0,
// Item1, ..., Item10: not the store's order, so the reader sorts).
// Strings: one owner's string IDs in the Strings section, one language, as
// an export of recovered strings gives (IDS_0, IDS_1, ...: not sorted either).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace qk::bench {

inline constexpr int kFormCount = 50;

inline std::string FormOwner(int form) { return "TfrmForm" + std::to_string(form); }

// About `megabytes` MiB of forms; a UTF-8 file (IsUTF8File=1) when utf8.
inline void WriteFormsFile(const std::string& path, int megabytes, bool utf8 = false) {
  const char* const sections[] = {"Captions", "Hints", "Strings", "Other"};
  // Keys per form and section, so that the file reaches the size: a line
  // is its owner, 54 bytes and its number four times.
  const size_t target = static_cast<size_t>(megabytes) << 20;
  size_t size = 0;
  int perSection = 0;
  while (size < target) {
    const size_t digits = std::to_string(perSection++).size();
    for (int form = 0; form < kFormCount; ++form) size += 4 * (FormOwner(form).size() + 54 + 4 * digits);
  }
  std::ofstream file(path, std::ios::binary);
  if (utf8) file << "\xEF\xBB\xBF";
  file << "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n"
          "Language_3=French\r\n\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File="
       << (utf8 ? "1" : "0") << "\r\n\r\n";
  const char* const fuer = utf8 ? "f\xC3\xBCr " : "f\xFCr ";
  std::string line;
  for (const char* section : sections) {
    file << '[' << section << "]\r\n";
    for (int form = 0; form < kFormCount; ++form)
      for (int i = 0; i < perSection; ++i) {
        const std::string n = std::to_string(i);
        line = FormOwner(form) + ".Item" + n + "=Text number " + n + "~!@#Der Text " + fuer + n + "~!@#Le texte " +
               n + "~!@#\r\n";
        file << line;
      }
    file << "\r\n";
  }
}

inline constexpr const char* kStringsOwner = "TfrmMain";

// `keys` string IDs of one owner.
inline void WriteStringsFile(const std::string& path, int keys) {
  std::ofstream file(path, std::ios::binary);
  file << "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\n\r\n"
          "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n[Strings]\r\n";
  std::string line;
  for (int i = 0; i < keys; ++i) {
    const std::string n = std::to_string(i);
    line = std::string(kStringsOwner) + ".IDS_" + n + "=Text " + n + "~!@#\r\n";
    file << line;
  }
  file << "\r\n";
}

}  // namespace qk::bench
