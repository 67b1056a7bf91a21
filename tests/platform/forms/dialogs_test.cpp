// File dialog components: the filter form, and label texts that reach the
// window only while it shows.
#include "forms_fixture.h"

#include "platform/forms/dialogs.h"

namespace qk::test {
namespace {

// The pieces between bars alternate between a description and its masks, and masks are split at
// semicolons alone, so the commas in "Delphi files (*.pas,*.dpr)" stay in the description. An
// empty filter gives no entry at all. A last description without masks, as in "Odd|*.a|Last",
// still gives an entry with an empty mask list, and "Gaps|;*.a;;*.b;" drops its empty pieces and
// leaves two masks.
TEST(ParseFilter, DescriptionsAndMasksInPairs) {
  using V = std::vector<TFilterEntry>;
  struct TCase {
    String Filter;
    V Expected;
  };
  const TCase cases[] = {
      {u"", V{}},
      {u"Text files (*.txt)|*.txt|All files|*.*",
       V{{u"Text files (*.txt)", {u"*.txt"}}, {u"All files", {u"*.*"}}}},
      {u"Delphi files (*.pas,*.dpr)|*.pas;*.dpr", V{{u"Delphi files (*.pas,*.dpr)", {u"*.pas", u"*.dpr"}}}},
      {u"Odd|*.a|Last", V{{u"Odd", {u"*.a"}}, {u"Last", {}}}},
      {u"Gaps|;*.a;;*.b;", V{{u"Gaps", {u"*.a", u"*.b"}}}},
      {u"Empty masks|", V{{u"Empty masks", {}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFilter(c.Filter), c.Expected);
}

struct TLabelLog : TFileDialogPeer {
  std::vector<std::pair<TFileDialogLabel, String>> Set;
  void SetLabelText(TFileDialogLabel label, const String& text) override {
    Set.emplace_back(label, text);
  }
};

TEST(OpenDialog, LabelTextsReachOnlyAShowingWindowAndEmptyOnesNever) {
  TOpenDialog dialog(nullptr);
  TLabelLog window;
  dialog.SetLabelText(TFileDialogLabel::FileName, u"Dateiname:");  // not showing: dropped
  dialog.SetPeer(&window);
  dialog.SetLabelText(TFileDialogLabel::LookIn, u"Suchen in:");
  dialog.SetLabelText(TFileDialogLabel::Accept, u"");
  // The window is declared after the dialog and so destroyed first; detaching it here leaves the
  // dialog no pointer to it.
  dialog.SetPeer(nullptr);
  ASSERT_EQ(window.Set.size(), 1u);
  EXPECT_EQ(window.Set[0].first, TFileDialogLabel::LookIn);
  EXPECT_EQ(window.Set[0].second, u"Suchen in:");
}

TEST(OpenDialog, HeadlessExecuteChoosesNothing) {
  TSaveDialog dialog(nullptr);
  dialog.SetFileName(u"a.qkl");
  // No widget set is installed, so there is no window to choose in: the result is false and the
  // name set before is kept.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), u"a.qkl");
  EXPECT_TRUE(dialog.IsSaveDialog());
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

}  // namespace
}  // namespace qk::test
