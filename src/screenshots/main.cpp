// qkscreenshots FOLDER [SCENE...]: renders every scene (or the ones named)
// in English, German and Russian into FOLDER/SCENE-LANG.png, on Qt's
// offscreen platform. The texts come from a container that reads
// screenshots.qkl beside this source.
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "runtime/languagetag.h"
#include "runtime/qkcomp.h"
#include "screenshots/scenes.h"
#include "widgetset/qt/controlpeer.h"
#include "widgetset/qt/qtconvert.h"
#include "widgetset/qt/qttranslations.h"
#include "widgetset/qt/qtwidgetset.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace qk::screenshots {

namespace {

struct TLanguage {
  int Number;  // in screenshots.qkl
  const char* Code;
};
constexpr TLanguage Languages[] = {{1, "en"}, {2, "de"}, {3, "ru"}};

// The window with a plain title bar above it: offscreen windows have no
// frame, and the title is one of the texts the picture shows.
QImage Framed(QWidget& window) {
  const QPixmap client = window.grab();
  const int titleHeight = window.fontMetrics().height() + 12;
  QImage image(client.width() + 2, client.height() + titleHeight + 1, QImage::Format_RGB32);
  image.fill(QColor(0x55, 0x5f, 0x6b));
  QPainter painter(&image);
  QFont bold = window.font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(Qt::white);
  painter.drawText(QRect(10, 0, image.width() - 20, titleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   window.windowTitle());
  painter.drawPixmap(1, titleHeight, client);
  return image;
}

// Ends the window in front: a form of the models through its own modal
// result, a Qt dialog by rejecting it.
void CloseFront(QWidget& window) {
  if (auto form = Screen()->ActiveCustomForm(); form && form->FormState().Contains(fsModal)) {
    form->SetModalResult(mrCancel);
    return;
  }
  if (auto dialog = qobject_cast<QDialog*>(&window)) dialog->reject();
}

// Shows the scene and saves its picture; false when no window came up.
bool Render(const TScene& scene, TqkCustomLang& lang, const QString& file) {
  bool saved = false;
  const TSnap snap = [&](TCustomForm& form) {
    auto peer = dynamic_cast<qt::TQtControlPeer*>(form.Peer());
    if (peer && peer->Widget()) saved = Framed(*peer->Widget()).save(file, "PNG");
  };
  // A modal window: taken from here once it is up and painted.
  QTimer poll;
  poll.setInterval(50);
  int waited = 0, shown = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto window = QApplication::activeModalWidget();
    shown = window && window->isVisible() ? shown + 1 : 0;
    // Up and settled for a moment (a file dialog reads its folder in the
    // background), or given up on after five seconds.
    if (shown < 6 && ++waited < 100) return;
    poll.stop();
    if (!window) return;
    saved = Framed(*window).save(file, "PNG");
    CloseFront(*window);
  });
  poll.start();
  scene.Show(lang, snap);
  return saved;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qkscreenshots FOLDER [SCENE...]\n");
    return 2;
  }
  // The utility's windows keep settings; the pictures neither read nor
  // change the user's.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication application(argc, argv);
  qt::TQtWidgetSet widgetSet;
  SetWidgetSet(&widgetSet);
  int failures = 0;
  {
    // Without an owner the container reads the file's keys of this name.
    auto lang = std::make_unique<TqkLang>(nullptr);
    lang->OwnerClassName4Loading = u"TfrmScreenshots";
    lang->LoadAllFromFile(Utf8ToString(QK_SCREENSHOTS_TEXTS), true);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    for (const auto& scene : Scenes()) {
      bool wanted = argc == 2;
      for (int i = 2; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], scene.Name) == 0;
      if (!wanted) continue;
      for (const auto& language : Languages) {
        lang->SetActiveLanguage(language.Number);
        // As a program does on a switch: Qt's own texts and formats (the
        // file dialog's sizes, dates and kinds of files) in the language too.
        const String tag = LanguageTag(*lang, language.Number);
        QLocale::setDefault(QLocale(qt::ToQString(tag)));
        qt::InstallQtTranslations(tag);
        const QString file = folder.filePath(QStringLiteral("%1-%2.png").arg(scene.Name, language.Code));
        if (Render(scene, *lang, file)) {
          std::printf("%s\n", file.toLocal8Bit().constData());
        } else {
          std::fprintf(stderr, "qkscreenshots: no picture of %s in %s\n", scene.Name, language.Code);
          ++failures;
        }
      }
    }
  }
  SetWidgetSet(nullptr);
  return failures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace qk::screenshots

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return qk::screenshots::Run(argc, argv);
}
