/*
 * Empties the queue into the map, finding each match's characters by a running offset and reusing
 * the hash taken when it was added.
 */
#include "recover/pending_matches.h"

namespace qk {

void TPendingMatches::Flush() {
  const StringView chars = FChars;
  std::size_t at = 0;
  for (const TPending& match : FPending) {
    FResults.Store(chars.substr(at, match.IdLength), chars.substr(at + match.IdLength, match.TextLength), match.Hash);
    at += match.IdLength + match.TextLength;
  }
  FPending.clear();
  FChars.clear();
}

}  // namespace qk
