// Peers of the standard controls: labels, buttons, edits, memos, check
// boxes, group boxes, list boxes and combo boxes.
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "widgetset/qt/peertable.h"
#include "widgetset/qt/qtconvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace qk::qt {

namespace {

using C = TControlChange;

// A list widget's rows or a combo box's items as the model's strings.
QStringList ToQStringList(const TStrings& strings) {
  // An empty TStrings gives an empty list, which adds no rows to a widget and joins to an empty
  // memo text.
  QStringList list;
  for (int i = 0; i < strings.Count(); ++i) list << ToQString(strings.Strings(i));
  return list;
}

// Combines one horizontal and one vertical flag: taCenter with tlBottom gives AlignHCenter |
// AlignBottom. Each known layout returns from its case, so the last return is reached only by a
// value outside the three and then carries the horizontal flag alone.
Qt::Alignment ToQtAlignment(TAlignment alignment, TTextLayout layout) {
  Qt::Alignment result;
  switch (alignment) {
    case taLeftJustify: result = Qt::AlignLeft; break;
    case taRightJustify: result = Qt::AlignRight; break;
    case taCenter: result = Qt::AlignHCenter; break;
  }
  switch (layout) {
    case tlTop: return result | Qt::AlignTop;
    case tlCenter: return result | Qt::AlignVCenter;
    case tlBottom: return result | Qt::AlignBottom;
  }
  return result;
}

// Shows a TLabel as a QLabel. Changed carries the model's values to the widget; eventFilter
// carries clicks back and finishes the link to the focus control when the label is shown.
class TLabelPeer : public TQtControlPeer {
public:
  // FLabel is bound only after the base constructor has run, so nothing called from that
  // constructor may rely on it. The same holds for the typed references of the other peers.
  explicit TLabelPeer(TLabel& label) : TQtControlPeer(label, new QLabel), FLabel(label) {}

  // Handles what is special to a label and passes the listed rest to ChangedCommon. The switch has
  // no default: a value added to TControlChange and not listed here does nothing, though a
  // compiler's switch warning can point it out. The other peers are built the same way.
  void Changed(TControlChange change) override {
    auto widget = static_cast<QLabel*>(Widget());
    switch (change) {
      case C::Text:
        ApplyText(widget);
        return;
      case C::WordWrap:
        widget->setWordWrap(FLabel.WordWrap());
        return;
      case C::Alignment:
        // QLabel keeps both directions in one set of flags and setAlignment replaces the whole
        // set, so the layout has to be sent along with the alignment.
        widget->setAlignment(ToQtAlignment(FLabel.Alignment(), FLabel.Layout()));
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

protected:
  // Only watches: it returns false on every path, so the label still gets each event itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != Widget()) return false;
    // QLabel has no clicked signal, so the release of the left button stands for the click. Other
    // buttons are left alone.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      Report([&] { FLabel.Click(); });
    // The control to focus may have got its widget after the label.
    if (event->type() == QEvent::Show && FLabel.FocusControl() && !static_cast<QLabel*>(Widget())->buddy())
      ApplyText(static_cast<QLabel*>(Widget()));
    return false;
  }

private:
  // Sets the buddy and the text together, as the right text depends on whether there is a buddy.
  // It runs for a text change and again from eventFilter on Show for as long as a focus control is
  // set but no buddy is.
  void ApplyText(QLabel* widget) {
    // Plain text: a caption is never taken for markup. With a control to
    // focus, the accelerator is Qt's mnemonic of the label's buddy, shown as
    // the desktop's style shows mnemonics; without, it is no accelerator.
    widget->setTextFormat(Qt::PlainText);
    // dynamic_cast of a null peer gives null, so a focus control that has no peer yet counts as no
    // buddy for now; a later Show event tries again.
    auto focusPeer = FLabel.FocusControl() ? dynamic_cast<TQtControlPeer*>(FLabel.FocusControl()->Peer()) : nullptr;
    QWidget* buddy = focusPeer ? focusPeer->Widget() : nullptr;
    widget->setBuddy(buddy);
    // QLabel reads an ampersand as a mnemonic only while it has a buddy and would otherwise draw
    // it as a character, hence the stripped caption in that case.
    widget->setText(buddy ? ModelText() : WithoutAccelerators(FLabel.Caption()));
  }

  // Not owned: the label must live for as long as the peer uses it.
  TLabel& FLabel;
};

// Shows a TButton as a QPushButton. Changed needs no signal blocker here, unlike in the peers
// below that listen to value changes, because neither setText nor setDefault emits clicked.
class TButtonPeer : public TQtControlPeer {
public:
  explicit TButtonPeer(TButton& button) : TQtControlPeer(button, new QPushButton), FButton(button) {
    auto widget = static_cast<QPushButton*>(Widget());
    // In a dialog, Qt makes push buttons auto-default, so that Enter presses the focused one by
    // itself. Switched off, Enter is left to the model and one key cannot count twice.
    widget->setAutoDefault(false);
    // With this peer as the context object, Qt drops the connection when the peer is destroyed, so
    // the lambda is not called on a dead peer.
    connect(widget, &QPushButton::clicked, this, [this] { Report([this] { FButton.Click(); }); });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QPushButton*>(Widget());
    switch (change) {
      case C::Text:
        widget->setText(ModelText());
        return;
      case C::Default:
        // Only the look: Enter and Esc reach the model as keys.
        widget->setDefault(FButton.Default());
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::PasswordChar:
      case C::MaxLength: case C::ScrollBars: case C::Picture: case C::Progress:
      case C::ActiveControl: case C::BorderStyle: case C::FormStyle: case C::WindowState:
      case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  TButton& FButton;
};

// Keeps a TEdit and a QLineEdit in step in both directions: typing goes to the model through
// textEdited, the model's values come back through Changed.
class TEditPeer : public TQtControlPeer {
public:
  explicit TEditPeer(TEdit& edit) : TQtControlPeer(edit, new QLineEdit), FEdit(edit) {
    // textEdited is emitted for the user's edits only, not for setText, so a text written by
    // Changed is not reported back as typed.
    connect(static_cast<QLineEdit*>(Widget()), &QLineEdit::textEdited, this,
            [this](const QString& text) { Report([&] { FEdit.SetText(FromQString(text)); }); });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QLineEdit*>(Widget());
    // Holds the widget's signals back until Changed returns, by whichever case, so that listeners
    // do not take the model's own values for user input.
    QSignalBlocker blocker(widget);
    switch (change) {
      case C::Text:
        // setText moves the cursor to the end and clears the undo history even when the text is
        // the same. The comparison keeps both intact when a text just typed comes back from the
        // model.
        if (widget->text() != ModelText()) widget->setText(ModelText());
        return;
      case C::PasswordChar:
        // Zero means no masking. Both branches set the echo mode and the style sheet, so that
        // switching back and forth leaves nothing behind from the other state.
        if (FEdit.PasswordChar() == 0) {
          widget->setEchoMode(QLineEdit::Normal);
          widget->setStyleSheet(QString());
        } else {
          widget->setEchoMode(QLineEdit::Password);
          // Qt's style sheet property takes the mask character as its Unicode number: a
          // PasswordChar of '*' is written as 42.
          widget->setStyleSheet(QStringLiteral("lineedit-password-character: %1")
                                    .arg(static_cast<int>(FEdit.PasswordChar())));
        }
        return;
      case C::MaxLength:
        // The limit holds for typing only, as in the model.
        widget->setMaxLength(FEdit.MaxLength() > 0 ? FEdit.MaxLength() : 32767);
        if (widget->text() != ModelText()) widget->setText(ModelText());
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::Default:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

protected:
  // Runs before the line edit handles the event, and returns false so that the edit still does its
  // own work on gaining the focus.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt selects on Tab only; the model asks for every way in. The click
    // that brought the focus places the cursor after this.
    if (watched == Widget() && event->type() == QEvent::FocusIn && FEdit.AutoSelect())
      static_cast<QLineEdit*>(Widget())->selectAll();
    return false;
  }

private:
  TEdit& FEdit;
};

// The memo shows its lines joined by line feeds; what the user types goes
// back as the lines.
class TMemoPeer : public TQtControlPeer {
public:
  explicit TMemoPeer(TMemo& memo) : TQtControlPeer(memo, new QPlainTextEdit), FMemo(memo) {
    auto widget = static_cast<QPlainTextEdit*>(Widget());
    // Tab goes on to the next control, as in every other control here.
    widget->setTabChangesFocus(true);
    // textChanged is emitted for setPlainText as well as for typing, so Changed has to block it;
    // otherwise filling the widget would write the lines back into the model.
    connect(widget, &QPlainTextEdit::textChanged, this, [this, widget] {
      // The lines drop a trailing line break: what the user typed stays as
      // typed instead of coming back from the model.
      FTyping = true;
      // The whole text is sent on each change. FTyping has to be set around this call, since a
      // change the model announces during it arrives in Changed while the user's edit is still
      // under way.
      Report([&] { FMemo.Lines()->SetText(FromQString(widget->toPlainText())); });
      FTyping = false;
    });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QPlainTextEdit*>(Widget());
    QSignalBlocker blocker(widget);
    switch (change) {
      case C::Text:
      case C::Items: {
        // Text and Items both rebuild the text from the lines, so either change brings the widget
        // fully up to date.
        QString text = ToQStringList(*FMemo.Lines()).join(u'\n');
        // Typing "a" and Enter gives "a\n" in the widget, but the lines hold just "a" and join to
        // "a". Without the FTyping test the two would differ and setPlainText would take back the
        // Enter just pressed. The comparison spares the cursor and undo history when nothing
        // differs.
        if (!FTyping && widget->toPlainText() != text) widget->setPlainText(text);
        return;
      }
      case C::WordWrap:
        widget->setLineWrapMode(FMemo.WordWrap() ? QPlainTextEdit::WidgetWidth
                                                 : QPlainTextEdit::NoWrap);
        return;
      case C::ScrollBars: {
        auto style = FMemo.ScrollBars();
        // A bar the model asks for appears only when the text overflows; one it does not ask for
        // stays hidden. ssVertical gives AsNeeded for the vertical bar and AlwaysOff for the
        // horizontal one, ssBoth gives AsNeeded for both.
        auto policy = [](bool shown) { return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; };
        widget->setVerticalScrollBarPolicy(policy(style == ssVertical || style == ssBoth));
        widget->setHorizontalScrollBarPolicy(policy(style == ssHorizontal || style == ssBoth));
        return;
      }
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::ItemIndex: case C::Checked: case C::Columns:
      case C::Alignment: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::Picture: case C::Progress: case C::ActiveControl: case C::BorderStyle:
      case C::FormStyle: case C::WindowState: case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  TMemo& FMemo;
  // True only while the widget's own text is being handed to the model; Changed then leaves the
  // text alone.
  bool FTyping = false;
};

class TCheckBoxPeer : public TQtControlPeer {
public:
  explicit TCheckBoxPeer(TCheckBox& box) : TQtControlPeer(box, new QCheckBox), FBox(box) {
    // toggled is emitted for setChecked too, not only for a click, so Changed relies on its
    // blocker to keep the model's state from being reported back.
    connect(static_cast<QCheckBox*>(Widget()), &QCheckBox::toggled, this,
            [this](bool checked) { Report([&] { FBox.SetChecked(checked); }); });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QCheckBox*>(Widget());
    QSignalBlocker blocker(widget);
    switch (change) {
      case C::Text:
        widget->setText(ModelText());
        return;
      case C::Checked:
        widget->setChecked(FBox.Checked());
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Columns:
      case C::WordWrap: case C::Alignment: case C::Default: case C::PasswordChar:
      case C::MaxLength: case C::ScrollBars: case C::Picture: case C::Progress:
      case C::ActiveControl: case C::BorderStyle: case C::FormStyle: case C::WindowState:
      case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  TCheckBox& FBox;
};

// Goes one way only, from model to widget: no signal is connected, and the title comes from
// ModelText, so no typed reference to the group box is kept.
class TGroupBoxPeer : public TQtControlPeer {
public:
  explicit TGroupBoxPeer(TGroupBox& box) : TQtControlPeer(box, new QGroupBox) {}

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Text:
        static_cast<QGroupBox*>(Widget())->setTitle(ModelText());
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::Default:
      case C::PasswordChar: case C::MaxLength: case C::ScrollBars: case C::Picture:
      case C::Progress: case C::ActiveControl: case C::BorderStyle: case C::FormStyle:
      case C::WindowState: case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }
};

class TListBoxPeer : public TQtControlPeer {
public:
  explicit TListBoxPeer(TListBox& list) : TQtControlPeer(list, new QListWidget), FList(list) {
    // The row is -1 when no row is current, and that value is passed on to the model as it is.
    connect(static_cast<QListWidget*>(Widget()), &QListWidget::currentRowChanged, this,
            [this](int row) { Report([&] { FList.SetItemIndex(row); }); });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QListWidget*>(Widget());
    // Needed above all for Items: clear makes the current row -1, and if that were reported, the
    // model's index would be lost before setCurrentRow reads it below.
    QSignalBlocker blocker(widget);
    switch (change) {
      case C::Items:
        widget->clear();
        widget->addItems(ToQStringList(*FList.Items()));
        // clear has dropped the current row, so it is set again from the model once the new rows
        // exist. An index of -1 leaves no row current.
        widget->setCurrentRow(FList.ItemIndex());
        return;
      case C::ItemIndex:
        widget->setCurrentRow(FList.ItemIndex());
        return;
      case C::Bounds: case C::Text: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Checked: case C::Columns: case C::WordWrap:
      case C::Alignment: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  TListBox& FList;
};

// An editable combo box: a picked item reaches the model as Select, typed
// text as Text.
class TComboBoxPeer : public TQtControlPeer {
public:
  explicit TComboBoxPeer(TComboBox& combo) : TQtControlPeer(combo, new QComboBox), FCombo(combo) {
    auto widget = static_cast<QComboBox*>(Widget());
    // Must come before completer() is used below: Qt creates the line edit and its completer when
    // the box becomes editable, and a box that is not editable has none.
    widget->setEditable(true);
    // By default Enter in an editable box adds the typed text as a new item, which would leave the
    // widget with items the model does not have.
    widget->setInsertPolicy(QComboBox::NoInsert);
    // Qt would replace a text that matches an item but for its letter case
    // with that item as the box loses the focus: what the user typed stays
    // (two such file names are two files here).
    widget->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // activated is emitted only when the user picks an item, also when it is the current one
    // again, and not for setCurrentIndex.
    connect(widget, &QComboBox::activated, this,
            [this](int index) { Report([&] { FCombo.Select(index); }); });
    // Unlike activated, this signal also follows texts written by code, which is why Changed
    // blocks the box's signals while it applies the model's values.
    connect(widget, &QComboBox::editTextChanged, this, [this](const QString& text) {
      Report([&] { FCombo.SetText(FromQString(text)); });
    });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QComboBox*>(Widget());
    QSignalBlocker blocker(widget);
    switch (change) {
      case C::Items:
        widget->clear();
        widget->addItems(ToQStringList(*FCombo.Items()));
        // Has to come last: Qt makes the first item current when an empty box is filled, and that
        // writes its text into the edit. The model's index and text are put back over it.
        ApplySelection(widget);
        return;
      case C::ItemIndex:
      // Index and text share one path because setting the index of an editable box also writes its
      // text.
      case C::Text:
        ApplySelection(widget);
        return;
      case C::Bounds: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Checked: case C::Columns: case C::WordWrap:
      case C::Alignment: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  // A new text in an editable box puts the cursor at the end and forgets
  // what Ctrl+Z would take back. So while the box shows the model's text
  // already (the user is typing it), it takes only an index whose item is
  // that text (an index of none, or of another item, would write the box).
  void ApplySelection(QComboBox* widget) {
    const QString text = ModelText();
    const int index = FCombo.ItemIndex();
    if (widget->currentText() == text) {
      // With "b.pas" shown and item 1 being "b.pas", index 1 is taken without touching the text.
      // The test for index >= 0 matters for an empty text: itemText(-1) is empty as well and would
      // match.
      if (index >= 0 && widget->itemText(index) == text) widget->setCurrentIndex(index);
      return;
    }
    // The index goes first because it writes the item's text, or none for -1, into the edit. With
    // index -1 and text "new.pas" the box is emptied and then gets "new.pas"; the other way round
    // the text would be lost.
    widget->setCurrentIndex(index);
    if (widget->currentText() != text) widget->setEditText(text);
  }

  TComboBox& FCombo;
};

}  // namespace

// Ties each model class to its peer class. The peers are local to this source file, so a new one
// stays unused until it is added here.
void AddStandardControlPeers(TPeerTable& table) {
  table.Add<TLabel, TLabelPeer>();
  table.Add<TButton, TButtonPeer>();
  table.Add<TEdit, TEditPeer>();
  table.Add<TMemo, TMemoPeer>();
  table.Add<TCheckBox, TCheckBoxPeer>();
  table.Add<TGroupBox, TGroupBoxPeer>();
  table.Add<TListBox, TListBoxPeer>();
  table.Add<TComboBox, TComboBoxPeer>();
}

}  // namespace qk::qt
