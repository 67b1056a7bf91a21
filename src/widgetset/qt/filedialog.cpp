// Open and save dialogs: Qt's own file dialog rather than the desktop's,
// so that every label can be given the program's text.
#include "platform/forms/dialogs.h"
#include "platform/forms/textmeasure.h"
#include "widgetset/qt/filelistmodel_p.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace qk::qt {

namespace {

class TFileDialogLabels : public TFileDialogPeer {
public:
  explicit TFileDialogLabels(QFileDialog& dialog) : FDialog(dialog) {}

  // Qt's dialog gives only the file name label a buddy: on the look-in and
  // file-type labels an accelerator marker would show as a plain "&".
  void SetLabelText(TFileDialogLabel label, const String& text) override {
    const bool hasBuddy = label != TFileDialogLabel::LookIn && label != TFileDialogLabel::FileType;
    FDialog.setLabelText(ToQtLabel(label), ToQString(hasBuddy ? text : StripAccelerators(text)));
  }

private:
  static QFileDialog::DialogLabel ToQtLabel(TFileDialogLabel label) {
    switch (label) {
      case TFileDialogLabel::LookIn: return QFileDialog::LookIn;
      case TFileDialogLabel::FileName: return QFileDialog::FileName;
      case TFileDialogLabel::FileType: return QFileDialog::FileType;
      case TFileDialogLabel::Accept: return QFileDialog::Accept;
      case TFileDialogLabel::Reject: return QFileDialog::Reject;
    }
    return QFileDialog::FileName;
  }

  QFileDialog& FDialog;
};

// "Text files (*.txt)" with its masks in Qt's form; the masks are hidden
// again when shown, so the user reads the program's description.
QStringList ToNameFilters(const String& filter) {
  QStringList result;
  for (const auto& entry : ParseFilter(filter)) {
    QStringList masks;
    for (const auto& mask : entry.Masks) masks << ToQString(mask);
    if (masks.isEmpty()) masks << QStringLiteral("*");
    result << ToQString(entry.Description) + QStringLiteral(" (") + masks.join(u' ') +
                  QStringLiteral(")");
  }
  return result;
}

// The chosen entry; Qt names it by its description alone while the masks
// are hidden.
int FilterIndexOf(const QFileDialog& dialog, const String& filter) {
  const QString chosen = dialog.selectedNameFilter();
  const auto entries = ParseFilter(filter);
  const QStringList filters = dialog.nameFilters();
  for (int i = 0; i < static_cast<int>(entries.size()) && i < filters.size(); ++i)
    if (filters[i] == chosen || ToQString(entries[i].Description).simplified() == chosen) return i;
  return -1;
}

void Configure(QFileDialog& dialog, const TOpenDialog& model) {
  const auto options = model.Options();
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (model.IsSaveDialog()) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.Contains(ofOverwritePrompt));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                       : options.Contains(ofFileMustExist)  ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
  }
  const QStringList filters = ToNameFilters(model.Filter());
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = model.FilterIndex() - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  dialog.setDefaultSuffix(ToQString(model.DefaultExt()));
  if (!model.InitialDir().empty()) dialog.setDirectory(ToQString(model.InitialDir()));
  if (!model.FileName().empty()) dialog.selectFile(ToQString(model.FileName()));
}

// The detail columns as wide as their texts whenever files arrive (Qt
// reads the folder in the background): Qt's first widths cut the file types
// and dates short.
void FitDetailColumns(QFileDialog& dialog) {
  auto view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view || !view->model()) return;
  auto fit = [view] {
    for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
  };
  QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, fit, Qt::QueuedConnection);
  QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, fit, Qt::QueuedConnection);
}

// Detaches the labels from the model however Execute ends.
class TAttachedLabels {
public:
  TAttachedLabels(TOpenDialog& model, QFileDialog& dialog) : FModel(model), FLabels(dialog) {
    FModel.SetPeer(&FLabels);
  }
  ~TAttachedLabels() { FModel.SetPeer(nullptr); }

private:
  TOpenDialog& FModel;
  TFileDialogLabels FLabels;
};

}  // namespace

bool TQtWidgetSet::ExecuteFileDialog(TOpenDialog& model) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(model.Title()));
  ShowFilesInTheDefaultLocale(dialog);
  FitDetailColumns(dialog);
  Configure(dialog, model);
  // What the dialog hands over as it accepts: read afterwards, Qt may
  // answer with its folder instead.
  QStringList files;
  QObject::connect(&dialog, &QFileDialog::filesSelected, [&files](const QStringList& chosen) { files = chosen; });
  int result;
  {
    TAttachedLabels labels(model, dialog);
    model.DoShow();
    result = dialog.exec();
  }
  if (result != QDialog::Accepted) return false;
  model.Files()->Clear();
  for (const auto& file : files) model.Files()->Add(FromQString(file));
  if (!files.isEmpty()) model.SetFileName(FromQString(files.first()));
  const int index = FilterIndexOf(dialog, model.Filter());
  if (index >= 0) model.SetFilterIndex(index + 1);
  return true;
}

}  // namespace qk::qt
