// Running a piece of a test as an unprivileged user. Permission bits do not
// stop root, and the tests often run as root: there the action runs in a
// child process that has given up root (user and group 65534) and sends its
// answer back through a pipe.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/string.h"
#include "platform/core/utf.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qk::test {

// What the action answers, run as an unprivileged user; "(not run)" when the
// child could not drop its privileges or did not finish.
inline String AsUnprivilegedUser(const std::function<String()>& action) {
  if (geteuid() != 0) return action();
  int channel[2];
  if (pipe(channel) != 0) return u"(not run)";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const std::string answer = StringToUtf8(action());
    const bool sent = write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  close(channel[0]);
  int status = 0;
  const bool finished = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return finished ? Utf8ToString(answer) : String(u"(not run)");
}

// The message of the platform exception that the action raises, or "(no
// exception)".
inline String MessageRaisedBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"(no exception)";
}

// Lets the unprivileged user into a folder and write there.
inline void OpenToEveryone(const std::string& folder) { chmod(folder.c_str(), 0777); }

}  // namespace qk::test
