// Peers of the extended controls: panels, radio groups, pictures and
// progress bars.
#include "platform/forms/comctrls.h"
#include "platform/forms/extctrls.h"
#include "widgetset/qt/peertable.h"
#include "widgetset/qt/qtconvert.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>


namespace qk::qt {

namespace {

using C = TControlChange;

// A raised frame with its caption in the middle.
class TPanelWidget : public QFrame {
public:
  // QFrame has no text of its own, so the frame style gives only the border; paintEvent adds the
  // caption.
  TPanelWidget() { setFrameStyle(QFrame::Panel | QFrame::Raised); }
  void SetCaption(const QString& caption) {
    // Qt does not know this field, so the new caption shows only because update() asks for a
    // repaint.
    FCaption = caption;
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    // The frame is painted first so that the caption lies on top of it.
    QFrame::paintEvent(event);
    if (FCaption.isEmpty()) return;
    QPainter painter(this);
    // contentsRect() leaves out the frame's width, so the caption is centred inside the border.
    // Without a mnemonic flag drawText would show an accelerator's "&" as it is, which is why the
    // peer strips the markers beforehand.
    painter.drawText(contentsRect(), Qt::AlignCenter, FCaption);
  }

private:
  QString FCaption;
};

class TPanelPeer : public TQtControlPeer {
public:
  explicit TPanelPeer(TPanel& panel) : TQtControlPeer(panel, new TPanelWidget) {}

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Text:
        // The cast holds because the constructor makes the widget a TPanelWidget. The text does
        // not go to ChangedCommon, as the caption is painted by hand.
        static_cast<TPanelWidget*>(Widget())->SetCaption(WithoutAccelerators(Control().Caption()));
        return;
      // The switch lists the kinds and has no default: a kind added to TControlChange does nothing
      // here until it gets a case, and a compiler that warns about unhandled enumerators points to
      // the place.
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

// A group box with one radio button per item, filled column by column.
class TRadioGroupPeer : public TQtControlPeer {
public:
  // The button group is a child of the peer, while the radio buttons are children of the group
  // box; QButtonGroup itself owns no buttons.
  explicit TRadioGroupPeer(TRadioGroup& group)
      : TQtControlPeer(group, new QGroupBox), FGroup(group), FButtons(new QButtonGroup(this)) {
    // idClicked comes from a click, not from setChecked, so what CheckItem does is not taken for
    // the user's choice. The id is the item's index, as MakeButtons numbers the buttons that way.
    connect(FButtons, &QButtonGroup::idClicked, this,
            [this](int index) { Report([&] { FGroup.SetItemIndex(index); }); });
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QGroupBox*>(Widget());
    // The group's signals stay quiet until Changed returns, whichever case runs.
    QSignalBlocker blocker(FButtons);
    switch (change) {
      case C::Text:
        widget->setTitle(ModelText());
        return;
      case C::Items:
        MakeButtons(widget);
        return;
      case C::Bounds:
      case C::Columns:
      case C::Font:
        // The common handling comes first, because PlaceButtons reads the widget's size and font
        // metrics, which must already be the new ones.
        ChangedCommon(change);
        PlaceButtons(widget);
        return;
      case C::ItemIndex:
        CheckItem();
        return;
      case C::Hint: case C::Color: case C::Cursor: case C::Enabled: case C::Visible:
      case C::Parent: case C::Align: case C::Constraints: case C::TabOrder: case C::PopupMenu:
      case C::Checked: case C::WordWrap: case C::Alignment: case C::Default:
      case C::PasswordChar: case C::MaxLength: case C::ScrollBars: case C::Picture:
      case C::Progress: case C::ActiveControl: case C::BorderStyle: case C::FormStyle:
      case C::WindowState: case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  void MakeButtons(QGroupBox* widget) {
    // buttons() returns a list of its own, so the loop goes on undisturbed while each deleted
    // button drops out of the group and the box.
    for (auto button : FButtons->buttons()) delete button;
    auto items = FGroup.Items();
    for (int i = 0; i < items->Count(); ++i) {
      auto button = new QRadioButton(ToQString(items->Strings(i)), widget);
      // The id must be the item's index: the click handler, PlaceButtons and CheckItem all look
      // buttons up by it.
      FButtons->addButton(button, i);
      // A child added to a parent that is already visible stays hidden until it is shown.
      button->show();
    }
    PlaceButtons(widget);
    CheckItem();
  }

  // Rows of equal height below the caption, columns of equal width.
  void PlaceButtons(QGroupBox* widget) {
    auto buttons = FButtons->buttons();
    // Without buttons rows would come out as 0 and the division for the row height would fail.
    if (buttons.isEmpty()) return;
    const int columns = FGroup.Columns();
    // Rounded up, so that the last column may be short: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows. Columns is a divisor here and must be at least 1.
    const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
    const QRect area = widget->contentsRect().adjusted(8, widget->fontMetrics().height(), -8, -4);
    const int columnWidth = area.width() / columns;
    // A box lower than its number of rows would give a height of 0; one pixel is the least.
    const int rowHeight = std::max(1, area.height() / rows);
    // With 3 rows, button 4 goes to column 4 / 3 = 1 and row 4 % 3 = 1, so items run down a column
    // before the next one starts. Whole-number division leaves a remainder at the right: a width
    // of 100 in 3 columns gives 33 each and one pixel over.
    for (int i = 0; i < buttons.size(); ++i)
      FButtons->button(i)->setGeometry(area.left() + i / rows * columnWidth,
                                       area.top() + i % rows * rowHeight, columnWidth, rowHeight);
  }

  void CheckItem() {
    // Ids start at 0, so an index of -1 finds no button and falls through to clearing them all.
    // Checking one button unchecks the others, as the group is exclusive.
    if (auto button = FButtons->button(FGroup.ItemIndex())) {
      button->setChecked(true);
      return;
    }
    // No item: a group that allows none.
    FButtons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch around
    // this loop; turned on again, it keeps the user's next click to a single choice.
    for (auto button : FButtons->buttons()) button->setChecked(false);
    FButtons->setExclusive(true);
  }

  TRadioGroup& FGroup;
  QButtonGroup* FButtons;
};

class TImagePeer : public TQtControlPeer {
public:
  explicit TImagePeer(TImage& image) : TQtControlPeer(image, new QLabel), FImage(image) {}

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Picture:
      case C::Bounds:
        // New bounds need the picture again too: a stretched one is scaled to the model's size.
        ChangedCommon(change);
        ApplyPicture();
        return;
      case C::Text: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::Default:
      case C::PasswordChar: case C::MaxLength: case C::ScrollBars: case C::Progress:
      case C::ActiveControl: case C::BorderStyle: case C::FormStyle: case C::WindowState:
      case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // QLabel has no click signal, so the left button's release stands for it. The filter returns
    // false, and the label still gets the event.
    if (watched == Widget() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      Report([&] { FImage.Click(); });
    return false;
  }

private:
  void ApplyPicture() {
    auto widget = static_cast<QLabel*>(Widget());
    // Made anew from the model's picture rather than from the label's pixmap, so repeated resizing
    // does not scale an already scaled image.
    QPixmap pixmap = ToQPixmap(*FImage.Picture());
    const QSize box(FImage.Width(), FImage.Height());
    // A 200 x 100 picture in a 100 x 100 box becomes 100 x 50 when proportional and 100 x 100
    // otherwise. A null pixmap has nothing to scale and just empties the label.
    if (FImage.Stretch() && !pixmap.isNull())
      pixmap = pixmap.scaled(box, FImage.Proportional() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    widget->setAlignment(FImage.Center() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    widget->setPixmap(pixmap);
  }

  TImage& FImage;
};

class TProgressBarPeer : public TQtControlPeer {
public:
  explicit TProgressBarPeer(TProgressBar& bar) : TQtControlPeer(bar, new QProgressBar), FBar(bar) {
    // Qt would otherwise write the percentage on the bar.
    static_cast<QProgressBar*>(Widget())->setTextVisible(false);
  }

  void Changed(TControlChange change) override {
    auto widget = static_cast<QProgressBar*>(Widget());
    switch (change) {
      case C::Progress:
        // A range of 0..0 is Qt's marquee; Smooth is the style's look here.
        if (FBar.Style() == pbstMarquee) {
          widget->setRange(0, 0);
        } else {
          // The range goes in before the value, because QProgressBar ignores a value outside its
          // current range: moving from 0..100 to 0..500 with position 300, the other order would
          // lose the 300.
          widget->setRange(FBar.Min(), FBar.Max());
          widget->setValue(FBar.Position());
        }
        return;
      case C::Bounds: case C::Text: case C::Hint: case C::Font: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Items: case C::ItemIndex: case C::Checked:
      case C::Columns: case C::WordWrap: case C::Alignment: case C::Default:
      case C::PasswordChar: case C::MaxLength: case C::ScrollBars: case C::Picture:
      case C::ActiveControl: case C::BorderStyle: case C::FormStyle: case C::WindowState:
      case C::Position: case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

private:
  TProgressBar& FBar;
};

}  // namespace

// The peer classes sit in an unnamed namespace, so this function is how they become known outside;
// each line pairs a model class with the peer whose constructor takes it.
void AddExtendedControlPeers(TPeerTable& table) {
  table.Add<TPanel, TPanelPeer>();
  table.Add<TRadioGroup, TRadioGroupPeer>();
  table.Add<TImage, TImagePeer>();
  table.Add<TProgressBar, TProgressBarPeer>();
}

}  // namespace qk::qt
