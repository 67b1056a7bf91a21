// Fakes for the tests of the control models: peers that count what they are
// told, and a widget set whose message loop runs the steps a test gives it.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/menupeer.h"
#include "platform/forms/menus.h"
#include "platform/forms/timer.h"
#include "platform/forms/widgetset.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qk::test {

// Counts the changes a control reports.
struct TPeerLog {
  std::map<TControlChange, int> Changes;
  int Repaints = 0;
  int Focus = 0;
  int Total() const {
    int total = 0;
    for (auto& [change, count] : Changes) total += count;
    return total;
  }
};

class TFakeControlPeer : public TControlPeer {
public:
  explicit TFakeControlPeer(std::shared_ptr<TPeerLog> log) : FLog(std::move(log)) {}
  void Changed(TControlChange change) override { ++FLog->Changes[change]; }
  void Repaint() override { ++FLog->Repaints; }
  void SetFocus() override { ++FLog->Focus; }

private:
  std::shared_ptr<TPeerLog> FLog;
};

// Gives control a counting peer and returns its log.
inline std::shared_ptr<TPeerLog> AttachPeer(TControl& control) {
  auto log = std::make_shared<TPeerLog>();
  control.SetPeer(std::make_unique<TFakeControlPeer>(log));
  return log;
}

struct TMenuPeerLog {
  std::vector<std::pair<const TMenuItem*, TMenuChange>> Changes;
  std::vector<std::pair<int, int>> Popups;
};

class TFakeMenuPeer : public TMenuPeer {
public:
  explicit TFakeMenuPeer(std::shared_ptr<TMenuPeerLog> log) : FLog(std::move(log)) {}
  void Changed(TMenuItem& item, TMenuChange change) override {
    FLog->Changes.emplace_back(&item, change);
  }
  void Popup(int x, int y) override { FLog->Popups.emplace_back(x, y); }

private:
  std::shared_ptr<TMenuPeerLog> FLog;
};

// Logs what a running timer's peer is told.
class TFakeTimerPeer : public TTimerPeer {
public:
  using TLog = std::vector<std::pair<TTimer*, unsigned>>;
  TFakeTimerPeer(TTimer& timer, std::shared_ptr<TLog> log) : FTimer(timer), FLog(std::move(log)) {}
  void Changed() override { FLog->emplace_back(&FTimer, FTimer.Interval()); }

private:
  TTimer& FTimer;
  std::shared_ptr<TLog> FLog;
};

// A widget set for tests: each HandleMessage runs the next step the test
// queued (a click, a key, ...); with no step left it terminates the
// application, so that a loop under test cannot hang.
class TFakeWidgetSet : public TWidgetSet {
public:
  using TStep = std::function<void()>;

  std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override {
    auto log = std::make_shared<TPeerLog>();
    ControlPeers[&control] = log;
    return std::make_unique<TFakeControlPeer>(log);
  }
  std::unique_ptr<TMenuPeer> CreatePeer(TMenu& menu) override {
    auto log = std::make_shared<TMenuPeerLog>();
    MenuPeers[&menu] = log;
    return std::make_unique<TFakeMenuPeer>(log);
  }
  void ProcessMessages() override { ++Processed; }
  void HandleMessage() override {
    ++Handled;
    if (Steps.empty()) {
      (LoopApplication ? LoopApplication : Application())->Terminate();
      return;
    }
    auto step = std::move(Steps.front());
    Steps.pop_front();
    step();
  }
  void Terminate() override { ++Terminations; }
  bool Help(const String& helpFile, Word command, std::intptr_t data) override {
    HelpRequests.push_back({helpFile, command, data});
    return HelpAnswer;
  }
  void ApplicationChanged(TApplicationChange change) override { AppChanges.push_back(change); }
  void CursorChanged(TCursor cursor) override { Cursors.push_back(cursor); }
  std::vector<TMonitorInfo> Monitors() const override { return MonitorList; }
  std::unique_ptr<TTimerPeer> CreatePeer(TTimer& timer) override {
    return std::make_unique<TFakeTimerPeer>(timer, TimerLog);
  }
  void ShowErrorBox(const String& caption, const String& message) override {
    ErrorBoxes.push_back({caption, message});
  }
  bool OpenDocument(const String& url) override {
    Opened.push_back(url);
    return true;
  }
  String ClipboardText() const override { return Clipboard; }
  void SetClipboardText(const String& text) override { Clipboard = text; }

  std::deque<TStep> Steps;
  TApplication* LoopApplication = nullptr;
  int Processed = 0;
  int Handled = 0;
  int Terminations = 0;
  struct THelpRequest {
    String File;
    Word Command;
    std::intptr_t Data;
  };
  std::vector<THelpRequest> HelpRequests;
  bool HelpAnswer = true;
  std::vector<TApplicationChange> AppChanges;
  std::vector<TCursor> Cursors;
  std::vector<TMonitorInfo> MonitorList;
  // What the running timers' peers were told: (timer, interval) per change.
  std::shared_ptr<std::vector<std::pair<TTimer*, unsigned>>> TimerLog =
      std::make_shared<std::vector<std::pair<TTimer*, unsigned>>>();
  std::vector<std::pair<String, String>> ErrorBoxes;
  String Clipboard;
  std::vector<String> Opened;
  std::map<const TControl*, std::shared_ptr<TPeerLog>> ControlPeers;
  std::map<const TMenu*, std::shared_ptr<TMenuPeerLog>> MenuPeers;
};

// Installs a fake widget set for one test.
class WidgetSetTest : public ::testing::Test {
protected:
  void SetUp() override { SetWidgetSet(&Fake); }
  void TearDown() override { SetWidgetSet(nullptr); }
  TFakeWidgetSet Fake;
};

}  // namespace qk::test
