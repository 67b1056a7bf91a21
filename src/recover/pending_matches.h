// Stores matches in the recovery map a few matches late. In a map of a
// million IDs, the index slot that storing an ID looks at is a cache miss:
// each ID's slot is asked for as its match is found, and the matches are
// stored, in the order found, once some have gathered and their slots have
// arrived. The map ends up exactly as if each match had been stored at once.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"

#include <cstddef>
#include <vector>

namespace qk {

class TPendingMatches {
public:
  explicit TPendingMatches(TRecoveryMap& results) : FResults(results) { FPending.reserve(kPendingMatches); }

  // Adds a match; `appendText(String&)` appends its text to the string given.
  template <class AppendText>
  void Add(StringView id, AppendText&& appendText) {
    const std::size_t start = FChars.size();
    FChars += id;
    appendText(FChars);
    const TRecoveryMap::THash hash = TRecoveryMap::HashOf(id);
    FResults.Prefetch(hash);
    FPending.push_back({id.size(), FChars.size() - start - id.size(), hash});
    if (FPending.size() == kPendingMatches) {
      Flush();
    }
  }

  // Stores every match added.
  void Flush();

private:
  static constexpr std::size_t kPendingMatches = 32;
  struct TPending {
    std::size_t IdLength;
    std::size_t TextLength;
    TRecoveryMap::THash Hash;
  };

  TRecoveryMap& FResults;
  String FChars;  // each match's ID, then its text
  std::vector<TPending> FPending;
};

}  // namespace qk
