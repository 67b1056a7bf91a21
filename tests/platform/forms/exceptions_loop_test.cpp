// An exception that reaches the message loop is reported and the loop goes
// on; the clipboard, the beep and the desktop services work headless too.
#include "forms_fixture.h"

#include "platform/forms/clipbrd.h"
#include "platform/forms/desktop.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"

#include <stdexcept>

namespace qk::test {
namespace {

using LoopExceptions = WidgetSetTest;

TEST_F(LoopExceptions, AnErrorBoxShowsTheMessageEndingInAFullStopAndTheLoopGoesOn) {
  TApplication app(nullptr);
  // When its steps run out, the fake terminates this application; without the line it would
  // terminate the global one and leave Run looping.
  Fake.LoopApplication = &app;
  app.SetTitle(u"Recover");
  TForm* main = nullptr;
  app.CreateForm(main);
  // Three kinds of throw: the library's own exception, a standard one and a plain int. The first
  // message gains a full stop, "disk full." keeps the one it has, and 42 carries no text, so a
  // fixed message stands in.
  Fake.Steps.push_back([] { throw EConvertError(u"'x' is not a valid integer value"); });
  Fake.Steps.push_back([] { throw std::runtime_error("disk full."); });
  Fake.Steps.push_back([] { throw 42; });
  // Closing the main form ends Run within the fourth step, hence the four handled messages.
  Fake.Steps.push_back([&] { main->Close(); });
  app.Run();
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(Fake.Handled, 4);
  using P = std::pair<String, String>;
  EXPECT_EQ(Fake.ErrorBoxes, (std::vector<P>{{u"Recover", u"'x' is not a valid integer value."},
                                             {u"Recover", u"disk full."},
                                             {u"Recover", u"Unknown exception."}}));
}

TEST_F(LoopExceptions, OnExceptionTakesThePlaceOfTheErrorBox) {
  TApplication app(nullptr);
  Fake.LoopApplication = &app;
  String seen;
  TObject* sender = nullptr;
  app.OnException = [&](TObject* s, const Exception& e) {
    sender = s;
    seen = e.Message();
  };
  Fake.Steps.push_back([] { throw EInvalidOperation(u"bad"); });
  // One message is handled without Run. The exception is caught inside the call; if it came out,
  // the test would fail here.
  app.HandleMessage();
  EXPECT_EQ(seen, u"bad");
  EXPECT_EQ(sender, &app);
  EXPECT_TRUE(Fake.ErrorBoxes.empty());
}

TEST(LoopExceptionsHeadless, TheMessageGoesToStandardError) {
  TApplication app(nullptr);
  testing::internal::CaptureStderr();
  try {
    // HandleException is not passed the exception: it takes the one being handled, so it has to be
    // called from within a catch block.
    throw EConvertError(u"Ungültig");
  } catch (...) {
    app.HandleException(nullptr);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ungültig.\n");
}

TEST(Clipboard, HeadlessTheProcessKeepsTheText) {
  Clipboard()->SetAsText(u"Да\r\n");
  EXPECT_EQ(Clipboard()->AsText(), u"Да\r\n");
}

TEST_F(WidgetSetTest, WithAWidgetSetTheClipboardIsTheDesktops) {
  Clipboard()->SetAsText(u"copied");
  EXPECT_EQ(Fake.Clipboard, u"copied");
  // Changed behind the model's back: the next read must ask the widget set and not return a copy
  // kept from SetAsText.
  Fake.Clipboard = u"from elsewhere";
  EXPECT_EQ(Clipboard()->AsText(), u"from elsewhere");
}

TEST_F(WidgetSetTest, ALinkLabelLooksLikeALinkAndOpensItsAddressUnlessHandled) {
  TLinkLabel link(nullptr);
  EXPECT_EQ(link.Font()->Color(), clBlue);
  EXPECT_TRUE(link.Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(link.Cursor(), crHandPoint);
  link.SetCaption(u"example.org");
  // With no URL set the caption serves as the address; once there is a URL, it is opened instead.
  link.Click();
  link.SetURL(u"https://example.org/home");
  link.Click();
  int clicks = 0;
  // A handler replaces the opening, so the third click counts once and the list of opened
  // addresses stays at two.
  link.OnClick = [&](TObject*) { ++clicks; };
  link.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Fake.Opened, (std::vector<String>{u"example.org", u"https://example.org/home"}));
}

}  // namespace
}  // namespace qk::test
