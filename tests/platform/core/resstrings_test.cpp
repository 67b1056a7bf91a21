/*
 * Checks string resources: numbering declared strings, loading by number, formatting, and sending
 * loads through a replaceable loader. Numbering and length are tested on local modules; the
 * program-wide functions use MainInstance(), which the tests share, so they take different numbers
 * there.
 */
#include "platform/core/resstrings.h"

#include "platform/core/exceptions.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Every test that routes loads puts the process's loader back.
class ResStringsTest : public ::testing::Test {
protected:
  void TearDown() override { SetResStringLoader(nullptr); }
};

TEST_F(ResStringsTest, DeclaredStringsAreNumberedDownFromTheTopSkippingUsedNumbers) {
  TResourceModule module;
  module.AddString(65534, u"added");
  EXPECT_EQ(module.DeclareString(u"first"), 65535);
  // 65534 is taken by the added string, so numbering goes from 65535 to 65533.
  EXPECT_EQ(module.DeclareString(u"second"), 65533);
  EXPECT_EQ(LoadStringResource(module, 65533), u"second");
  EXPECT_EQ(LoadStringResource(module, 65534), u"added");
  EXPECT_EQ(LoadStringResource(module, 7), u"");
}

TEST_F(ResStringsTest, DeclaringFailsOnlyWhenNoNumberIsLeft) {
  TResourceModule module;
  // Uses up the 65536 numbers from 65535 down to 0.
  for (int i = 0; i <= 65535; ++i) module.DeclareString(u"x");
  EXPECT_EQ(LoadStringResource(module, 0), u"x");
  EXPECT_THROW(module.DeclareString(u"one too many"), EListError);
}

TEST_F(ResStringsTest, LoadCutsLongStringsTo1023Characters) {
  TResourceModule module;
  module.AddString(1, String(1023, u'a'));
  module.AddString(2, String(1500, u'b'));
  EXPECT_EQ(LoadStringResource(module, 1).size(), 1023u);
  EXPECT_EQ(LoadStringResource(module, 2), String(1023, u'b'));
}

TEST_F(ResStringsTest, ProgramStringsLoadByNumberAndFormat) {
  MainInstance().AddString(4101, u"Found so far: %d");
  EXPECT_EQ(LoadStr(4101), u"Found so far: %d");
  EXPECT_EQ(FmtLoadStr(4101, {12}), u"Found so far: 12");
  EXPECT_EQ(LoadStr(-1), u"");
  // Cut to 16 bits this would be 4101, a string that exists; the empty result shows that the
  // number is not wrapped.
  EXPECT_EQ(LoadStr(65536 + 4101), u"");
  EXPECT_THROW(FmtLoadStr(4101, {u"text"}), EConvertError);
}

String ShoutingLoader(const TResStringRec& rec) {
  // Has to load from the module directly, because LoadResString would call this loader again
  // without end.
  return u"<" + LoadResStringFromModule(rec) + u">";
}

TEST_F(ResStringsTest, EveryLoadGoesThroughTheLoaderUntilItIsRemoved) {
  MainInstance().AddString(4102, u"%s files");
  TResStringRec declared = DeclareResourceString(u"declared");
  SetResStringLoader(ShoutingLoader);
  EXPECT_EQ(ResStringLoader(), &ShoutingLoader);
  EXPECT_EQ(LoadResString(declared), u"<declared>");
  EXPECT_EQ(LoadStr(4102), u"<%s files>");
  // The loader sees the raw "%s files"; the arguments are filled in afterwards.
  EXPECT_EQ(FmtLoadStr(4102, {u"3"}), u"<3 files>");
  SetResStringLoader(nullptr);
  EXPECT_EQ(LoadResString(declared), u"declared");
  EXPECT_EQ(LoadStr(4102), u"%s files");
}

}  // namespace
}  // namespace qk::test
