// Reading and writing QKB files (langfiles/qkbfile.h): one record per owner
// form class, each record a whole container in the binary form format. A
// record is never read into a live container directly: it is read into a
// copy of the container, whose lists are then handed over, so a file that
// fails half-way leaves the container as it was. A container handed to Add
// stays its owner's: the manager hears when it is destroyed and forgets its
// record, so no record points into a freed container.
#pragma once

#include "langfiles/qkbfile.h"
#include "platform/core/object.h"
#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qk {

class TStream;

// The records of one QKB file in memory. Containers and the dispatcher make
// one for each binary operation; a program uses it to list, reorder or drop
// a file's records.
class TQKBFileManager : public TPersistent {
  QK_CLASS(TQKBFileManager, TPersistent)
public:
  TQKBFileManager();
  // Releases the containers it read itself; those handed to Add stay their owners'.
  ~TQKBFileManager() override;
  TQKBFileManager(const TQKBFileManager&) = delete;
  TQKBFileManager& operator=(const TQKBFileManager&) = delete;

  // A new manager holding the whole file when it exists, empty otherwise.
  static std::unique_ptr<TQKBFileManager> CreateByName(const String& fileName);

  // ---- Records: an owner class name and a container each, in file order
  // (the name empty for a container with no owner and no OwnerClassName4Loading).
  TStrings* Owners() const { return FOwners.get(); }
  String OwnerNames(int index) const { return FOwners->Strings(index); }
  TqkCustomLang* qkComponents(int index) const;  // EListError outside the list
  int CompCount() const { return static_cast<int>(FComponents.size()); }
  // The format's magic text (QKBMagic), which every file starts with.
  const std::string& QKBHeader() const { return FHeader; }
  // Sorted, without duplicates.
  TStrings* FixedLanguages() const { return FFixedLanguages.get(); }
  // Copies the lines; the list stays sorted.
  void SetFixedLanguages(const TStrings* value);
  // The name of a comments file that the file names after its last record;
  // read with every record and written with the file.
  const String& CommentsFileName() const { return FCommentsFileName; }
  void SetCommentsFileName(const String& value) { FCommentsFileName = value; }

  // Drops every record, releasing the containers it read.
  void Clear();
  // Replaces the record of the container's owner class (any letter case)
  // or appends one; the record's index. When comp is destroyed before the
  // manager, its record is removed.
  int Add(TqkCustomLang* comp);
  // Add of each in turn, the owners looked up in one index rather than one
  // walk over the records per container.
  void AddAll(std::span<TqkCustomLang* const> comps);
  void Remove(int index);  // releases a container it read; EListError outside the list
  void Move(int fromIndex, int toIndex);  // EListError outside the list

  // Every record, written with its container's dispatcher link left out.
  void SaveToStream(TStream& stream) const;
  // Replaces the file only once its new content is complete.
  void SaveToFile(const String& fileName) const;

  // The record of ownerClassName (letter case respected) into comp: its
  // lists, language names, UTF-8 flag and extended translations, in comp's
  // delimiter, the owner's own line first. Nothing changes when the file
  // has no such record or fails to read. FixedLanguages take the file's.
  void LoadFromStream(TqkCustomLang& comp, const String& ownerClassName, TStream& stream);
  // EFOpenError for a missing file. While a dispatcher's load of that file
  // is under way, the record comes from its one read (sharedqkbfile.h).
  void LoadFromFile(TqkCustomLang& comp, const String& ownerClassName, const String& fileName);
  // Every record as a new container without owner; on failure the manager
  // keeps what it held.
  void LoadAllFromStream(TStream& stream);
  void LoadAllFromFile(const String& fileName);  // EFOpenError for a missing file
  // One list kind of the record into comp's list of that kind.
  void LoadPropFromFile(TStringsType propType, const String& fileName, TqkCustomLang& comp,
                        const String& ownerClassName);

protected:
  // To another manager: header, names, fixed languages and independent
  // copies of every container, which the destination then owns.
  void AssignTo(TPersistent* dest) const override;

private:
  struct TRecord {
    TqkCustomLang* Container;
    bool Owned;
  };
  void Release(TRecord& record);
  // The first record of each owner name, names equal as AnsiSameText has it.
  struct TOwnerNameLess {
    bool operator()(const String& a, const String& b) const;
  };
  using TOwnerIndex = std::map<String, int, TOwnerNameLess>;
  TOwnerIndex IndexOwners() const;
  int Add(TqkCustomLang* comp, TOwnerIndex& records);
  // The record at the header's index entry into comp; none past the index's end.
  void LoadRecord(TqkCustomLang& comp, const TQKBHeader& header, size_t entry, TStream& stream);
  // The records of a container destroyed elsewhere go.
  void Forget(TComponent* container);
  // What a record read into copy hands over to comp.
  static void TakeOverRecord(TqkCustomLang& copy, TqkCustomLang& comp);

  std::vector<TRecord> FComponents;
  std::unique_ptr<TComponent> FWatch;  // hears the removal of the containers handed to Add
  std::unique_ptr<TStringList> FOwners;
  std::unique_ptr<TStringList> FFixedLanguages;
  String FCommentsFileName;
  std::string FHeader;
};

}  // namespace qk
