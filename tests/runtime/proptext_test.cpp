/*
 * Checks how TqkLang reads, compares and writes the text of an object's published property. A
 * small holder class publishes two texts of different kinds and a number; the fixture finds each
 * by name and hands its property info to ReadPropText, PropTextEquals and WritePropText. Writes
 * pass through the global TranslateValueHook, which the fixture clears after each test.
 */
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

// One property of each way a text can be held.
class TTextHolder : public TPersistent {
  QK_CLASS(TTextHolder, TPersistent)
public:
  String Wide;
  String Narrow;
  int Number = 7;
};

}  // namespace

// Both texts are String fields; As<tkLString>() alone makes Narrow a property of another kind.
QK_IMPLEMENT_CLASS(TTextHolder, Prop(u"Wide", &TTextHolder::Wide),
                   Prop(u"Narrow", &TTextHolder::Narrow).As<tkLString>(),
                   Prop(u"Number", &TTextHolder::Number))

namespace {

class PropText : public ::testing::Test {
protected:
  // The hook is global and its lambda refers to locals of a test, so it must not outlive that
  // test.
  void TearDown() override { TranslateValueHook = nullptr; }

  const TPropInfo* Prop(StringView name) { return GetPropInfo(&Holder, name); }

  TqkLang Lang{nullptr};
  TTextHolder Holder;
};

TEST_F(PropText, ReadsStringKindsAndNothingElse) {
  Holder.Wide = u"Öffnen";
  Holder.Narrow = u"Open";
  EXPECT_EQ(Lang.ReadPropText(&Holder, Prop(u"Wide")), u"Öffnen");
  EXPECT_EQ(Lang.ReadPropText(&Holder, Prop(u"Narrow")), u"Open");
  EXPECT_EQ(Lang.ReadPropText(&Holder, Prop(u"Number")), u"");
  EXPECT_EQ(Lang.ReadPropText(nullptr, Prop(u"Wide")), u"");
}

TEST_F(PropText, StoredAsUtf8AWideTextPassesThroughUtf8) {
  Lang.SetStoreAsUTF8(true);
  Holder.Wide = u"Открыть 😀";
  EXPECT_EQ(Lang.ReadPropText(&Holder, Prop(u"Wide")), u"Открыть 😀");
  Holder.Wide = String(u"a") + Char(0xD800) + u"b";  // a lone surrogate has no UTF-8 form
  EXPECT_EQ(Lang.ReadPropText(&Holder, Prop(u"Wide")), u"a\uFFFDb");
}

// Reading is the yardstick, so the shortcut must repeat its conversions. Stored as UTF-8, a Wide
// value with a lone surrogate equals the text with U+FFFD in its place.
TEST_F(PropText, ComparingAnswersAsReadingAndComparingWould) {
  const Char lone = 0xD800;
  const String values[] = {u"", u"Open", u"a\uFFFDb", String(u"a") + lone + u"b", u"😀", String(1, lone)};
  const String texts[] = {u"", u"Open", u"open", u"a\uFFFDb", String(u"a") + lone + u"b", u"😀", u"\uFFFD"};
  for (bool utf8 : {false, true}) {
    Lang.SetStoreAsUTF8(utf8);
    for (const String& value : values) {
      Holder.Wide = Holder.Narrow = value;
      for (const char16_t* name : {u"Wide", u"Narrow", u"Number"})
        for (const String& text : texts) {
          SCOPED_TRACE(StringToUtf8(String(name) + u" " + value + u" / " + text) + (utf8 ? " UTF-8" : ""));
          EXPECT_EQ(Lang.PropTextEquals(&Holder, Prop(name), text), Lang.ReadPropText(&Holder, Prop(name)) == text);
        }
    }
  }
  EXPECT_TRUE(Lang.PropTextEquals(nullptr, Prop(u"Wide"), u""));
  EXPECT_FALSE(Lang.PropTextEquals(nullptr, Prop(u"Wide"), u"x"));
}

TEST_F(PropText, WritesThroughTheHookIntoStringKindsOnly) {
  std::vector<String> seen;
  // The hook gets the text by reference before it is stored, so what it appends ends up in the
  // property. The number and the null target never reach it: seen holds two entries after four
  // writes.
  TranslateValueHook = [&](TObject* target, const TPropInfo* prop, String& text) {
    EXPECT_EQ(target, &Holder);
    seen.push_back(prop->Name() + u"=" + text);
    text += u"!";
  };
  Lang.WritePropText(&Holder, Prop(u"Wide"), u"Schließen");
  Lang.WritePropText(&Holder, Prop(u"Narrow"), u"Close");
  Lang.WritePropText(&Holder, Prop(u"Number"), u"12");
  Lang.WritePropText(nullptr, Prop(u"Wide"), u"ignored");
  EXPECT_EQ(Holder.Wide, u"Schließen!");
  EXPECT_EQ(Holder.Narrow, u"Close!");
  EXPECT_EQ(Holder.Number, 7);
  EXPECT_EQ(seen, (std::vector<String>{u"Wide=Schließen", u"Narrow=Close"}));

  TranslateValueHook = nullptr;
  Lang.WritePropText(&Holder, Prop(u"Wide"), u"Plain");
  EXPECT_EQ(Holder.Wide, u"Plain");
}

}  // namespace
}  // namespace qk
