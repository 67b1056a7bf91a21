// The example's main window, designed in mainwindow.ui (uic makes
// ui_mainwindow.h of it); its Language menu switches every window.
#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace qk {
class TqkQtTranslator;
}

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(qk::TqkQtTranslator& translator);
  ~MainWindow() override;

  Ui::MainWindow& Form() const { return *FUi; }

private:
  std::unique_ptr<Ui::MainWindow> FUi;
};
