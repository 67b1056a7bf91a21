// Logging out or Ctrl+C in the terminal sends SIGTERM or SIGINT: the program
// answers as if the user had closed the main window, so that its settings
// are saved. The signal handler only writes a byte to a pipe; the action
// runs on the event loop, where closing a window is safe.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qk {

class TSignalCloser {
public:
  // Installs the handlers of SIGTERM and SIGINT; one closer at a time.
  explicit TSignalCloser(std::function<void()> action);
  // Gives the two signals their default handling back.
  ~TSignalCloser();
  TSignalCloser(const TSignalCloser&) = delete;
  TSignalCloser& operator=(const TSignalCloser&) = delete;

private:
  std::function<void()> FAction;
  std::unique_ptr<QSocketNotifier> FNotifier;
};

}  // namespace qk
