// The slot a whole-file load shares its file through: filled by the outermost
// load, lent a file held open for one load, given back as it was in every
// case, also when the load fails.
#include "langfiles/sharedslot.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace qk {
namespace {

struct TFile {
  int Number;
};
using TScope = TSharedSlotScope<TFile>;

std::unique_ptr<TFile> Make(int number) { return std::make_unique<TFile>(TFile{number}); }

TEST(SharedSlot, TheOutermostLoadFillsItAndANestedOneUsesItsFile) {
  EXPECT_EQ(TScope::Current(), nullptr);
  {
    TScope outer([] { return Make(1); });
    int made = 0;
    TScope inner([&] {
      ++made;
      return Make(2);
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(TScope::Current()->Number, 1);
  }
  EXPECT_EQ(TScope::Current(), nullptr);
  EXPECT_THROW(TScope([]() -> std::unique_ptr<TFile> { throw std::runtime_error("unreadable"); }),
               std::runtime_error);
  EXPECT_EQ(TScope::Current(), nullptr);
}

TEST(SharedSlot, ALentFileIsTheLoadsUntilTheScopeEndsAndStaysItsOwners) {
  TFile held{7};
  {
    TScope lent(held);
    EXPECT_EQ(TScope::Current(), &held);
  }
  EXPECT_EQ(TScope::Current(), nullptr);
  EXPECT_EQ(held.Number, 7);
  // Lent inside another load, the file is the nested load's alone.
  TScope outer([] { return Make(1); });
  try {
    TScope lent(held);
    EXPECT_EQ(TScope::Current(), &held);
    throw std::runtime_error("load failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(TScope::Current()->Number, 1);
  outer.Release();
  EXPECT_EQ(TScope::Current(), nullptr);
}

}  // namespace
}  // namespace qk
