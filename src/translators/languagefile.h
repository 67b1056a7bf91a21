// A language file as the command-line tools see it: every owner of a QKL or
// QKB file in a container of its own, loaded as the containers load it and
// written back as their writers write it, so that what a tool leaves alone
// reaches the file again as it was. The file is read once; an owner's
// container is made when it is first asked for, so listing the owners of a
// file of a million, or printing one of them, costs no container per owner.
#pragma once

#include "platform/core/string.h"
#include "runtime/qkcomp.h"

#include <memory>
#include <string>
#include <vector>

namespace qk {

class TQKBFileManager;
class TQklDocument;
struct TSharedQKBFile;

class TLanguageFile {
public:
  // The whole file read once: a QKL file parsed, a QKB file's bytes held
  // and its header read. The errors of its reading (EFOpenError for a missing file, the
  // readers' for a broken one) pass on, here or when an owner is loaded.
  static std::unique_ptr<TLanguageFile> Open(const String& fileName);
  ~TLanguageFile();
  TLanguageFile(const TLanguageFile&) = delete;
  TLanguageFile& operator=(const TLanguageFile&) = delete;

  const String& FileName() const { return FFileName; }
  bool IsQKB() const { return FBinary != nullptr; }

  // A QKL file's owners: the distinct owner class names of the keys of every
  // list section and of Extended, in the order first met; a QKB file's: its
  // records, in file order.
  int OwnerCount() const;
  const String& OwnerName(int owner) const;
  // The owner's container, made when first asked for: a QKL owner's as
  // LoadOwner makes it; a QKB file's records are read together, each as its
  // own container class with all its properties.
  TqkCustomLang& Container(int owner) const;
  // Every owner's container made now, so that the file's reading errors all
  // come at once.
  void LoadEveryOwner() const;

  // The owner classes, each once, in file order (a QKB file may hold two
  // records of a class, and its first is the class's).
  const std::vector<String>& DistinctOwners() const { return FBinary ? FDistinctOwners : FOwners; }
  // A fresh container holding everything of the owner in the file, as a
  // container of that owner loads it: every list replaced by the file's, the
  // extended translations with the type kinds a QKL file names. An owner the
  // file lacks gives a container without entries (with a QKL file's languages).
  std::unique_ptr<TqkLang> LoadOwner(const String& owner) const;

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
  // not write stay; a QKB file keeps every record's other properties. What
  // is read from the file afterwards is what was saved.
  void Save(const String& target) const;

private:
  TLanguageFile() = default;
  // The container whose languages are the file's: the first owner's, or one
  // holding the languages alone.
  const TqkCustomLang& LanguagesHolder() const;
  // The QKB file's records as the manager reads them, once.
  TQKBFileManager& Records() const;

  String FFileName;
  // A QKL file: its parse (which Save writes into), its owners and its
  // delimiter; a QKB file: its bytes and header, its distinct owners, and
  // the manager once a record is asked for.
  std::unique_ptr<TQklDocument> FDocument;
  std::vector<String> FOwners;
  String FDelimiter;
  std::unique_ptr<TSharedQKBFile> FBinary;
  std::vector<String> FDistinctOwners;
  mutable std::unique_ptr<TQKBFileManager> FRecords;
  mutable std::vector<std::unique_ptr<TqkLang>> FLoaded;  // a QKL file's, by owner
  mutable std::unique_ptr<TqkLang> FLanguagesOnly;
};

}  // namespace qk
