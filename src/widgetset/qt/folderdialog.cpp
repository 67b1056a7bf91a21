// The folder picker: Qt's own file dialog choosing a folder, so that every
// label can be given the program's text.
#include "platform/forms/folderdialog.h"
#include "widgetset/qt/controlpeer.h"
#include "widgetset/qt/filelistmodel_p.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace qk::qt {

namespace {

// The desktop's folder of that kind (the XDG user folders), home when it
// has none or it is missing.
QString UserFolderPath(TUserFolder folder) {
  const QString home = QDir::homePath();
  // Stays at home for a value that matches no case.
  QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
  switch (folder) {
    case TUserFolder::Home: return home;
    case TUserFolder::Desktop: location = QStandardPaths::DesktopLocation; break;
    case TUserFolder::Documents: location = QStandardPaths::DocumentsLocation; break;
    case TUserFolder::Music: location = QStandardPaths::MusicLocation; break;
    case TUserFolder::Pictures: location = QStandardPaths::PicturesLocation; break;
    case TUserFolder::Templates: location = QStandardPaths::TemplatesLocation; break;
  }
  // Qt may name a folder that was never created, or give an empty path when it knows none; both
  // fall back to home, so the result is never empty on their account.
  const QString path = QStandardPaths::writableLocation(location);
  return !path.isEmpty() && QDir(path).exists() ? path : home;
}

// Refuses a typed name that is no folder when the model validates, and
// tells the model instead of closing.
class TFolderPicker : public QFileDialog {
public:
  // Only a reference is kept, so the model must outlive the dialog.
  TFolderPicker(QWidget* parent, TFolderDialog& model) : QFileDialog(parent), FModel(model) {}

  void accept() override {
    if (FModel.Validate) {
      const QString typed = TypedName();
      // A relative name is taken from the folder on show, an absolute one stays as typed: "music"
      // in /home/u becomes /home/u/music, "/srv" remains "/srv". The name of an existing file is
      // refused as well, since it is no folder. An empty name is left to Qt.
      if (!typed.isEmpty() && !QFileInfo(directory().absoluteFilePath(typed)).isDir()) {
        // This runs inside Qt's event handling, so an exception from the handler must not leave
        // it; no control is the sender here, hence nullptr.
        CallModel(nullptr, [&] {
          if (FModel.OnValidateFailed) FModel.OnValidateFailed(FromQString(typed));
        });
        // Returning without the base accept() keeps the dialog open with the typed text in place.
        return;
      }
    }
    QFileDialog::accept();
  }

  QPushButton* AcceptButton() const {
    // Relies on the accept button coming first in the box's list. value(0) yields nullptr for an
    // empty list and the cast passes it on, so callers have to check the result.
    auto box = findChild<QDialogButtonBox*>();
    return box ? qobject_cast<QPushButton*>(box->buttons().value(0)) : nullptr;
  }

private:
  QString TypedName() const {
    // The name is the one Qt gives the edit inside its own dialog. If it is not found the text
    // counts as empty, and accept() then skips the validation.
    auto edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text().trimmed() : QString();
  }

  TFolderDialog& FModel;
};

class TFolderPickerLabels : public TFolderDialogPeer {
public:
  explicit TFolderPickerLabels(TFolderPicker& dialog) : FDialog(dialog) {}

  void SetLabelText(TFolderDialogLabel label, const String& text) override {
    const QString qtext = ToQString(text);
    switch (label) {
      // In a folder picker Qt's file name label stands beside the folder's name.
      case TFolderDialogLabel::Folder: FDialog.setLabelText(QFileDialog::FileName, qtext); break;
      case TFolderDialogLabel::Accept: FDialog.setLabelText(QFileDialog::Accept, qtext); break;
      case TFolderDialogLabel::Reject: FDialog.setLabelText(QFileDialog::Reject, qtext); break;
      case TFolderDialogLabel::NewFolder: SetNewFolderText(qtext); break;
    }
  }

  void SetAcceptEnabled(bool enabled) override {
    if (auto button = FDialog.AcceptButton()) button->setEnabled(enabled);
  }

private:
  // The tool button's tip and the context menu's entry.
  void SetNewFolderText(const QString& text) {
    // A tool tip would show the "&" literally, whereas the menu entry below uses it as its
    // accelerator. remove() changes the string in place, so it works on a copy.
    if (auto button = FDialog.findChild<QToolButton*>(QStringLiteral("newFolderButton")))
      button->setToolTip(QString(text).remove(u'&'));
    if (auto action = FDialog.findChild<QAction*>(QStringLiteral("qt_new_folder_action")))
      action->setText(text);
  }

  TFolderPicker& FDialog;
};

// Detaches the labels from the model however Execute ends.
class TAttachedPicker {
public:
  // FLabels is built before the body runs, so the model gets a finished peer.
  TAttachedPicker(TFolderDialog& model, TFolderPicker& dialog) : FModel(model), FLabels(dialog) {
    FModel.SetPeer(&FLabels);
  }
  // The destructor's body runs before FLabels goes, so the model is not left pointing at a dead
  // peer.
  ~TAttachedPicker() { FModel.SetPeer(nullptr); }

private:
  TFolderDialog& FModel;
  TFolderPickerLabels FLabels;
};

void Configure(TFolderPicker& dialog, const TFolderDialog& model) {
  // The label texts and the lookups of child widgets by name depend on Qt's own dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, !model.IncludeFiles);
  if (!model.Caption.empty()) dialog.setWindowTitle(ToQString(model.Caption));
  // The text over the folders takes the place of Qt's "Look in:".
  if (!model.Title.empty()) dialog.setLabelText(QFileDialog::LookIn, ToQString(model.Title));
  const QString start = ToQString(model.Directory);
  // A directory that is empty, missing or really a file gives way to the model's root folder.
  dialog.setDirectory(!start.isEmpty() && QFileInfo(start).isDir() ? start : UserFolderPath(model.Root));
}

}  // namespace

bool TQtWidgetSet::ExecuteFolderDialog(TFolderDialog& model) {
  TFolderPicker dialog(QApplication::activeWindow(), model);
  ShowFilesInTheDefaultLocale(dialog);
  Configure(dialog, model);
  QObject::connect(&dialog, &QFileDialog::currentChanged, [&model](const QString& path) {
    CallModel(nullptr, [&] {
      if (model.OnSelectionChanged) model.OnSelectionChanged(FromQString(path));
    });
  });
  QStringList chosen;  // as the dialog accepts (see ExecuteFileDialog)
  QObject::connect(&dialog, &QFileDialog::filesSelected, [&chosen](const QStringList& files) { chosen = files; });
  int result;
  {
    TAttachedPicker labels(model, dialog);
    if (model.OnShow) model.OnShow();
    result = dialog.exec();
  }
  if (result != QDialog::Accepted || chosen.isEmpty()) return false;
  model.Directory = FromQString(chosen.first());
  return true;
}

}  // namespace qk::qt
