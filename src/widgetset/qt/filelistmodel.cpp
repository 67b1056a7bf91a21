/*
 * Answers the size and date cells of the file list itself, along with a folder's kind, and leaves
 * other cells and roles to the identity proxy. QLocale() is built at each call, so a cell follows
 * whatever default locale is set when the view asks.
 */
#include "widgetset/qt/filelistmodel_p.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLocale>

namespace qk::qt {

namespace {

// QFileSystemModel's columns.
enum : int { SizeColumn = 1, KindColumn = 2, DateColumn = 3 };

}  // namespace

QVariant TLocaleFileListModel::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
  // The file model accepts only its own indexes, so the proxy's one is mapped before isDir, size
  // or lastModified get it.
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    case SizeColumn:
      if (files->isDir(source)) return QString();
      return QLocale().formattedDataSize(files->size(source));
    case DateColumn:
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    case KindColumn:
      // The file dialog's translations have the word where Qt's file kinds' lack it.
      if (const QString kind = QIdentityProxyModel::data(index, role).toString(); kind == QStringLiteral("Folder"))
        return QCoreApplication::translate("QFileDialog", "Folder");
      break;
    default:
      break;
  }
  return QIdentityProxyModel::data(index, role);
}

void ShowFilesInTheDefaultLocale(QFileDialog& dialog) { dialog.setProxyModel(new TLocaleFileListModel(&dialog)); }

}  // namespace qk::qt
