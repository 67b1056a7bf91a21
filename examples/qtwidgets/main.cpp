// A Qt Widgets program translated by the suite: a main window designed in
// mainwindow.ui, a dialog made in code, and a Language menu that switches
// both at once. The texts in German and Russian are in qtwidgets.qkl, which
// `qklang extract-ui mainwindow.ui -o qtwidgets.qkl` started; the dialog's
// came from the program itself (TqkQtTranslator::SaveAllToFile).
//
//   qtwidgets [FILE.qkl]          the program, in its windows
//   qtwidgets --tour [FILE.qkl]   English, German, Russian and English again,
//                                 printing what both windows show each time
#include "detailsdialog.h"
#include "mainwindow.h"
#include "qtbridge/qkqttranslator.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <iostream>

namespace {

void Print(const QString& line) { std::cout << line.toStdString() << '\n'; }

QString Tip(const QWidget& widget) {
  QString tips;
  if (!widget.toolTip().isEmpty()) tips += QStringLiteral(" (tip: ") + widget.toolTip() + u')';
  if (!widget.statusTip().isEmpty()) tips += QStringLiteral(" (status: ") + widget.statusTip() + u')';
  return tips;
}

void PrintMainWindow(MainWindow& window) {
  Ui::MainWindow& ui = window.Form();
  Print(QStringLiteral("  window: ") + window.windowTitle());
  for (QMenu* menu : {ui.menuFile, ui.menuLanguage}) {
    Print(QStringLiteral("  menu: ") + menu->title());
    for (QAction* action : menu->actions()) {
      QString line = QStringLiteral("    ") + action->text();
      if (!action->shortcut().isEmpty()) line += QStringLiteral(" [") + action->shortcut().toString() + u']';
      if (action->statusTip().size()) line += QStringLiteral(" (status: ") + action->statusTip() + u')';
      Print(line);
    }
  }
  for (int i = 0; i < ui.pages->count(); ++i) {
    QString tab = QStringLiteral("  tab: ") + ui.pages->tabText(i);
    if (!ui.pages->tabToolTip(i).isEmpty()) tab += QStringLiteral(" (tip: ") + ui.pages->tabToolTip(i) + u')';
    Print(tab);
  }
  Print(QStringLiteral("    ") + ui.sizeLabel->text() + Tip(*ui.sizeLabel));
  QStringList sizes;
  for (int i = 0; i < ui.sizeCombo->count(); ++i) sizes << ui.sizeCombo->itemText(i);
  Print(QStringLiteral("    sizes: ") + sizes.join(QStringLiteral(", ")) + Tip(*ui.sizeCombo));
  Print(QStringLiteral("    ") + ui.detailsButton->text() + Tip(*ui.detailsButton));
  QTreeWidgetItem* header = ui.historyTree->headerItem();
  Print(QStringLiteral("    history: ") + header->text(0) + QStringLiteral(" | ") + header->text(1) +
        QStringLiteral(" (tip: ") + header->toolTip(1) + u')');
  QTreeWidgetItem* row = ui.historyTree->topLevelItem(0);
  Print(QStringLiteral("      ") + row->text(0) + QStringLiteral(" | ") + row->text(1));
}

void PrintDetails(DetailsDialog& dialog) {
  Print(QStringLiteral("  dialog: ") + dialog.windowTitle());
  Print(QStringLiteral("    ") + dialog.findChild<QLabel*>(QStringLiteral("noteLabel"))->text());
  auto* express = dialog.findChild<QCheckBox*>(QStringLiteral("expressBox"));
  Print(QStringLiteral("    ") + express->text() + Tip(*express));
  QStringList buttons;
  for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->buttons())
    buttons << button->text();
  Print(QStringLiteral("    buttons: ") + buttons.join(QStringLiteral(", ")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList arguments = app.arguments().mid(1);
  const bool tour = arguments.removeAll(QStringLiteral("--tour")) > 0;
  const QString texts = arguments.value(0, QStringLiteral(QK_EXAMPLE_TEXTS));

  // The translator, made after QApplication, takes in every window shown.
  qk::TqkQtTranslator translator;
  translator.LoadAllFromFile(texts);

  MainWindow window(translator);
  DetailsDialog details;
  QObject::connect(window.Form().detailsButton, &QPushButton::clicked, &details, &QWidget::show);
  window.show();
  if (!tour) return app.exec();

  // As a user would: with the event loop running, the details open, then
  // the Language menu's choices.
  QTimer::singleShot(0, &window, [&] {
    window.Form().detailsButton->click();
    for (QAction* choice : {static_cast<QAction*>(nullptr), window.Form().actionGerman, window.Form().actionRussian,
                            window.Form().actionEnglish}) {
      if (choice) choice->trigger();
      QCoreApplication::processEvents();
      Print(translator.Language() + QStringLiteral(": ") + translator.GetTextOrDefault(QStringLiteral("IDS_READY")));
      PrintMainWindow(window);
      PrintDetails(details);
    }
    QCoreApplication::quit();
  });
  return app.exec();
}
