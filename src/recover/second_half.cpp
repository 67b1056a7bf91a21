#include "recover/second_half.h"

#include "platform/core/exceptions.h"
#include "platform/streams/stream.h"
#include "recover/recovered_match.h"
#include "recover/recovery_regex.h"
#include "recover/store_queue.h"
#include "recover/usable_cores.h"
#include "recover/windowed_search.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace qk {

std::unique_ptr<TSecondHalfSearch> TSecondHalfSearch::Start(
    const std::function<std::unique_ptr<TStream>()>& openSource, TStream& firstSource, TSearchWindow& firstText,
    TWindowedSearch& firstSearch, const TRecoveryPattern& pattern, Char quote, const TSearchWindowSize& window) {
  if (!firstSearch.MayStartAnywhere() || UsableCores() < 2) {
    return nullptr;
  }
  try {
    // A pipe cannot seek (and opening it again would wait for another writer).
    firstSource.Position();
    const std::int64_t size = firstSource.Size();
    if (size < 0 || static_cast<std::uint64_t>(size) < window.HalvesFrom) {
      return nullptr;
    }
    std::unique_ptr<TStream> source = openSource();
    // No unit of text comes from more than three bytes.
    const std::size_t leadIn = 3 * firstSearch.ContextUnits();
    const std::optional<TPartStart> halves = FindPartStart(*source, static_cast<std::uint64_t>(size),
                                                           firstText.Encoding(), leadIn, static_cast<std::uint64_t>(size) / 2);
    if (!halves) {
      return nullptr;
    }
    source->SetPosition(static_cast<std::int64_t>(halves->LeadStart));
    std::unique_ptr<TSecondHalfSearch> second(new TSecondHalfSearch(
        std::move(source), halves->Boundary - halves->LeadStart, firstText, pattern, quote, window));
    firstText.SetBoundary(halves->Boundary);
    firstSearch.PauseAfterBoundary();
    return second;
  } catch (const Exception&) {
    return nullptr;  // a pipe, or the source gone meanwhile: the first search reads it alone
  } catch (const std::system_error&) {
    return nullptr;  // no thread to be had
  }
}

TSecondHalfSearch::TSecondHalfSearch(std::unique_ptr<TStream> source, std::uint64_t leadIn,
                                     const TSearchWindow& firstText, const TRecoveryPattern& pattern, Char quote,
                                     const TSearchWindowSize& window)
    : FSource(std::move(source)),
      FLeadIn(leadIn),
      FEncoding(firstText.Encoding()),
      FFirstText(firstText),
      FPattern(pattern),
      FQuote(quote),
      FWindow(window),
      FThread([this] { Run(); }) {}

TSecondHalfSearch::~TSecondHalfSearch() {
  FStop = true;
  if (FThread.joinable()) {
    FThread.join();
  }
}

void TSecondHalfSearch::Run() {
  try {
    TSearchWindow text(*FSource, FWindow.SourceBytes, FEncoding);
    text.SetBoundary(FLeadIn);
    while (!text.BoundaryPosition() && !text.Ended()) {
      text.Cover(0, text.End() + 1);
    }
    if (!text.BoundaryPosition()) {
      return;  // the text ends before the boundary: the first search finds it so
    }
    const std::size_t boundary = *text.BoundaryPosition();
    TRecoveryRegex regex(FPattern);
    regex.MeterFrom(boundary, &FStop);
    TWindowedSearch search(text, regex, FPattern, FWindow.TextUnits);
    search.StartAt(boundary);
    String buffer;
    TStoreQueue later(FLater);
    while (!FStop && search.Next(String())) {
      const StringView id = RecoveredId(search);
      const StringView text = RecoveredText(search, FQuote, buffer);
      if (FFirstMatches.size() < kMeetingPlacesKept) {
        FFirstMatches.push_back({search.MatchStart() - boundary, search.MatchEnd() - boundary, regex.Work(),
                                 FFirstRecords.Append(id, text, 0)});
      } else {
        later.Store(id, text);
        ++FLaterCount;
      }
    }
    later.Flush();
    FPeakExcess = regex.PeakExcess();
    FFinished = !FStop;
  } catch (...) {
    // A search that failed here may not fail from the first search's start: that one goes on alone.
  }
}

TSecondHalfSearch::TJoin TSecondHalfSearch::JoinAt(std::size_t position, std::uint64_t work, TStoreQueue& results,
                                                   int& count) {
  const std::optional<std::size_t> boundary = FFirstText.BoundaryPosition();
  if (!boundary) {
    return TJoin::Later;  // not read so far yet
  }
  if (position < *boundary) {
    return TJoin::Later;
  }
  if (FThread.joinable()) {
    FThread.join();
  }
  if (!FFinished) {
    return TJoin::Never;
  }
  const TMeeting meeting = MeetingAt(FFirstMatches, FLaterCount == 0 ? std::numeric_limits<std::size_t>::max() : FFirstMatches.back().End,
                                     position - *boundary, true);
  if (meeting.Kind != TMeeting::At) {
    return meeting.Kind == TMeeting::Later ? TJoin::Later : TJoin::Never;
  }
  const std::size_t from = meeting.From;
  // The whole text's steps from the place on are the first's up to it and the second's after
  // it; they stay within their due if the second's most excess does, counted from the start.
  const std::uint64_t secondWork = from == 0 ? 0 : FFirstMatches[from - 1].Work;
  const std::int64_t shift = static_cast<std::int64_t>(work) - static_cast<std::int64_t>(secondWork) -
                             static_cast<std::int64_t>(TRecoveryRegex::kWorkPerCharacter * *boundary);
  const bool stepped = FPeakExcess != std::numeric_limits<std::int64_t>::min();
  if (stepped && FPeakExcess + shift > static_cast<std::int64_t>(TRecoveryRegex::kWorkBase)) {
    return TJoin::Never;  // the whole text's search stops after the place: the first finds where
  }
  String id;
  String text;
  for (std::size_t i = from; i < FFirstMatches.size(); ++i) {
    const TRecordBlocks::TRecord record = FFirstRecords.Record(FFirstMatches[i].Record);
    record.ReadKey(id);
    record.ReadValue(text);
    results.Store(id, text);
  }
  results.StoreAll(std::move(FLater));
  count += static_cast<int>(FFirstMatches.size() - from) + FLaterCount;
  return TJoin::Joined;
}

}  // namespace qk
