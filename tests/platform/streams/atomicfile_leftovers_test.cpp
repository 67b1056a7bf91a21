// What killed writes leave behind: the next writer of the same file removes
// the temporaries whose writer is gone, and nothing else.
#include "platform/streams/atomicfile.h"
#include "platform/streams/writetemporaries_p.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace qk {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The pid of a process that has ended.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A temporary as a writer killed in the middle of its write leaves it.
std::string LeftByKilledWriter(const std::string& target) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const std::string name = TemporaryNameFor(target);
    test::WriteFile(name, "half");
    _exit(write(channel[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  close(channel[1]);
  char buffer[4096];
  const ssize_t n = read(channel[0], buffer, sizeof buffer);
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

void Age(const fs::path& path, std::chrono::minutes age) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(AtomicFileLeftovers, TheNextWriteRemovesTheTemporariesOfGoneWriters) {
  TempDir dir;
  const std::string target = dir.Path("settings.ini").string();
  test::WriteFile(target, "old");
  const std::string gone = std::to_string(GonePid());
  const std::string running = std::to_string(getpid());

  const fs::path killed = LeftByKilledWriter(target);
  ASSERT_EQ(killed.parent_path(), dir.Path());
  ASSERT_TRUE(killed.filename().string().starts_with(".settings.ini.~")) << killed;
  struct Leftover {
    std::string name;
    std::chrono::minutes age;
    bool removed;
  };
  const Leftover leftovers[] = {
      {killed.filename().string(), std::chrono::minutes(11), true},
      {".settings.ini.~" + gone + "-0123456789ab", std::chrono::minutes(60 * 24), true},
      {".settings.ini.~0123456789ab", std::chrono::minutes(11), true},  // named before names held a process
      {".settings.ini.~" + gone + "-00000000cafe", std::chrono::minutes(9), false},  // maybe a writer elsewhere
      {".settings.ini.~" + running + "-0123456789ab", std::chrono::minutes(60), false},  // its writer runs
      {".settings.ini.~1-0123456789ab", std::chrono::minutes(60), false},
      {".other.ini.~" + gone + "-0123456789ab", std::chrono::minutes(60), false},  // another file's
      {".settings.ini.~" + gone + "-0123456789abc", std::chrono::minutes(60), false},  // no temporary's name
      {".settings.ini.~x" + gone + "-0123456789ab", std::chrono::minutes(60), false},
      {".settings.ini.~0-0123456789ab", std::chrono::minutes(60), false},
      {"settings.ini.~" + gone + "-0123456789ab", std::chrono::minutes(60), false},
  };
  for (const Leftover& leftover : leftovers) {
    if (!fs::exists(dir.Path(leftover.name))) test::WriteFile(dir.Path(leftover.name), "half");
    Age(dir.Path(leftover.name), leftover.age);
  }
  // A folder or a link of a temporary's name is nothing a writer left.
  const std::string folder = ".settings.ini.~" + gone + "-aaaaaaaaaaaa";
  const std::string link = ".settings.ini.~" + gone + "-bbbbbbbbbbbb";
  fs::create_directory(dir.Path(folder));
  fs::create_symlink("settings.ini", dir.Path(link));
  Age(dir.Path(folder), std::chrono::minutes(60));

  WriteFileAtomically(dir.FileName("settings.ini"), "new");
  EXPECT_EQ(test::ReadFile(target), "new");
  for (const Leftover& leftover : leftovers) EXPECT_NE(fs::exists(dir.Path(leftover.name)), leftover.removed) << leftover.name;
  EXPECT_TRUE(fs::is_directory(dir.Path(folder)));
  EXPECT_TRUE(fs::is_symlink(dir.Path(link)));
}

// Only a write that replaced the file cleans up after earlier ones.
TEST(AtomicFileLeftovers, AFailedWriteRemovesNothing) {
  TempDir dir;
  fs::create_directory(dir.Path("target"));
  const fs::path stale = dir.Path(".target.~" + std::to_string(GonePid()) + "-0123456789ab");
  test::WriteFile(stale, "half");
  Age(stale, std::chrono::minutes(60));
  EXPECT_ANY_THROW(WriteFileAtomically(dir.FileName("target"), "new"));
  EXPECT_TRUE(fs::exists(stale));
}

}  // namespace
}  // namespace qk
