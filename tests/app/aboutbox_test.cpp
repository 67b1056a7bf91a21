// The about box: its texts from the build's version information, in the
// interface language, its links opened with the desktop's browser; and the
// version information's block names.
#include "app/aboutbox.h"
#include "app/versioninfo.h"
#include "app_buildinfo.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/forms/application.h"
#include "runtime/qklnglnk.h"
#include "shell_fixture.h"

#include <QAbstractButton>

namespace qk::test {
namespace {

TEST(VersionInfo, TheBlockIsNamedByTheFirstTranslation) {
  struct Case {
    std::uint16_t language, codePage;
    const char16_t* block;
  };
  // Language and code page are joined as upper-case hexadecimal. The language gets at most one
  // leading zero: 0x0409 becomes 0409, 0x1009 stays 1009, and 0x0009 becomes 09, which makes a
  // name of six characters instead of eight.
  const Case cases[] = {
      {0x0409, 0x04E4, u"040904E4"},
      {0x0407, 0x04B0, u"040704B0"},
      {0x1009, 0x04E4, u"100904E4"},
      {0x0009, 0x04E4, u"0904E4"},  // one zero in front, however short
  };
  for (const Case& c : cases) EXPECT_EQ(VersionBlockName(c.language, c.codePage), c.block);

  // Both translations have a block with a FileVersion, and the values differ, so the result tells
  // which block was read.
  TVersionInfo info{{{0x0407, 0x04B0}, {0x0409, 0x04E4}},
                    {{u"040704B0", {{u"FileVersion", u"2.0"}}}, {u"040904E4", {{u"FileVersion", u"1.0"}}}}};
  EXPECT_EQ(VersionString(info, u"FileVersion"), u"2.0") << "only the first translation counts";
  EXPECT_EQ(VersionString(info, u"LegalCopyright"), u"");
  // Without the first translation's block the second one, still holding 1.0, must not be used in
  // its place.
  info.Blocks.erase(u"040704B0");
  EXPECT_EQ(VersionString(info, u"FileVersion"), u"");
  // No translation at all also gives an empty string.
  EXPECT_EQ(VersionString(TVersionInfo{}, u"FileVersion"), u"");
}

// Runs each test's checks against the box while ShowAboutBox is still waiting for it to close.
class AboutBox : public ShellTest {
protected:
  // Shows the box as the main window does and looks at it while it is up.
  void ShowAndLook(const std::function<void(TfrmQKAboutBox&)>& look) {
    // Stays false if the queued action never runs or finds no box, so checks that were skipped
    // cannot pass unnoticed.
    bool looked = false;
    // Has to be queued before ShowAboutBox, which does not return until the box is closed; the
    // click on OK at the end closes it.
    Later([&] {
      auto box = ShownForm<TfrmQKAboutBox>();
      ASSERT_NE(box, nullptr);
      look(*box);
      looked = true;
      WidgetOf<QAbstractButton>(*box->OKButton)->click();
    });
    ShowAboutBox(u"TqkLang Components Suite", u"Recover translated strings", u"", false, u"");
    EXPECT_TRUE(looked);
    EXPECT_EQ(ShownForm<TfrmQKAboutBox>(), nullptr) << "released when closed";
  }
};

TEST_F(AboutBox, ShowsTheToolTheBuildsVersionsAndTheCopyright) {
  ShowAndLook([this](TfrmQKAboutBox& box) {
    // The caption takes the tool's name as passed in, whereas Label3 shows it with each word
    // capitalised.
    EXPECT_EQ(box.Caption(), u"About Recover translated strings");
    EXPECT_EQ(box.Label3->Caption(), u"Recover Translated Strings");
    // The suite's version, major and minor as the product's.
    EXPECT_EQ(box.lbToolVersion->Caption(), u"Version " + Utf8ToString(QK_VERSION_STRING));
    EXPECT_EQ(box.lbProductName->Caption(),
              u"TqkLang Components Suite " +
                  Utf8ToString(std::to_string(QK_VERSION_MAJOR) + "." + std::to_string(QK_VERSION_MINOR)));
    EXPECT_EQ(box.lbCopyright->Caption(), Utf8ToString(QK_APP_COPYRIGHT));
    EXPECT_FALSE(box.imgMainIcon->Visible());
    // The box has to share the fixture's own message container and dispatcher; the language test
    // below depends on that.
    EXPECT_EQ(box.qkLangLinked1->CommonContainer(), Messages);
    EXPECT_EQ(box.qkLangLinked1->LangDispatcher(), Dispatcher);
  });
}

TEST_F(AboutBox, SpeaksTheInterfaceLanguageButLeavesTheLinksAndCopyright) {
  // Set before the box is made, so the box has to come up in German. The tool's name is passed in
  // and stays as it is.
  Dispatcher->SetActiveLanguage(2);
  ShowAndLook([](TfrmQKAboutBox& box) {
    EXPECT_EQ(box.Caption(), u"Über Recover translated strings");
    EXPECT_EQ(box.Label1->Caption(), u"Homepage:");
    EXPECT_EQ(box.Label2->Hint(), u"Klicken Sie hier, um die TqkLang-Homepage zu besuchen");
    EXPECT_EQ(box.Label2->Caption().substr(0, 8), u"https://");
    EXPECT_EQ(box.lbCopyright->Caption(), Utf8ToString(QK_APP_COPYRIGHT));
  });
}

TEST_F(AboutBox, ALinkOpensItsAddressInTheBrowser) {
  // Copied out while the box is up, since it is released before the comparisons below.
  String product, maker;
  ShowAndLook([&](TfrmQKAboutBox& box) {
    product = box.Label2->Caption();
    maker = box.Label5->Caption();
    box.Label2->Click();
    box.Label5->Click();
  });
  // An assertion, so that the test stops here instead of indexing past the end when a link did not
  // open.
  ASSERT_EQ(WidgetSet->Opened.size(), 2u);
  EXPECT_EQ(WidgetSet->Opened[0].toString().toStdString(), StringToUtf8(product));
  EXPECT_EQ(WidgetSet->Opened[1].toString().toStdString(), StringToUtf8(maker));
  // Were the two addresses equal, the checks above could not tell the links apart.
  EXPECT_NE(product, maker);
}

TEST_F(AboutBox, MissingVersionStringsLeaveTheDesignTexts) {
  // Declared before the box, which keeps a pointer to it, and so destroyed after it.
  const TVersionInfo none;
  auto box = std::make_unique<TfrmQKAboutBox>(Application());
  box->AfterConstruction();
  box->FVersionInfo = &none;
  box->FToolName = u"Tool";
  // Called directly, without showing the box, so that the test can supply version information that
  // has no strings.
  box->FormShow(box.get());
  // The placeholder stays in the text because there is no version to fill in.
  EXPECT_EQ(box->lbToolVersion->Caption(), u"Version %s");
  EXPECT_EQ(box->lbProductName->Caption(), u"TqkLang Components Suite");
  EXPECT_EQ(box->Caption(), u"About Tool");
}

}  // namespace
}  // namespace qk::test
