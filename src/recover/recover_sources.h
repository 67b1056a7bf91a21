// Several sources recovered into one map, as if their texts were searched
// one after the other: a later source's ID replaces an earlier text where it
// stands, as a later match does. The sources are searched at once, one per
// core, and their results stored into the map in the order given.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"
#include "recover/recovery_progress.h"

#include <vector>

namespace qk {

// One source of a run over several (qkrecover given many files, the main
// window a list): its file and its language.
struct TRecoverySource {
  String FileName;           // read as RecoverStringsFromSource reads it
  bool SourceIsCpp = false;  // else Pascal (see IsPascalSourceName)
};

// Clears `results` and fills it from every source; returns the number of
// calls found in all of them. The errors are RecoverStringsFromSource's, of
// the first source in the list that has one; `results` is then empty.
// Progress: Started, Found after every tenth call counted in the list's order
// (as each source's calls are stored), Finished. One source is recovered as
// RecoverStringsFromSource does, its progress shown as it is found.
int RecoverStringsFromSources(const std::vector<TRecoverySource>& sources, StringView methods, bool braceComments,
                              TRecoveryMap& results, RecoveryProgress& progress);

}  // namespace qk
