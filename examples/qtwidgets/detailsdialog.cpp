/*
 * Stacks a label, a check box and a button row in a vertical layout, all owned and deleted by the
 * dialog.
 */
#include "detailsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

DetailsDialog::DetailsDialog() {
  setWindowTitle(QStringLiteral("Details"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("Delivery in three days"), this);
  // PrintDetails in main.cpp finds the widgets by these names and dereferences the results
  // unchecked, so rename them in both places.
  note->setObjectName(QStringLiteral("noteLabel"));
  auto* express = new QCheckBox(QStringLiteral("&Express"), this);
  express->setObjectName(QStringLiteral("expressBox"));
  express->setToolTip(QStringLiteral("Faster, and dearer"));
  // Qt's own buttons: their texts come with Qt's translations.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  layout->addWidget(note);
  layout->addWidget(express);
  layout->addWidget(buttons);
}
