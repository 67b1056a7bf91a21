// A language file as the command-line tools see it: every owner of a QKL or
// QKB file in a container of its own, loaded as the containers load it and
// written back as their writers write it, so that what a tool leaves alone
// reaches the file again as it was.
#pragma once

#include "platform/core/string.h"
#include "runtime/qkcomp.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qk {

class TQKBFileManager;
class TQklDocument;
struct TQKBHeader;

// The owner classes a QKL file holds: the distinct owner class names of the
// keys of every list section and of Extended, in the order first met.
std::vector<String> QklFileOwners(TQklDocument& file);
// A QKB file's owners in record order, a repeated one once.
std::vector<String> QkbFileOwners(const TQKBHeader& header);

// A fresh container holding everything of the owner in the QKL file of the
// whole-file load under way (sharedqklfile.h): every list replaced by the
// file's, the extended translations with the type kinds the file names.
std::unique_ptr<TqkLang> LoadQklFileOwner(const String& owner);

class TLanguageFile {
public:
  // The whole file read once. The errors of its reading (EFOpenError for a
  // missing file, the QKB reader's for a broken one) pass on.
  static std::unique_ptr<TLanguageFile> Open(const String& fileName);
  ~TLanguageFile();
  TLanguageFile(const TLanguageFile&) = delete;
  TLanguageFile& operator=(const TLanguageFile&) = delete;

  const String& FileName() const { return FFileName; }
  bool IsQKB() const { return FQKB != nullptr; }

  int OwnerCount() const { return static_cast<int>(FOwners.size()); }
  const String& OwnerName(int owner) const { return FOwners[static_cast<std::size_t>(owner)]; }
  TqkCustomLang& Container(int owner) const { return *FContainers[static_cast<std::size_t>(owner)]; }

  // The file's languages: a QKL file names them once for all its owners; a
  // QKB file's are its first record's.
  int LanguageCount() const;
  String LanguageName(int language) const;
  // ELanguageError naming the file's languages unless language is one of
  // them, or with orNext the one after the last.
  void CheckLanguage(int language, bool orNext = false) const;
  // The language's BCP 47 tag: the first owner's Locales entry that names
  // one, else the language's name; empty when neither names a locale.
  String LanguageTag(int language) const;

  // Why the owner's text of a language cannot be stored as it is in this
  // file (the delimiter between the texts inside it, a character the file
  // reads as a line break, a character the language's code page lacks in an
  // ANSI file); empty when it can.
  String StorageProblem(int owner, int language, StringView text) const;

  // Why a new language's name cannot be stored in this file (a control
  // character, or one the ANSI code page lacks in an ANSI file); empty when
  // it can.
  String NameProblem(StringView name) const;

  // Every container written into target (the file itself, or another file
  // of the same kind), atomically. A QKL file gets its own delimiter and is
  // merged as the containers' writers merge, so sections and keys they do
  // not write stay; a QKB file keeps every record's other properties.
  void Save(const String& target) const;

private:
  TLanguageFile() = default;

  String FFileName;
  std::vector<String> FOwners;
  std::vector<TqkCustomLang*> FContainers;
  // A QKL file: its bytes, its delimiter and the containers; a QKB file: the
  // manager holding its records.
  std::string FBytes;
  String FDelimiter;
  std::vector<std::unique_ptr<TqkLang>> FOwned;
  std::unique_ptr<TQKBFileManager> FQKB;
  // The names of a file without owners.
  std::unique_ptr<TqkLang> FLanguagesOnly;
};

}  // namespace qk
