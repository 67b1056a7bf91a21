// A dialog made in code, without Designer: its widgets have object names, so
// that the translator's container can key their texts.
#pragma once

#include <QDialog>

class DetailsDialog : public QDialog {
  Q_OBJECT
public:
  DetailsDialog();
};
