// screenshots: pictures of the window programs for the documentation,
// taken from the real windows on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/screenshots docs
// The progress indicator is shown running a stand-in engine that has
// written 12 of its dots.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>

#include "indicator/progress_dialog.h"

namespace {

constexpr int kWaitMilliseconds = 30000;

bool writeStandInEngine(const QString& folder) {
  QFile engine(folder + "/kelvra");
  if (!engine.open(QIODevice::WriteOnly)) return false;
  engine.write(
      "#!/bin/sh\nprintf '............' > progress.txt\n"
      "while [ ! -f let-go ]; do sleep 0.05; done\n");
  engine.close();
  return engine.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool shootIndicator(const QString& outputFolder) {
  QTemporaryDir folder;
  if (!folder.isValid() || !writeStandInEngine(folder.path())) return false;
  indicator::IndicatorRun run{folder.path().toStdString() + "/", {}, ".\\progress.txt"};
  indicator::ProgressDialog dialog(run);
  if (!dialog.startEngine()) return false;
  dialog.show();
  bool filled = QTest::qWaitFor([&] { return dialog.bar()->value() == 12; }, kWaitMilliseconds);
  bool saved = filled && dialog.grab().save(outputFolder + "/indicator.png");
  QFile letGo(folder.path() + "/let-go");
  letGo.open(QIODevice::WriteOnly);
  letGo.close();
  bool ended = QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMilliseconds);
  return saved && ended;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: screenshots FOLDER\n";
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!shootIndicator(folder)) {
    std::cerr << "screenshots: the progress indicator could not be taken\n";
    return 1;
  }
  std::cout << "written: " << (folder + "/indicator.png").toStdString() << "\n";
  return 0;
}
