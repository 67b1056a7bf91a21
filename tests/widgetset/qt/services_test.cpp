// The desktop services answered from Qt: text metrics, the message font,
// icons, clipboard, monitors, help, documents, cursor and timers.
#include "qt_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/desktop.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/screen.h"
#include "platform/forms/timer.h"
#include "support/tempdir.h"
#include "widgetset/qt/qtconvert.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace qk::test {
namespace {

using Services = QtTest;

TEST_F(Services, TextIsMeasuredWithTheRealFont) {
  TFont font;
  font.SetName(u"DejaVu Sans");
  // The size is set explicitly, and every expected value below is computed from this same font, so
  // no pixel count is written down that would vary with the installed fonts.
  font.SetHeight(-13);
  const String letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Built from the model font through ToQFont, so the two equalities below hold only if TextExtent
  // measures with the same converted font.
  const QFontMetrics metrics(qt::ToQFont(font));
  const TSize extent = TextExtent(font, letters);
  EXPECT_EQ(extent.Width, metrics.horizontalAdvance(qt::ToQString(letters)));
  EXPECT_EQ(extent.Height, metrics.height());
  EXPECT_NE(extent, ApproximateTextExtent(font, letters)) << "the approximation answered";

  // Cyrillic is measured too (a font that has it is installed).
  EXPECT_GT(TextExtent(font, u"Да").Width, 0);
  EXPECT_EQ(TextExtent(font, u"").Width, 0);
}

TEST_F(Services, WrappedTextGrowsDownwardsWhenNarrowed) {
  TFont font;
  const String message = u"A message longer than the narrow width, so that it wraps at blanks.";
  // A width of 0 sets no limit: the message stays on one line, as the height check against
  // TextExtent shows. The narrow width is then derived from the measured one, so the test does not
  // depend on the default font.
  const TSize wide = WrappedTextExtent(font, message, 0);
  const TSize narrow = WrappedTextExtent(font, message, wide.Width / 3);
  EXPECT_EQ(wide.Height, TextExtent(font, message).Height);
  EXPECT_LE(narrow.Width, wide.Width / 3);
  // Two lines of at most a third of the full width cannot hold the message, so at least three are
  // needed; breaking only at blanks may take more.
  EXPECT_GE(narrow.Height, 3 * wide.Height);
  // CR LF, a lone CR and a lone LF each break a line.
  EXPECT_EQ(WrappedTextExtent(font, u"a\r\nb\rc\nd", 0).Height, 4 * wide.Height);
  // Empty text still takes up one line in height.
  EXPECT_EQ(WrappedTextExtent(font, u"", 0).Height, wide.Height);
}

TEST_F(Services, MessageFontAndIconSizeComeFromTheDesktopStyle) {
  TFont font;
  // A name that no style would answer with: if GetMessageFont left the font as it was, the
  // comparison of names below would fail.
  font.SetName(u"Nothing Like It");
  GetMessageFont(font);
  const QFont expected = QApplication::font("QMessageBox");
  EXPECT_EQ(font.Name(), qt::FromQString(expected.family()));
  EXPECT_LT(font.Height(), 0);
  const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  EXPECT_EQ(SystemIconSize(), (TSize{size, size}));
}

TEST_F(Services, TheClipboardIsTheDesktops) {
  // Line break, Cyrillic and trailing tab must all arrive unchanged. The other direction is
  // checked by writing through Qt and reading through the model.
  Clipboard()->SetAsText(u"---\r\nВнимание\t");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("---\r\nВнимание\t"));
  QGuiApplication::clipboard()->setText("from Qt");
  EXPECT_EQ(Clipboard()->AsText(), u"from Qt");
}

TEST_F(Services, MonitorsAreTheRealScreens) {
  auto screens = QGuiApplication::screens();
  ASSERT_EQ(Screen()->MonitorCount(), screens.size());
  const QRect primary = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(Screen()->Width(), primary.width());
  EXPECT_EQ(Screen()->Height(), primary.height());
  EXPECT_TRUE(Screen()->PrimaryMonitor()->Primary());
}

TEST_F(Services, HelpAndDocumentsOpenWithTheDesktop) {
  TempDir dir;
  // The file has to exist, as HelpContext is expected to succeed for it and to fail for
  // missing.chm, which is not created.
  WriteFile(dir.Path("readme.html"), "<p>help</p>");
  TApplication app(nullptr);
  app.SetHelpFile(dir.FileName("readme.html"));
  EXPECT_TRUE(app.HelpContext(THelpContext(10)));
  app.SetHelpFile(dir.FileName("missing.chm"));
  EXPECT_FALSE(app.HelpContext(THelpContext(10)));
  // The fixture's widget set records the address and returns true, so no browser starts.
  EXPECT_TRUE(OpenDocument(u"https://example.org/qklang"));
  EXPECT_TRUE(OpenDocument(u"www.example.org"));
  // The help page and the two addresses make three; the missing help file must not have got as far
  // as OpenUrl. The assertion also guards the indexing below.
  ASSERT_EQ(WidgetSet->Opened.size(), 3u);
  EXPECT_EQ(WidgetSet->Opened[0], QUrl::fromLocalFile(QString::fromStdString(dir.Path("readme.html").string())));
  EXPECT_EQ(WidgetSet->Opened[1], QUrl("https://example.org/qklang"));
  // An address given without a scheme is opened as https.
  EXPECT_EQ(WidgetSet->Opened[2], QUrl("https://www.example.org"));
}

TEST_F(Services, ScreenCursorOverridesEveryWidgetsUntilDefault) {
  Screen()->SetCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack, so a second cursor has to replace the first. If it were
  // pushed on top, the single crDefault below would uncover the hourglass again instead of leaving
  // no override.
  Screen()->SetCursor(crHandPoint);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  Screen()->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Services, TheIconReachesTheApplicationAndTheTitleNoWindowsTitle) {
  // While no display name is set, Qt returns the application name for it, so equality of the two
  // shows that the title was not passed on as a display name.
  Application()->SetTitle(u"Recover TqkLang Translated Strings");
  // Qt appends a display name, once one is set, to the title of every window.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  Application()->Icon()->SetSystemIcon(siApplication);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  Application()->Icon()->Clear();
}

TEST_F(Services, ATimerTicksFromTheMessageLoopAndStopsFromItsOwnHandler) {
  TApplication app(nullptr);
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(5);
  timer.SetOnTimer([&](TObject*) {
    // The timer is switched off inside its own tick, so it has to cope with being disabled while
    // its handler is still running.
    if (++ticks == 3) timer.SetEnabled(false);
  });
  // The limit on turns ends the loop even if no tick ever comes; the count below then fails the
  // test instead of letting it hang.
  for (int turn = 0; turn < 1000 && timer.Enabled(); ++turn) app.HandleMessage();
  EXPECT_EQ(ticks, 3);
  // Another round of messages must not deliver a fourth tick left over from before the timer was
  // disabled.
  app.ProcessMessages();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace qk::test
