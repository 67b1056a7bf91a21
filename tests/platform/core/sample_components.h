// Small components with a published property of every kind the platform
// uses, for the run-time type information and component tests.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qk::test {

QK_ENUM(TSamplePitch, spDefault, spVariable, spFixed)
QK_ENUM(TSampleStyle, ssBold, ssItalic, ssUnderline, ssStrikeOut)
QK_SET_TYPE(TSampleStyles, TSampleStyle)
QK_INTEGER_TYPE(TSampleColor, std::int32_t)
inline constexpr TSampleColor scBlack = TSampleColor(0);
inline constexpr TSampleColor scRed = TSampleColor(0xFF);
QK_EVENT(TSampleEvent, void(TObject* Sender, int& Value))

class TSample : public TComponent {
  QK_CLASS(TSample, TComponent)
public:
  explicit TSample(TComponent* owner) : TComponent(owner) {}
  ~TSample() override { SetBuddy(nullptr); }

  String Caption() const { return FCaption; }
  void SetCaption(const String& value) { FCaption = value; }
  int Count() const { return FCount; }
  void SetCount(int value) { FCount = value; }
  TSample* Buddy() const { return FBuddy; }
  void SetBuddy(TSample* value);
  int Size() const { return FSize; }
  bool IsSizeStored() const { return FSize != 10; }
  void SetLog(const String& value) { FLog.push_back(value); }
  const std::vector<String>& Log() const { return FLog; }
  void HandleChange(TObject* sender) { ++FChanges; }
  void HandleValue(TObject* sender, int& value) { value = 42; }
  int Changes() const { return FChanges; }

  TNotifyEvent OnChange;
  TSampleEvent OnValue;

  // The fields are public so that tests can see what the properties wrote.
  char16_t FWideChar = u'a';
  char FAnsiChar = 'b';
  TSamplePitch FPitch = spDefault;
  bool FEnabled = true;
  TSampleStyles FStyles;
  double FRatio = 0;
  std::int64_t FBig = 0;
  String FShort, FLong, FWide;
  TSampleColor FColor = scBlack;
  int FSize = 10;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  String FCaption;
  int FCount = 0;
  TSample* FBuddy = nullptr;
  std::vector<String> FLog;
  int FChanges = 0;
};

// Redeclares Count with another default and adds a property of its own.
class TSampleChild : public TSample {
  QK_CLASS(TSampleChild, TSample)
public:
  using TSample::TSample;
  String Extra() const { return FExtra; }
  void SetExtra(const String& value) { FExtra = value; }

private:
  String FExtra;
};

inline std::string U8(StringView s) { return StringToUtf8(s); }

// The message of the exception E that f raises; fails the test otherwise.
template <class E, class F>
String MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  ADD_FAILURE() << "no exception raised";
  return String();
}

}  // namespace qk::test
