// A modal form runs a real nested event loop and returns its ModalResult;
// Enter and Esc reach the default and cancel buttons.
#include "qt_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

#include <QMessageBox>
#include <QTest>

namespace qk::test {
namespace {

// A dialog with an edit, OK (default) and Cancel (cancel) buttons.
struct TDialog {
  // Declared first because the initialisers below pass its address, and members are built in the
  // order they are declared. The form itself has no owner; it owns the three controls, which this
  // struct never deletes itself.
  TForm Form{nullptr};
  TEdit* Edit = new TEdit(&Form);
  TButton* Ok = new TButton(&Form);
  TButton* Cancel = new TButton(&Form);

  TDialog() {
    Form.SetBounds(200, 200, 300, 120);
    Form.SetBorderStyle(bsDialog);
    Edit->SetParent(&Form);
    Edit->SetBounds(8, 8, 200, 24);
    // OK spans 8 to 83 and Cancel 100 to 175, both 75 wide in one row. The modal result set here
    // is what ShowModal returns when a click on that button ends the loop.
    for (auto [button, result, left] : {std::tuple{Ok, mrOk, 8}, std::tuple{Cancel, mrCancel, 100}}) {
      button->SetParent(&Form);
      button->SetBounds(left, 60, 75, 25);
      button->SetModalResult(result);
    }
    Ok->SetCaption(u"OK");
    Ok->SetDefault(true);
    Cancel->SetCaption(u"Cancel");
    Cancel->SetCancel(true);
    // The keyboard cases send their keys to whatever widget has the focus, so they depend on the
    // dialog opening with the edit focused.
    Form.SetActiveControl(Edit);
  }
};

using Modal = QtTest;

TEST_F(Modal, EachWayOfEndingGivesItsResult) {
  struct TCase {
    const char* Name;
    std::function<void(TDialog&)> Act;
    TModalResult Expected;
  };
  const TCase cases[] = {
      {"click OK", [](TDialog& d) { QTest::mouseClick(WidgetOf(*d.Ok), Qt::LeftButton); }, mrOk},
      {"click Cancel", [](TDialog& d) { QTest::mouseClick(WidgetOf(*d.Cancel), Qt::LeftButton); },
       mrCancel},
      {"Enter in the edit", [](TDialog& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
       mrOk},
      {"Esc", [](TDialog& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
       mrCancel},
      {"the window's close box", [](TDialog& d) { WidgetOf(d.Form)->close(); }, mrCancel},
      {"Enter on the focused Cancel button",
       [](TDialog& d) {
         // With the focus moved here, Return has to press Cancel and not the default button, so
         // the expected result changes from mrOk to mrCancel.
         d.Cancel->SetFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       mrCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialog dialog;
    bool shownModally = false;
    // Queued before ShowModal because that call blocks until the dialog ends. The action then runs
    // inside the modal loop and has to end it.
    Later([&] {
      // Kept in a flag because the form is the active modal widget only while the loop runs; after
      // ShowModal returns it is too late to ask.
      shownModally = QApplication::activeModalWidget() == WidgetOf(dialog.Form);
      EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*dialog.Edit));
      c.Act(dialog);
    });
    EXPECT_EQ(dialog.Form.ShowModal(), c.Expected);
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(dialog.Form.Visible());
    EXPECT_FALSE(WidgetOf(dialog.Form)->isVisible());
  }
}

TEST_F(Modal, TypedTextIsThereWhenTheLoopReturns) {
  TDialog dialog;
  // The mask changes what the edit displays, while the model's Text must still return the typed
  // characters.
  dialog.Edit->SetPasswordChar(u'*');
  Later([&] {
    QTest::keyClicks(QApplication::focusWidget(), "secret");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  });
  EXPECT_EQ(dialog.Form.ShowModal(), mrOk);
  EXPECT_EQ(dialog.Edit->Text(), u"secret");
}

TEST_F(Modal, ModalFormsNest) {
  TDialog outer, inner;
  TModalResult innerResult = mrNone;
  // With mrNone a click on OK does not end the outer loop by itself; the outer dialog ends through
  // the handler's SetModalResult(mrYes), after the inner one has returned.
  outer.Ok->SetModalResult(mrNone);
  outer.Ok->OnClick = [&](TObject*) {
    // Has to be queued before the inner ShowModal blocks this handler. It then runs in the inner
    // loop, two levels deep, and clicks the inner Cancel.
    Later([&] { QTest::mouseClick(WidgetOf(*inner.Cancel), Qt::LeftButton); });
    innerResult = inner.Form.ShowModal();
    outer.Form.SetModalResult(mrYes);
  };
  Later([&] { QTest::mouseClick(WidgetOf(*outer.Ok), Qt::LeftButton); });
  EXPECT_EQ(outer.Form.ShowModal(), mrYes);
  EXPECT_EQ(innerResult, mrCancel);
}

TEST_F(Modal, AnExceptionInAHandlerIsShownInAnErrorBoxAndTheDialogGoesOn) {
  TDialog dialog;
  Application()->SetTitle(u"Recover");
  dialog.Ok->SetModalResult(mrNone);
  dialog.Ok->OnClick = [](TObject*) { throw EConvertError(u"'x' is not a valid integer value"); };
  QString shownText, shownTitle;
  Later([&] {
    // The error box is modal itself: it is read and closed from its own loop.
    Later([&] {
      auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed assertion leaves just this lambda, so the box would stay open until the fixture's
      // watchdog rejects it and aborts the form.
      ASSERT_NE(box, nullptr);
      shownText = box->text();
      shownTitle = box->windowTitle();
      box->accept();
      // Queued, not clicked at once, because this lambda still runs inside the box's own loop,
      // which has to unwind before the dialog's loop goes on.
      Later([&] { QTest::mouseClick(WidgetOf(*dialog.Cancel), Qt::LeftButton); });
    });
    QTest::mouseClick(WidgetOf(*dialog.Ok), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.Form.ShowModal(), mrCancel);
  // The exception's message carries no full stop; the error box adds one.
  EXPECT_EQ(shownText, "'x' is not a valid integer value.");
  EXPECT_EQ(shownTitle, "Recover");
}

}  // namespace
}  // namespace qk::test
