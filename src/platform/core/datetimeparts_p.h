// Shared by the date and time routines: a TDateTime taken apart, and put
// together from a date and a time of day.
#pragma once

#include "platform/core/datetime.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;  // all zero outside years 1 to 9999
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TDateTimeParts SplitDateTime(TDateTime value);
// The time counts forward from midnight also for dates before 1899-12-30.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

}  // namespace qk

#pragma GCC visibility pop
