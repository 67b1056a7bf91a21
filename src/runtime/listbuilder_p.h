// Building a container's entry lists from its form: the pieces BuildList
// (buildlist.cpp) puts together. A form may have thousands of components,
// so every look-up the builder makes per component goes through an index
// (TEntryKeys, the held entries by text, the owner's components by name)
// rather than a scan of a list.
#pragma once

#include "platform/core/component.h"
#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qk {

class TPropInfo;

// Inside the library only: not exported from the shared library; the
// classes declared above are public ones.
#pragma GCC visibility push(hidden)

// One entry list and the keys of its lines, kept in step with it while the
// builder adds and deletes lines through it.
class TEntryKeys {
public:
  TEntryKeys(TStrings& list, Char d);

  TStrings& List() const { return FList; }
  // A line has this key (compared case-insensitively for A to Z).
  bool Contains(StringView key) const;
  void Add(const String& line);
  // Deletes every line that starts with prefix.
  void DeleteStartingWith(StringView prefix);

private:
  void Tally(const String& line, int delta);

  // Each line's text up to its first delimiter (all of it without one),
  // sorted for prefix searches; made at the first deletion, since most
  // builds delete nothing and a sorted tree of every line costs a cache
  // miss per level on a large form.
  std::map<String, int>& Heads();

  TStrings& FList;
  Char FD;
  // Keys in upper case (A to Z).
  std::unordered_map<String, int> FKeys;
  std::unique_ptr<std::map<String, int>> FHeads;
};

// How MergeEntry dealt with a key.
enum class TMerged {
  Existed,    // the list had an entry: left as it is
  TakenOver,  // a held entry of the same text was added under the key
  Made,       // a new entry with the text as language 1 was added
  Skipped,    // nothing was added
};

struct TMergeResult {
  TMerged How;
  String HeldKey;  // TakenOver: the key the entry had
};

class TListBuilder {
public:
  explicit TListBuilder(TqkCustomLang& lang);

  // The owner's own caption, hint and font lead their lists (ownerentries.cpp).
  void OwnerEntries();

  // Collecting (collect.cpp); each fills one list from the owner's components.
  void CollectComponentTexts(TStringsType kind);  // Captions, Hints, DisplayLabels
  void CollectFonts();                            // Fonts with their CharSets
  void CollectMultiLines();                       // string lists, also of Properties objects
  void CollectOtherStrings();
  void CollectCollections();

  // Deletes the lines of a list whose component or property no longer
  // exists, or whose property is of a kind the list does not hold (stale.cpp).
  void PurgeStaleEntries(TStrings& list, TStringsType kind);
  // Drops the extended items whose path resolves to nothing and gives the
  // others the property's current value for the active language.
  void SyncExtendedItems();

  // The held entries (FTmpStrings) changed: look them up afresh.
  void HeldEntriesChanged() { FHeldByText.reset(); }

private:
  // Keeps an entry for key: an existing one as it is, else a held entry of
  // the same text under the new key, else (unless AutoSkipEmpties drops an
  // empty text) a new one. With mayAdd false nothing is added.
  TMergeResult MergeEntry(TEntryKeys& keys, const String& key, const String& text, bool mayAdd = true);
  // The first held line whose active-language value (language 1's when
  // that is empty) is text; an empty text finds none.
  std::optional<String> FindHeldEntry(const String& text);
  // Deletes the component's entries of the property, every line of them: a
  // duplicate left behind would be the one the lists are read by.
  void RemoveEntry(TEntryKeys& keys, StringView name, TStringsType kind, StringView property) const;
  // key, D, text, D and a further D for every other language.
  String NewEntryLine(StringView key, StringView text) const;

  // Owner's entries (ownerentries.cpp).
  void OwnerText(TStrings& list, TStringsType kind, StringView propertyName);
  void OwnerFont();
  // A first line keyed by the owner's Name, or by an old class name while
  // its language-1 value is the owner's current one, gets the class name.
  void RekeyOwnerLine(TStrings& list, StringView currentValue) const;
  bool IsOwnerLine(StringView line) const;
  // Puts line first unless the list starts with the owner's own line.
  void PutOwnerLineFirst(TStrings& list, const String& line) const;
  // Writes the owner's current value as the first line's active-language
  // value when it differs, and tells OnDFMDataChangedEvent.
  void FollowOwnerValue(TStrings& list, const String& value);

  // Collecting helpers (collect.cpp).
  void CollectOtherStringsOf(TObject* object, const String& key, bool isOwner, TEntryKeys& keys);
  void CollectPropertiesStringLists(TEntryKeys& keys);
  void CollectCollectionItem(TObject* item, const String& itemKey, const String& name, TEntryKeys& keys);
  void CollectPropertiesCollections(TComponent* component, TEntryKeys& keys);
  // The CharSets line of a component that took over the held font entry of
  // oldKey: that entry's character set in every language; none when it had none.
  std::optional<String> CarriedCharsetLine(const String& name, StringView oldKey) const;
  bool IsOwnedComponent(const TObject* object) const;
  // ReadPropText, with a failing read counting as empty.
  String ReadText(const TObject* instance, const TPropInfo* prop) const;

  TqkCustomLang& FLang;
  TComponent* FOwner;
  Char FD;
  // The components the collecting walks: named ones, not containers or
  // dispatchers, and none that DoNotTranslate names.
  std::vector<TComponent*> FComponents;
  // The held lines by their text, built at the first look-up after a change.
  std::unique_ptr<std::unordered_map<String, int>> FHeldByText;
};

// One of the lines of an exclusion list is line (in any letter case).
inline bool Listed(const TStrings& list, StringView line) { return list.IndexOf(line) >= 0; }

#pragma GCC visibility pop

}  // namespace qk
