// screenshots: pictures of the window programs for the documentation,
// taken from the real windows on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/screenshots docs demo/store
// The progress indicator is shown running a stand-in engine that has
// written 12 of its dots; the configuration program's main window on a copy
// of the store given, and its login and change-password dialogs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <iostream>

#include "configurator/change_password_dialog.h"
#include "configurator/login_dialog.h"
#include "configurator/main_window.h"
#include "configurator/vexo_application.h"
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

bool shootConfigurator(const QString& outputFolder, const QString& store) {
  QTemporaryDir folder;
  std::error_code error;
  std::filesystem::copy(store.toStdString(), folder.path().toStdString(),
                        std::filesystem::copy_options::recursive, error);
  if (!folder.isValid() || error) return false;
  // Ports of its own: a configuration program or engine running here does
  // not stop the picture.
  configurator::VexoApplication vexo({(folder.path() + "/VexoGui").toStdString(), "-STANDARDUSER"},
                                     {0, 0});
  if (!vexo.start()) return false;
  configurator::CMainDialog& window = *vexo.mainWindow();
  QTreeWidgetItem* storeItem = window.tree()->topLevelItem(0);
  for (int i = 0; i < storeItem->childCount(); ++i) storeItem->child(i)->setExpanded(true);
  window.tree()->setCurrentItem(storeItem->child(0)->child(0));
  window.show();
  QTest::qWait(200);
  if (!window.grab().save(outputFolder + "/configurator.png")) return false;
  configurator::CUserManager users((folder.path() + "/VexoGui.ini").toStdString(), "", "");
  configurator::LoginDialog login(users, false);
  login.show();
  configurator::ChangePasswordDialog change(users);
  change.show();
  QTest::qWait(100);
  return login.grab().save(outputFolder + "/login.png") &&
         change.grab().save(outputFolder + "/password.png");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: screenshots FOLDER STORE\n";
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!shootIndicator(folder)) {
    std::cerr << "screenshots: the progress indicator could not be taken\n";
    return 1;
  }
  if (!shootConfigurator(folder, QDir(QString::fromLocal8Bit(argv[2])).absolutePath())) {
    std::cerr << "screenshots: the configuration program could not be taken\n";
    return 1;
  }
  std::cout << "written: indicator.png, configurator.png, login.png, password.png in "
            << folder.toStdString() << "\n";
  return 0;
}
