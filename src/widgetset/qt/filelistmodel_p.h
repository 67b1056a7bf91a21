// The file list of Qt's file dialogs in the interface language. Qt's file
// model writes sizes and dates in the system's locale, not the default one
// that follows the program's language, and Qt 6.4 asks its translations for
// a folder's kind under a context they lack: a German or Russian dialog
// showed "849 bytes", "4 Jan 2027 12:52" and "Folder". This proxy writes
// them as the default locale and Qt's translations do.
#pragma once

#include <QFileDialog>
#include <QIdentityProxyModel>

#pragma GCC visibility push(hidden)

namespace qk::qt {

class TLocaleFileListModel : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Puts a TLocaleFileListModel, owned by the dialog, between it and its files.
void ShowFilesInTheDefaultLocale(QFileDialog& dialog);

}  // namespace qk::qt

#pragma GCC visibility pop
