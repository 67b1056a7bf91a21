// Every change of a model reaches its widget.
#include "qt_fixture.h"

#include "platform/forms/comctrls.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <string>

namespace qk::test {
namespace {

// One row of the table. Make puts a control on the form, Change alters only the model and Check
// looks only at the widget. Keeping the steps apart lets the two tests below run the same rows
// with the peer made before or after the change.
struct TChangeCase {
  std::string Name;
  std::function<TControl*(TForm&)> Make;
  std::function<void(TControl&)> Change;
  std::function<void(TControl&)> Check;
};

// Returns a factory, so the control is made when the test asks for it and on that test's form. The
// form owns it, and the bounds are set before the parent. Rows that care about the size set their
// own bounds in Change.
template <class T>
std::function<TControl*(TForm&)> Make() {
  return [](TForm& form) -> TControl* {
    auto control = new T(&form);
    control->SetBounds(8, 8, 120, 60);
    control->SetParent(&form);
    return control;
  };
}

// For rows about the window itself: the form stands in as the control under test, so nothing is
// created or parented.
std::function<TControl*(TForm&)> TheForm() {
  return [](TForm& form) -> TControl* { return &form; };
}

// Wraps a step written for T so that it fits the table's TControl signature. The cast is
// unchecked, so T must be the class the row's Make creates. T has to be spelled out at the call,
// as it cannot be deduced from a lambda.
template <class T>
std::function<void(TControl&)> On(std::function<void(T&)> step) {
  return [step](TControl& control) { step(static_cast<T&>(control)); };
}

// Does the work of the fixture's WidgetOf as a free function, because the table's lambdas are
// outside the fixture and cannot reach its protected members. Gives null if the control has no Qt
// peer or its widget is not a TWidget.
template <class TWidget>
TWidget* W(TControl& control) {
  auto peer = dynamic_cast<qt::TQtControlPeer*>(control.Peer());
  return peer ? qobject_cast<TWidget*>(peer->Widget()) : nullptr;
}

// Builds a new table at each call. In the label row a single & is dropped and && becomes one, so
// "&Source && file:" reads "Source & file:". In the marquee row a maximum of 0, equal to the
// minimum, is how Qt shows a busy bar.
std::vector<TChangeCase> ChangeCases() {
  return {
      {"label caption without its accelerator", Make<TLabel>(),
       On<TLabel>([](auto& c) { c.SetCaption(u"&Source && file:"); }),
       [](auto& c) { EXPECT_EQ(W<QLabel>(c)->text(), "Source & file:"); }},
      {"label word wrap and alignment", Make<TLabel>(),
       On<TLabel>([](auto& c) {
         c.SetWordWrap(true);
         c.SetAlignment(taCenter);
         c.SetLayout(tlCenter);
       }),
       [](auto& c) {
         EXPECT_TRUE(W<QLabel>(c)->wordWrap());
         // Two separate model properties, Alignment and Layout, end up combined in the one Qt
         // alignment value.
         EXPECT_EQ(W<QLabel>(c)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
       }},
      {"button caption and default", Make<TButton>(),
       On<TButton>([](auto& c) {
         c.SetCaption(u"&OK");
         c.SetDefault(true);
       }),
       [](auto& c) {
         // Unlike the label, a button keeps the ampersand, because Qt reads it as the shortcut
         // mark itself.
         EXPECT_EQ(W<QPushButton>(c)->text(), "&OK");
         EXPECT_TRUE(W<QPushButton>(c)->isDefault());
       }},
      {"edit text, password character and limit", Make<TEdit>(),
       On<TEdit>([](auto& c) {
         c.SetText(u"Привет");
         c.SetPasswordChar(u'*');
         c.SetMaxLength(255);
       }),
       [](auto& c) {
         // The mask character switches the echo mode, but text() still gives the real characters,
         // so the Cyrillic text can be compared whole.
         EXPECT_EQ(W<QLineEdit>(c)->text(), QString::fromUtf8("Привет"));
         EXPECT_EQ(W<QLineEdit>(c)->echoMode(), QLineEdit::Password);
         EXPECT_EQ(W<QLineEdit>(c)->maxLength(), 255);
       }},
      {"memo lines, wrapping and scroll bars", Make<TMemo>(),
       On<TMemo>([](auto& c) {
         c.Lines()->SetText(u"GetText\r\nGetTextOrDefault\r\n");
         c.SetWordWrap(false);
         c.SetScrollBars(ssVertical);
       }),
       [](auto& c) {
         auto memo = W<QPlainTextEdit>(c);
         // CR LF becomes a plain LF, and the line end after the last line is dropped: two lines
         // give one separator and no empty third block.
         EXPECT_EQ(memo->toPlainText(), "GetText\nGetTextOrDefault");
         EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
         // Vertical bars in the model mean a bar that appears when needed, not one that is
         // permanently there; the direction left out is switched off.
         EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
         EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
       }},
      {"check box", Make<TCheckBox>(),
       On<TCheckBox>([](auto& c) {
         c.SetCaption(u"&Read-only");
         c.SetChecked(true);
       }),
       [](auto& c) {
         EXPECT_TRUE(W<QCheckBox>(c)->isChecked());
         EXPECT_EQ(W<QCheckBox>(c)->text(), "&Read-only");
       }},
      {"group box caption", Make<TGroupBox>(),
       On<TGroupBox>([](auto& c) { c.SetCaption(u" Settings: "); }),
       [](auto& c) { EXPECT_EQ(W<QGroupBox>(c)->title(), " Settings: "); }},
      {"list box items and selection", Make<TListBox>(),
       On<TListBox>([](auto& c) {
         c.Items()->SetCommaText(u"a,b,c");
         // Index 2 is valid only once the three items are in, so the items have to be set first.
         c.SetItemIndex(2);
       }),
       [](auto& c) {
         EXPECT_EQ(W<QListWidget>(c)->count(), 3);
         EXPECT_EQ(W<QListWidget>(c)->currentRow(), 2);
       }},
      {"combo box items, selection and text", Make<TComboBox>(),
       On<TComboBox>([](auto& c) {
         c.Items()->SetCommaText(u"x.pas,y.pas");
         c.SetItemIndex(1);
       }),
       [](auto& c) {
         EXPECT_EQ(W<QComboBox>(c)->count(), 2);
         EXPECT_EQ(W<QComboBox>(c)->currentIndex(), 1);
         EXPECT_EQ(W<QComboBox>(c)->currentText(), "y.pas");
       }},
      {"radio group items and checked item", Make<TRadioGroup>(),
       On<TRadioGroup>([](auto& c) {
         c.Items()->SetCommaText(u"&Pascal,&C++");
         // Two columns for two items put both buttons in a single row, which the position checks
         // below rely on.
         c.SetColumns(2);
         c.SetItemIndex(1);
       }),
       [](auto& c) {
         // The word template is needed because c has a deduced type, which makes the call depend
         // on it. The count is asserted before the buttons are indexed.
         auto buttons = W<QGroupBox>(c)->template findChildren<QRadioButton*>();
         ASSERT_EQ(buttons.size(), 2);
         // Checks both directions at once: "&C++" is checked and "&Pascal" is not.
         for (auto button : buttons) EXPECT_EQ(button->isChecked(), button->text() == "&C++");
         // Two columns side by side.
         EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
         EXPECT_LT(buttons[0]->x(), buttons[1]->x());
       }},
      {"image with a system icon", Make<TImage>(),
       On<TImage>([](auto& c) { c.Picture()->SetSystemIcon(siWarning); }),
       [](auto& c) {
         // The icon size depends on the style in use, so it is asked for and not written as a
         // number.
         const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
         EXPECT_EQ(W<QLabel>(c)->pixmap().size(), QSize(size, size));
       }},
      {"progress bar position", Make<TProgressBar>(),
       On<TProgressBar>([](auto& c) { c.SetPosition(40); }),
       [](auto& c) { EXPECT_EQ(W<QProgressBar>(c)->value(), 40); }},
      {"marquee progress bar", Make<TProgressBar>(),
       On<TProgressBar>([](auto& c) { c.SetStyle(pbstMarquee); }),
       [](auto& c) { EXPECT_EQ(W<QProgressBar>(c)->maximum(), 0); }},
      {"bounds in pixels as the model holds them", Make<TButton>(),
       On<TButton>([](auto& c) { c.SetBounds(10, 20, 75, 25); }),
       [](auto& c) { EXPECT_EQ(W<QWidget>(c)->geometry(), QRect(10, 20, 75, 25)); }},
      {"enabled and visible", Make<TEdit>(),
       On<TEdit>([](auto& c) {
         c.SetEnabled(false);
         c.SetVisible(false);
       }),
       [](auto& c) {
         EXPECT_FALSE(W<QWidget>(c)->isEnabled());
         // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
         // false because of a hidden parent.
         EXPECT_TRUE(W<QWidget>(c)->isHidden());
       }},
      {"hint shown only with ShowHint", Make<TButton>(),
       On<TButton>([](auto& c) {
         c.SetHint(u"Click to visit");
         // The hint text alone gives no tooltip; the flag set after it has to bring the text to
         // the widget.
         c.SetShowHint(true);
       }),
       [](auto& c) { EXPECT_EQ(W<QWidget>(c)->toolTip(), "Click to visit"); }},
      {"font, colour and cursor", Make<TLabel>(),
       On<TLabel>([](auto& c) {
         // A negative height gives the character size in pixels with its sign turned, so -15
         // becomes a pixel size of 15.
         c.Font()->SetHeight(-15);
         c.Font()->SetStyle(TFontStyles{fsBold});
         c.Font()->SetColor(clBlue);
         c.SetColor(clWhite);
         c.SetCursor(crHandPoint);
       }),
       [](auto& c) {
         auto w = W<QWidget>(c);
         EXPECT_EQ(w->font().pixelSize(), 15);
         EXPECT_TRUE(w->font().bold());
         // The font's colour lands in the palette's text role and the control's own colour in its
         // background role.
         EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0, 255));
         EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 255, 255));
         EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
       }},
      {"form caption and minimum size", TheForm(),
       On<TForm>([](auto& c) {
         c.SetCaption(u"Recover TqkLang translated strings");
         c.Constraints()->SetMinWidth(400);
         c.Constraints()->SetMinHeight(550);
       }),
       [](auto& c) {
         EXPECT_EQ(W<QWidget>(c)->windowTitle(), "Recover TqkLang translated strings");
         EXPECT_EQ(W<QWidget>(c)->minimumSize(), QSize(400, 550));
       }},
      {"dialog border: fixed size, no maximise", TheForm(),
       On<TForm>([](auto& c) {
         c.SetBounds(0, 0, 300, 120);
         c.SetBorderStyle(bsDialog);
       }),
       [](auto& c) {
         auto w = W<QWidget>(c);
         // Equal minimum and maximum sizes are what keep the user from resizing the window. They
         // follow the 300 by 120 set in Change, not the 400 by 300 the test gave the form.
         EXPECT_EQ(w->minimumSize(), QSize(300, 120));
         EXPECT_EQ(w->maximumSize(), QSize(300, 120));
         EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
       }},
      {"stay on top", TheForm(), On<TForm>([](auto& c) { c.SetFormStyle(fsStayOnTop); }),
       [](auto& c) { EXPECT_TRUE(W<QWidget>(c)->windowFlags() & Qt::WindowStaysOnTopHint); }},
  };
}

// The form is shown before the control is made, so the peer already exists when Change runs and
// each setter has to pass its value on.
TEST_F(QtTest, EveryModelChangeReachesItsWidget) {
  // A fresh form for each row keeps one row's changes from reaching the next.
  for (auto& c : ChangeCases()) {
    SCOPED_TRACE(c.Name);
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    form.Show();
    auto control = c.Make(form);
    // Without a peer Check would dereference null. A failure here ends the whole test, so the
    // remaining rows do not run.
    ASSERT_NE(control->Peer(), nullptr);
    c.Change(*control);
    c.Check(*control);
  }
}

// A peer made after the changes shows the same state: it starts from the
// whole model.
TEST_F(QtTest, APeerMadeLaterStartsFromTheWholeModel) {
  for (auto& c : ChangeCases()) {
    SCOPED_TRACE(c.Name);
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    // With no widget set installed, no peer can come into being while the control is made and
    // changed, which the assertion below confirms.
    SetWidgetSet(nullptr);
    auto control = c.Make(form);
    c.Change(*control);
    ASSERT_EQ(control->Peer(), nullptr);
    // Put back before Show, which then builds the peers from models that already hold all their
    // values.
    SetWidgetSet(WidgetSet.get());
    form.Show();
    c.Check(*control);
  }
}

TEST_F(QtTest, ChildrenOfAGroupBoxLiveInIt) {
  TForm form(nullptr);
  form.Show();
  auto box = new TGroupBox(&form);
  box->SetParent(&form);
  auto edit = new TEdit(&form);
  // The form stays the owner throughout; what moves the widget is the parent, first the box and
  // then the form.
  edit->SetParent(box);
  EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(*box));
  edit->SetParent(&form);
  // A form's children sit in its client widget and not directly in the window widget, so the
  // window is checked separately below.
  EXPECT_EQ(WidgetOf(*edit)->parentWidget(), dynamic_cast<qt::TQtControlPeer&>(*form.Peer()).ClientWidget());
  EXPECT_EQ(WidgetOf(*edit)->window(), WidgetOf(form));
}

TEST_F(QtTest, AlignedControlsFollowTheFormsSize) {
  TForm form(nullptr);
  form.SetBounds(100, 100, 400, 300);
  auto bottom = new TPanel(&form);
  // Bottom alignment keeps this height and takes over the width and position.
  bottom->SetHeight(40);
  bottom->SetParent(&form);
  bottom->SetAlign(alBottom);
  form.Show();
  // The user makes the window larger.
  WidgetOf(form)->resize(500, 360);
  EXPECT_EQ(form.Width(), 500);
  EXPECT_EQ(form.Height(), 360);
  // The panel's top is 360 - 40 = 320 and its width the full 500, so the resize went from the
  // window to the model and back out to the panel.
  EXPECT_EQ(WidgetOf(*bottom)->geometry(), QRect(0, 320, 500, 40));
}

}  // namespace
}  // namespace qk::test
