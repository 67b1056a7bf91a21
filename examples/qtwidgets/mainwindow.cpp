/*
 * Sets up the designed form and connects its menu actions; the language slots hold the translator
 * by reference, so it must outlive the window.
 */
#include "mainwindow.h"

#include "qtbridge/qkqttranslator.h"
#include "ui_mainwindow.h"

MainWindow::MainWindow(qk::TqkQtTranslator& translator) : FUi(std::make_unique<Ui::MainWindow>()) {
  FUi->setupUi(this);
  // Nothing calls retranslateUi: the translator's containers switch the texts.
  const std::pair<QAction*, int> languages[] = {
      {FUi->actionEnglish, 1}, {FUi->actionGerman, 2}, {FUi->actionRussian, 3}};
  for (auto [action, language] : languages)
    connect(action, &QAction::triggered, this, [&translator, language = language] { translator.SetActiveLanguage(language); });
  connect(FUi->actionQuit, &QAction::triggered, this, &QWidget::close);
}

// Defined here because unique_ptr needs the complete Ui::MainWindow to delete it, and the header
// only declares it.
MainWindow::~MainWindow() = default;
