/*
 * Checks how text is altered in test mode: by flipping case, by adding padding characters by
 * count, or by upper-casing and padding up to a measured width. Most tests call ApplyTestMode
 * directly with settings from a helper, and one installs its own text measurement, on which the
 * width mode depends. The last two go through a TqkLang container, which takes its settings from
 * an attached dispatcher and must drop its reference when the dispatcher is deleted.
 */
#include "runtime/testmode.h"

#include "platform/core/graphics.h"
#include "platform/core/rtti.h"
#include "platform/forms/forms.h"
#include "platform/forms/menupeer.h"
#include "platform/forms/controlpeer.h"
#include "platform/forms/textmeasure.h"
#include "platform/forms/widgetset.h"
#include "runtime/langdispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qk {
namespace {

// Both percentages get the same value, so one argument serves whichever kind is chosen. Active
// stays false: ApplyTestMode called directly does its work without that flag.
std::unique_ptr<TTestModeInfo> Settings(TTestModeKind kind, int percent = 100, Char padding = u'*') {
  auto info = std::make_unique<TTestModeInfo>();
  info->SetKind(kind);
  info->SetPaddingChar(padding);
  info->SetExpandCharsPercent(percent);
  info->SetExpandWidthPercent(percent);
  return info;
}

int Width(StringView text) { return TextExtent(TFont(), text).Width; }

TEST(TestMode, SettingsStartWithTheirDefaults) {
  TTestModeInfo info;
  EXPECT_FALSE(info.Active());
  EXPECT_EQ(info.Kind(), tmkExpandWidth);
  EXPECT_EQ(info.PaddingChar(), u'*');
  EXPECT_EQ(info.ExpandCharsPercent(), 100);
  EXPECT_EQ(info.ExpandWidthPercent(), 100);
}

TEST(TestMode, FlipCaseAndExpandChars) {
  // The number of extra characters is the text length times Percent / 100: "abcd" at 50 gives 4 *
  // 50 / 100 = 2, placed after c and d. Zero and negative percentages leave the text as it is.
  struct {
    TTestModeKind Kind;
    int Percent;
    const char16_t* Text;
    const char16_t* Expected;
  } cases[] = {
      {tmkFlipCase, 100, u"Save As", u"sAVE aS"},
      {tmkFlipCase, 100, u"Öffnen & ß 12", u"öFFNEN & ß 12"},  // every letter, not only A to Z
      {tmkFlipCase, 100, u"Файл", u"фАЙЛ"},
      {tmkExpandChars, 100, u"abc", u"a*b*c*"},
      {tmkExpandChars, 50, u"abcd", u"abc*d*"},  // the extra characters gather at the end
      {tmkExpandChars, 200, u"ab", u"a**b**"},
      {tmkExpandChars, 100, u"Found %d", u"Found %d"},  // format strings stay usable
      {tmkExpandChars, 0, u"abc", u"abc"},
      {tmkExpandChars, -50, u"abc", u"abc"},
      {tmkExpandChars, 100, u"", u""},
  };
  for (const auto& c : cases) {
    const auto info = Settings(c.Kind, c.Percent);
    EXPECT_EQ(ApplyTestMode(c.Text, info.get()), c.Expected) << int(c.Kind) << " " << c.Percent;
  }
  const auto dashes = Settings(tmkExpandChars, 100, u'-');
  EXPECT_EQ(ApplyTestMode(u"ab", dashes.get()), u"a-b-");
}

TEST(TestMode, ExpandWidthUpperCasesAndPadsUntilTheTextIsWideEnough) {
  const auto info = Settings(tmkExpandWidth, 100);
  const String result = ApplyTestMode(u"Open", info.get());
  // Padding goes in before every second character from the end.
  EXPECT_EQ(result, u"O**PE**N");
  EXPECT_GE(Width(result), 2 * Width(u"Open"));

  const auto half = Settings(tmkExpandWidth, 50);
  const String wider = ApplyTestMode(u"Cancel", half.get());
  EXPECT_GE(Width(wider), Width(u"Cancel") * 3 / 2);
  String stripped = wider;
  std::erase(stripped, u'*');
  EXPECT_EQ(stripped, u"CANCEL");

  // No settings (no dispatcher): upper case only.
  EXPECT_EQ(ApplyTestMode(u"Open file", nullptr), u"OPEN FILE");
  EXPECT_EQ(ApplyTestMode(u"", info.get()), u"");
}

// A widget set whose fonts draw the padding character without width.
class TZeroWidthPadding : public TWidgetSet {
public:
  std::unique_ptr<TControlPeer> CreatePeer(TControl&) override { return nullptr; }
  std::unique_ptr<TMenuPeer> CreatePeer(TMenu&) override { return nullptr; }
  void ProcessMessages() override {}
  void HandleMessage() override {}
  // Characters other than the padding measure 5 each, so "Open" is 20 wide and the target at 100
  // percent is 40. Padding leaves the measure at 20, and the target stays out of reach.
  TSize TextExtent(const TFont& font, StringView text) const override {
    const auto chars = std::count_if(text.begin(), text.end(), [](Char c) { return c != u'*'; });
    return {static_cast<int>(chars) * 5, 10};
  }
};

TEST(TestMode, ExpandWidthStopsWhenPaddingAddsNoWidth) {
  TZeroWidthPadding widgets;
  SetWidgetSet(&widgets);
  const auto info = Settings(tmkExpandWidth, 100);
  const String result = ApplyTestMode(u"Open", info.get());
  // The widget set is a local object, so the pointer to it is withdrawn before the test returns.
  SetWidgetSet(nullptr);
  // One padding character went in before the last letter, brought no gain in width, and ended the
  // padding.
  EXPECT_EQ(result, u"OPE*N");
}

TEST(TestMode, AContainerUsesItsDispatchersSettingsWhileItHasOne) {
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  auto* dispatcher = new TqkLangDispatcher(&form);
  EXPECT_FALSE(lang->TestModeActive());
  // With no dispatcher the container still upper-cases: ApplyTestMode does not depend on test mode
  // being active.
  EXPECT_EQ(lang->ApplyTestMode(u"Open"), u"OPEN");

  lang->SetLangDispatcher(dispatcher);
  EXPECT_FALSE(lang->TestModeActive());
  dispatcher->TestModeInfo()->SetActive(true);
  dispatcher->TestModeInfo()->SetKind(tmkFlipCase);
  EXPECT_TRUE(lang->TestModeActive());
  EXPECT_EQ(lang->ApplyTestMode(u"Save As"), u"sAVE aS");

  delete dispatcher;  // the container forgets it
  EXPECT_EQ(lang->LangDispatcher(), nullptr);
  EXPECT_FALSE(lang->TestModeActive());
}

// Dispatcher and container have different owners here, so the container must learn of the deletion
// by some other route than a shared owner.
TEST(TestMode, AContainerForgetsADispatcherOfAnotherForm) {
  TForm mainForm(nullptr);
  auto* dispatcher = new TqkLangDispatcher(&mainForm);
  auto other = std::make_unique<TForm>(nullptr);
  auto* lang = new TqkLang(other.get());
  lang->SetLangDispatcher(dispatcher);
  EXPECT_EQ(GetObjectProp(lang, u"LangDispatcher"), dispatcher);
  delete dispatcher;
  EXPECT_EQ(lang->LangDispatcher(), nullptr);
  other.reset();
}

}  // namespace
}  // namespace qk
