/*
 * Turns SIGTERM and SIGINT into a call on the Qt event loop through a pipe shared by the whole
 * process. The handler writes, the notifier wakes, and the action runs outside signal context.
 */
#include "app/signalcloser.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace qk {

namespace {

int SignalPipe[2] = {-1, -1};

extern "C" void WriteSignalByte(int) {
  const char byte = 1;
  // If the full pipe refuses the byte, nothing is lost: bytes already waiting will wake the
  // notifier.
  [[maybe_unused]] const auto written = ::write(SignalPipe[1], &byte, 1);
}

}  // namespace

TSignalCloser::TSignalCloser(std::function<void()> action) : FAction(std::move(action)) {
  if (SignalPipe[0] >= 0) throw std::logic_error("one signal closer at a time");
  if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the signal pipe");
  FNotifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
  QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    // Emptying the pipe merges signals that arrived together into one action.
    while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    FAction();
  });
  struct sigaction handler {};
  handler.sa_handler = WriteSignalByte;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &handler, nullptr);
  sigaction(SIGINT, &handler, nullptr);
}

TSignalCloser::~TSignalCloser() {
  // The handlers go first, so that no signal writes to a closed descriptor.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  FNotifier.reset();
  ::close(SignalPipe[0]);
  ::close(SignalPipe[1]);
  SignalPipe[0] = SignalPipe[1] = -1;
}

}  // namespace qk
