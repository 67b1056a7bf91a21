// Windows coming and going: one container per window class, windows shown
// after a switch, closed and opened again, and what is no window of the
// program.
#include "bridge_fixture.h"

#include "platform/core/utf.h"
#include "widgetset/qt/qtconvert.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

namespace qk::test {

// A window class of the program's own: its class name is its owner class.
class TSettingsDialog : public QDialog {
  Q_OBJECT
public:
  TSettingsDialog() {
    setWindowTitle(QStringLiteral("Settings"));
    auto* label = new QLabel(QStringLiteral("Colour"), this);
    label->setObjectName(QStringLiteral("colourLabel"));
  }
};

namespace {

QLabel* LabelOf(QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("label")); }

// Each test starts with one SampleWindow shown in language 1, its label reading "Name:", and with
// that label's texts for languages 2 and 3 already stored in FLang.
class WindowsTest : public BridgeTest {
protected:
  // The first window shown, its texts collected and its label translated.
  void SetUp() override {
    BridgeTest::SetUp();
    UseThreeLanguages();
    FFirst = MakeSampleWindow();
    FFirst->show();
    FLang = FTranslator->ContainerOf(FFirst.get());
    // A fatal failure here keeps the test body from running, so the tests use FLang without a null
    // check.
    ASSERT_NE(FLang, nullptr);
    Translate(*FLang, stCaptions, u"label", 2, u"Name (de):");
    Translate(*FLang, stCaptions, u"label", 3, u"Имя:");
  }

  std::unique_ptr<QMainWindow> FFirst;
  TqkCustomLang* FLang = nullptr;
};

TEST_F(WindowsTest, AWindowShownAfterASwitchComesUpInTheActiveLanguage) {
  FTranslator->SetActiveLanguage(2);
  auto second = MakeSampleWindow();
  // The switch was made before this window existed, so its label still has the text it was built
  // with; showing the window is what translates it.
  EXPECT_EQ(LabelOf(*second)->text(), QStringLiteral("Name:"));
  second->show();
  EXPECT_EQ(LabelOf(*second)->text(), QStringLiteral("Name (de):"));
  EXPECT_EQ(FTranslator->ContainerOf(second.get()), FLang) << "one container per window class";
}

TEST_F(WindowsTest, EveryOpenWindowOfAClassSwitchesAtOnce) {
  auto second = MakeSampleWindow();
  second->show();
  int changes = 0;
  FLang->OnChangeLanguage = [&](TObject*) { ++changes; };
  FTranslator->SetActiveLanguage(3);
  EXPECT_EQ(LabelOf(*FFirst)->text(), QStringLiteral("Имя:"));
  EXPECT_EQ(LabelOf(*second)->text(), QStringLiteral("Имя:"));
  // FLang serves both windows, so an event raised for each window would count 2. The check stands
  // before the switch back, which may count again.
  EXPECT_EQ(changes, 1) << "the class's event fires once a switch";
  FTranslator->SetActiveLanguage(1);
  EXPECT_EQ(LabelOf(*FFirst)->text(), QStringLiteral("Name:"));
  EXPECT_EQ(LabelOf(*second)->text(), QStringLiteral("Name:"));
}

TEST_F(WindowsTest, AWindowClosedAndOpenedAgainKeepsItsClassTexts) {
  FTranslator->SetActiveLanguage(2);
  FFirst.reset();
  // With no window left to pass to ContainerOf, the container is looked up by name. The switch to
  // 3 has no window to translate, so the next one must get its text when shown.
  EXPECT_EQ(FTranslator->Container(QStringLiteral("SampleWindow")), FLang);
  FTranslator->SetActiveLanguage(3);
  auto again = MakeSampleWindow();
  again->show();
  EXPECT_EQ(LabelOf(*again)->text(), QStringLiteral("Имя:"));
}

TEST_F(WindowsTest, AVetoedSwitchLeavesEveryWindowAsItWas) {
  auto second = MakeSampleWindow();
  second->show();
  for (bool byTheDispatcher : {true, false}) {
    SCOPED_TRACE(byTheDispatcher ? "the dispatcher's veto" : "the container's veto");
    const auto veto = [](TObject*, int, bool& allow) { allow = false; };
    if (byTheDispatcher)
      FTranslator->Dispatcher().OnLanguageChanging = veto;
    else
      FLang->OnLanguageChanging = veto;
    FTranslator->SetActiveLanguage(2);
    EXPECT_EQ(FTranslator->ActiveLanguage(), 1);
    EXPECT_EQ(LabelOf(*FFirst)->text(), QStringLiteral("Name:"));
    EXPECT_EQ(LabelOf(*second)->text(), QStringLiteral("Name:"));
    // Both handlers are cleared so that the second round has the container's veto alone; it starts
    // from language 1 again.
    FTranslator->Dispatcher().OnLanguageChanging = nullptr;
    FLang->OnLanguageChanging = nullptr;
  }
}

TEST_F(WindowsTest, ObjectsAddedToAShownWindowAreFoundAtTheNextSwitch) {
  // A label made later, under a name a file already translates.
  FFirst->findChild<QLabel*>(QStringLiteral("label"))->setObjectName(QStringLiteral("oldLabel"));
  // The old label gave up its name one line earlier, so the text stored for "label" can reach only
  // this one. It sits in the central widget, not directly under the window.
  auto* later = new QLabel(QStringLiteral("Name:"), FFirst->centralWidget());
  later->setObjectName(QStringLiteral("label"));
  FTranslator->SetActiveLanguage(2);
  EXPECT_EQ(later->text(), QStringLiteral("Name (de):"));
}

TEST_F(WindowsTest, TheOwnerClassIsTheWindowsClassOrAPlainWindowsName) {
  TSettingsDialog dialog;
  ASSERT_TRUE(FTranslator->Attach(&dialog));
  TqkCustomLang* lang = FTranslator->ContainerOf(&dialog);
  ASSERT_NE(lang, nullptr);
  // Q_OBJECT gives the dialog a class name of its own, namespace included. FFirst is a plain
  // QMainWindow, so its container goes by SampleWindow instead.
  EXPECT_EQ(lang->Owner()->ClassName(), u"qk::test::TSettingsDialog");
  EXPECT_EQ(FLang->Owner()->ClassName(), u"SampleWindow");
  EXPECT_TRUE(EntryValue(*lang, stCaptions, u"colourLabel", 1));
}

TEST_F(WindowsTest, WhatIsNoWindowOfTheProgramIsLeftAlone) {
  QDialog unnamed;
  QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Saved"));
  box.setObjectName(QStringLiteral("box"));
  QMenu popup;
  popup.setObjectName(QStringLiteral("popup"));
  QLabel inner(QStringLiteral("Inside"), FFirst.get());
  // The box and the popup have names, so a missing name is not why they are refused. The plain
  // QDialog has none, and the label is a child inside a window.
  for (QWidget* widget : std::initializer_list<QWidget*>{&unnamed, &box, &popup, &inner}) {
    SCOPED_TRACE(widget->metaObject()->className());
    EXPECT_FALSE(FTranslator->Attach(widget));
    EXPECT_EQ(FTranslator->ContainerOf(widget), nullptr);
  }
  // Shown, a message box is not taken in either.
  QTimer::singleShot(0, &box, [&] { box.done(0); });
  // exec() blocks in an event loop of its own; the zero timer fires in that loop and closes the
  // box, so the test goes on.
  box.exec();
  EXPECT_EQ(FTranslator->ContainerOf(&box), nullptr);
}

}  // namespace
}  // namespace qk::test

#include "windows_test.moc"
