// The temporary files of the atomic writer (atomicfile.h). Each is named
// beside its target, hidden, after the target and the process that writes
// it: ".NAME.~PID-RANDOM". A writer that is killed leaves its temporary
// behind; the next writer of the target removes it once its writer is gone.
// Internal to streams.
#pragma once

#include <string>

namespace qk {

// A fresh name for a temporary of the file at path.
std::string TemporaryNameFor(const std::string& path);

// Removes the temporaries of the file at path whose writer is gone: regular
// files, unchanged for ten minutes, whose process no longer runs here (or
// whose name, from before names held a process, has none). The age covers a
// writer of another machine or container sharing the folder, whose process
// this one cannot see; a process that runs may be another than the writer,
// and its temporary then waits. Failures are ignored: the file was written.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace qk
