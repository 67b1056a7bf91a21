// Sets the process-wide ANSI code page for one test and restores it after.
#pragma once

#include "platform/text/codepage.h"

namespace qk::test {

class AnsiCodePageGuard {
public:
  explicit AnsiCodePageGuard(int codePage) : FSaved(GetAnsiCodePage()) { SetAnsiCodePage(codePage); }
  ~AnsiCodePageGuard() { SetAnsiCodePage(FSaved); }
  AnsiCodePageGuard(const AnsiCodePageGuard&) = delete;
  AnsiCodePageGuard& operator=(const AnsiCodePageGuard&) = delete;

private:
  int FSaved;
};

}  // namespace qk::test
