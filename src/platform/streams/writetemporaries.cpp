#include "platform/streams/writetemporaries_p.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qk {

namespace {

constexpr std::time_t kStaleAfterSeconds = 10 * 60;
constexpr size_t kRandomDigits = 12;

// The folder of a target ("" for the current one) and the start of the
// names of its temporaries.
struct TTemporaries {
  std::string Folder;
  std::string Prefix;
};

TTemporaries TemporariesOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  // Short enough that the whole name stays within a name's 255 bytes.
  const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1, 100);
  return {folder, "." + base + ".~"};
}

bool IsRandomPart(std::string_view s) {
  return s.size() == kRandomDigits &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The writer's process told by the rest of a temporary's name after the
// prefix: 0 when the name holds none, -1 when it is no temporary's name.
long WriterOf(std::string_view suffix) {
  if (IsRandomPart(suffix)) return 0;
  const size_t dash = suffix.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9 || !IsRandomPart(suffix.substr(dash + 1))) return -1;
  long pid = 0;
  for (const char c : suffix.substr(0, dash)) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 ? pid : -1;
}

bool WriterIsGone(long pid) { return pid == 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH); }

}  // namespace

std::string TemporaryNameFor(const std::string& path) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const TTemporaries temporaries = TemporariesOf(path);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "%ld-%012llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return temporaries.Folder + temporaries.Prefix + suffix;
}

void RemoveStaleTemporaries(const std::string& path) {
  const TTemporaries temporaries = TemporariesOf(path);
  DIR* folder = ::opendir(temporaries.Folder.empty() ? "." : temporaries.Folder.c_str());
  if (!folder) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(temporaries.Prefix)) continue;
    const long writer = WriterOf(name.substr(temporaries.Prefix.size()));
    struct stat info;
    if (writer < 0 || ::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || now - info.st_mtime < kStaleAfterSeconds || !WriterIsGone(writer)) continue;
    ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

}  // namespace qk
