#include "recover/parted_search.h"

#include "platform/core/exceptions.h"
#include "platform/streams/stream.h"
#include "recover/part_meeting.h"
#include "recover/recovered_match.h"
#include "recover/recovery_progress.h"
#include "recover/recovery_regex.h"
#include "recover/sharded_store.h"
#include "recover/usable_cores.h"
#include "recover/windowed_search.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace qk {

namespace {

// Beyond this many, the parts wait for the memory rather than the processor.
constexpr std::size_t kMostParts = 16;

// A match's place in the text: its part, then its position in the part's
// text. A part's matches that count all lie before the next part's.
constexpr int kPartShift = 48;
std::uint64_t PlaceOf(std::size_t part, std::size_t position) {
  return static_cast<std::uint64_t>(part) << kPartShift | position;
}

struct TPart {
  TPartStart Start;
  std::unique_ptr<TStream> Source;  // at the lead start
  std::thread Thread;
  // Once its thread has ended:
  bool Met = false;  // searched to the text's end, meeting every part after it
  std::size_t BoundaryPosition = 0;  // in its text
  std::vector<TMatchPlace> FirstMatches;
  TRecordBlocks FirstRecords;
  int Handed = 0;  // matches handed to the store, those taken over from the parts after it included
  // From the boundary: up to where its first matches are all its matches.
  std::size_t KeptUpTo = std::numeric_limits<std::size_t>::max();
};

class TPartedSearch {
public:
  TPartedSearch(std::vector<TPart>& parts, const TRecoveryPattern& pattern, Char quote,
                const TSearchWindowSize& window, TTextEncoding encoding, const String& sourceName)
      : FParts(parts), FPattern(pattern), FQuote(quote), FWindow(window), FEncoding(encoding),
        FSourceName(sourceName), FStore(parts.size()) {}

  ~TPartedSearch() {
    FStop = true;
    for (TPart& part : FParts) {
      if (part.Thread.joinable()) {
        part.Thread.join();
      }
    }
  }
  TPartedSearch(const TPartedSearch&) = delete;
  TPartedSearch& operator=(const TPartedSearch&) = delete;

  // Starts a thread for each part after the first; false where one cannot be had.
  bool Start() {
    try {
      for (std::size_t k = 1; k < FParts.size(); ++k) {
        FParts[k].Thread = std::thread([this, k] { RunPart(k); });
      }
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  // The first part, on the calling thread; the count of all matches once the parts met.
  std::optional<int> RunFirst(TSearchWindow& text, TWindowedSearch& search, RecoveryProgress& progress, int& reported) {
    TShardedStore::TProducer producer(FStore);
    int count = 0;
    const bool met = SearchPart(0, text, search, producer, &progress, count, reported);
    if (!met) {
      return std::nullopt;
    }
    producer.Flush();
    return count;
  }

  void MoveInto(TRecoveryMap& results) { FStore.MoveInto(results); }

private:
  void RunPart(std::size_t k) {
    TPart& part = FParts[k];
    try {
      TSearchWindow text(*part.Source, FWindow.SourceBytes, FEncoding);
      text.SetBoundary(part.Start.Boundary - part.Start.LeadStart);
      while (!text.BoundaryPosition() && !text.Ended()) {
        text.Cover(0, text.End() + 1);
      }
      if (!text.BoundaryPosition()) {
        return;  // the text ends before the boundary
      }
      part.BoundaryPosition = *text.BoundaryPosition();
      TRecoveryRegex regex(FPattern);
      TWindowedSearch search(text, regex, FPattern, FWindow.TextUnits);
      search.StartAt(part.BoundaryPosition);
      TShardedStore::TProducer producer(FStore);
      int reported = 0;
      if (SearchPart(k, text, search, producer, nullptr, part.Handed, reported)) {
        producer.Flush();
        part.Met = true;
      }
    } catch (...) {
      // A part that failed here may not fail in the whole text's search: the caller searches it so.
    }
  }

  // Searches part k, keeping its first matches where a part before meets it,
  // until it meets the next part or the text ends; whether it searched to
  // the end of the text so.
  bool SearchPart(std::size_t k, TSearchWindow& text, TWindowedSearch& search, TShardedStore::TProducer& producer,
                  RecoveryProgress* progress, int& count, int& reported) {
    TPart& part = FParts[k];
    TPart* const next = k + 1 < FParts.size() ? &FParts[k + 1] : nullptr;
    if (next != nullptr) {
      text.SetBoundary(next->Start.Boundary - part.Start.LeadStart);
      search.PauseAfterBoundary();
    }
    const bool keepsFirst = k > 0;
    String buffer;
    for (;;) {
      if (FStop) {
        return false;
      }
      const bool found = search.Next(FSourceName);
      if (found) {
        const StringView id = RecoveredId(search);
        const StringView comment = RecoveredText(search, FQuote, buffer);
        if (keepsFirst && count == 0 && part.FirstMatches.size() < kMeetingPlacesKept) {
          part.FirstMatches.push_back({search.MatchStart() - part.BoundaryPosition,
                                       search.MatchEnd() - part.BoundaryPosition, 0,
                                       part.FirstRecords.Append(id, comment, 0)});
        } else {
          if (keepsFirst && count == 0) {
            part.KeptUpTo = part.FirstMatches.back().End;
          }
          producer.Add(PlaceOf(k, search.MatchStart()), id, comment);
          ++count;
          if (progress != nullptr && count % 10 == 0) {
            progress->Found(count);
            reported = count;
          }
        }
      } else if (!search.Paused()) {
        return next == nullptr;
      }
      if (next == nullptr) {
        continue;
      }
      const std::optional<std::size_t> boundary = text.BoundaryPosition();
      const std::size_t position = found ? search.MatchEnd() : *search.Paused();
      if (!boundary || position < *boundary) {
        continue;
      }
      if (next->Thread.joinable()) {
        next->Thread.join();
      }
      if (!next->Met) {
        return false;
      }
      const TMeeting meeting = MeetingAt(next->FirstMatches, next->KeptUpTo, position - *boundary, false);
      if (meeting.Kind == TMeeting::Never) {
        return false;
      }
      if (meeting.Kind == TMeeting::Later) {
        continue;
      }
      if (keepsFirst && count == 0) {
        part.KeptUpTo = position - part.BoundaryPosition;  // the parts after it go on from here
      }
      String nextId;
      String nextText;
      for (std::size_t i = meeting.From; i < next->FirstMatches.size(); ++i) {
        const TRecordBlocks::TRecord record = next->FirstRecords.Record(next->FirstMatches[i].Record);
        record.ReadKey(nextId);
        record.ReadValue(nextText);
        producer.Add(PlaceOf(k + 1, next->BoundaryPosition + next->FirstMatches[i].Start), nextId, nextText);
      }
      next->FirstRecords.Clear();
      const int before = count;
      count += static_cast<int>(next->FirstMatches.size() - meeting.From) + next->Handed;
      if (progress != nullptr) {
        ReportFound(*progress, before, count);
        reported = count / 10 * 10;
      }
      return true;
    }
  }

  std::vector<TPart>& FParts;
  const TRecoveryPattern& FPattern;
  Char FQuote;
  TSearchWindowSize FWindow;
  TTextEncoding FEncoding;
  const String& FSourceName;
  TShardedStore FStore;
  std::atomic<bool> FStop{false};
};

// The parts' starts: a boundary near k/n of the source for each part k after the first.
std::vector<TPart> PartsOf(const std::function<std::unique_ptr<TStream>()>& openSource, std::uint64_t size,
                           std::size_t count, TTextEncoding encoding, std::size_t leadIn) {
  std::vector<TPart> parts(1);
  parts[0].Start = {0, 0};
  const std::unique_ptr<TStream> probe = openSource();
  for (std::size_t k = 1; k < count; ++k) {
    const std::optional<TPartStart> start = FindPartStart(*probe, size, encoding, leadIn, size / count * k);
    if (start && start->Boundary > parts.back().Start.Boundary) {
      parts.emplace_back().Start = *start;
    }
  }
  for (std::size_t k = 1; k < parts.size(); ++k) {
    parts[k].Source = openSource();
    parts[k].Source->SetPosition(static_cast<std::int64_t>(parts[k].Start.LeadStart));
  }
  return parts;
}

}  // namespace

TPartedOutcome RecoverInParts(const std::function<std::unique_ptr<TStream>()>& openSource, TStream& firstSource,
                              TSearchWindow& firstText, TWindowedSearch& firstSearch, const TRecoveryPattern& pattern,
                              Char quote, const TSearchWindowSize& window, const String& sourceName,
                              TRecoveryMap& results, RecoveryProgress& progress) {
  TPartedOutcome outcome;
  std::size_t count = std::min(window.Parts != 0 ? window.Parts : UsableCores(), kMostParts);
  if (!pattern.LiteralMethods || !firstSearch.MayStartAnywhere() || count < 2) {
    return outcome;
  }
  std::vector<TPart> parts;
  try {
    // A pipe cannot seek (and opening it again would wait for another writer).
    firstSource.Position();
    const std::int64_t size = firstSource.Size();
    if (size < 0 || static_cast<std::uint64_t>(size) < window.HalvesFrom) {
      return outcome;
    }
    if (window.HalvesFrom > 0) {
      count = std::min<std::uint64_t>(count, static_cast<std::uint64_t>(size) / std::max<std::size_t>(window.HalvesFrom / 2, 1));
    }
    if (count < 2) {
      return outcome;
    }
    // No unit of text comes from more than three bytes.
    parts = PartsOf(openSource, static_cast<std::uint64_t>(size), count, firstText.Encoding(),
                    3 * firstSearch.ContextUnits());
  } catch (const Exception&) {
    return outcome;  // a pipe, or the source gone meanwhile: searched another way
  }
  if (parts.size() < 2) {
    return outcome;
  }
  outcome.Kind = TPartedOutcome::Failed;
  TPartedSearch search(parts, pattern, quote, window, firstText.Encoding(), sourceName);
  if (!search.Start()) {
    return outcome;
  }
  if (const std::optional<int> found = search.RunFirst(firstText, firstSearch, progress, outcome.Reported)) {
    search.MoveInto(results);
    outcome.Kind = TPartedOutcome::Done;
    outcome.Count = *found;
  }
  return outcome;
}

}  // namespace qk
