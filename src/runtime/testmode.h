// Test mode: while a dispatcher's test mode is on, texts that lack a
// translation are shown in a visibly transformed form (wider, case-flipped
// or padded), so that a tester spots them and sees where longer
// translations would not fit.
#pragma once

#include "platform/core/object.h"
#include "runtime/qkcomp.h"

#include <cstdint>

namespace qk {

// The test-mode settings a dispatcher owns and publishes.
class TTestModeInfo : public TPersistent {
  QK_CLASS(TTestModeInfo, TPersistent)
public:
  TTestModeInfo() = default;

  // While set, the dispatcher's containers show a missing text of a
  // language as the test form of language 1's.
  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }
  // How a text is transformed (TTestModeKind).
  TTestModeKind Kind() const { return FKind; }
  void SetKind(TTestModeKind value) { FKind = value; }
  // Inserted by the expanding kinds.
  Char PaddingChar() const { return FPaddingChar; }
  void SetPaddingChar(Char value) { FPaddingChar = value; }
  // Extra characters of tmkExpandChars, in percent of the length.
  int ExpandCharsPercent() const { return FExpandCharsPercent; }
  void SetExpandCharsPercent(int value) { FExpandCharsPercent = value; }
  // Extra width of tmkExpandWidth, in percent of the width.
  int ExpandWidthPercent() const { return FExpandWidthPercent; }
  void SetExpandWidthPercent(int value) { FExpandWidthPercent = value; }

private:
  bool FActive = false;
  TTestModeKind FKind = tmkExpandWidth;
  Char FPaddingChar = u'*';
  int FExpandCharsPercent = 100;
  int FExpandWidthPercent = 100;
};

// The test-mode form of text. Without settings (a container without a
// dispatcher) the default kind applies with no extra width: the text is
// only upper-cased.
String ApplyTestMode(StringView text, const TTestModeInfo* settings);

}  // namespace qk
