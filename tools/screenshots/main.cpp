// screenshots: pictures of the window programs for the documentation,
// taken from the real windows on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/screenshots docs demo/store
// The progress indicator is shown running a stand-in engine that has
// written 12 of its dots; the configuration program's main window on a copy
// of the store given, its login and change-password dialogs, each page of
// the store, a department and a scale as the system operator sees them,
// their dialogs, and the window shown while a send runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <iostream>

#include "configurator/gui/dialogs/change_password_dialog.h"
#include "configurator/gui/dialogs/clerk_dialog.h"
#include "configurator/gui/dialogs/department_dialog.h"
#include "configurator/gui/dialogs/login_dialog.h"
#include "configurator/gui/dialogs/preset_key_dialog.h"
#include "configurator/gui/dialogs/preset_picture.h"
#include "configurator/gui/dialogs/scale_dialog.h"
#include "configurator/gui/main_dialog.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "configurator/gui/vexo_application.h"
#include "configurator/gui/vexo_prop_sheet.h"
#include "indicator/progress_dialog.h"

namespace {

constexpr int kWaitMilliseconds = 30000;

// Writes a shell script that brings the progress to a known point and holds it there until a file
// named let-go appears. Both file names are relative, so they refer to the directory the script is
// started in. An engine already in `folder` is overwritten, so `folder` must be a temporary one.
bool writeStandInEngine(const QString& folder) {
  QFile engine(folder + "/kelvra");
  if (!engine.open(QIODevice::WriteOnly)) return false;
  // The twelve dots have no newline after them; the callers wait for a bar value of 12, so the two
  // numbers must change together.
  engine.write(
      "#!/bin/sh\nprintf '............' > progress.txt\n"
      "while [ ! -f let-go ]; do sleep 0.05; done\n");
  // Closing writes out the buffered text and must come before the script is started: Linux refuses
  // to execute a file that is still open for writing.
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
  // qWaitFor keeps handling events while it waits, which lets the dialog follow the progress. A
  // plain sleep would leave the bar standing still.
  bool filled = QTest::qWaitFor([&] { return dialog.bar()->value() == 12; }, kWaitMilliseconds);
  bool saved = filled && dialog.grab().save(outputFolder + "/indicator.png");
  // Made even when the bar never filled or the picture was not saved, so that the script can leave
  // its loop.
  QFile letGo(folder.path() + "/let-go");
  letGo.open(QIODevice::WriteOnly);
  letGo.close();
  // Waiting for the dialog to go keeps the temporary folder in place until then; it is removed
  // when this function returns.
  bool ended = QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMilliseconds);
  return saved && ended;
}

// The short wait handles events, so that layout and painting are done before the grab. The window
// stays shown afterwards.
bool grabShown(QWidget& window, const QString& file) {
  window.show();
  QTest::qWait(100);
  return window.grab().save(file);
}

// Chooses the tree item under the store at `path` and grabs each page of
// its sheet into the files named.
bool shootSheet(configurator::CMainDialog& window, const QStringList& path,
                const std::vector<QString>& files) {
  QTreeWidgetItem* item = window.tree()->topLevelItem(0);
  // Goes down one level for each name: {"Fresh", "Fresh 1"} finds the department among the store's
  // children, then the scale among the department's.
  for (const QString& name : path) {
    for (int i = 0; i < item->childCount(); ++i) {
      if (item->child(i)->text(0) == name) {
        item = item->child(i);
        break;
      }
    }
  }
  window.tree()->setCurrentItem(item);
  configurator::CVexoPropSheet& sheet = *window.sheet();
  // Stops at the shorter of the two: two file names for a sheet of five tabs give two pictures.
  // The names must therefore follow the order of the tabs.
  for (int tab = 0; tab < sheet.count() && tab < static_cast<int>(files.size()); ++tab) {
    sheet.setCurrentIndex(tab);
    if (!grabShown(window, files[tab])) return false;
  }
  return true;
}

// A department's and a scale's pages, the scale dialog, the preset key
// dialog and the keyboard's picture.
bool shootDepartmentAndScale(const QString& outputFolder, configurator::VexoApplication& vexo) {
  // `vexo` must have been started, since its main window is used without a check.
  configurator::CMainDialog& window = *vexo.mainWindow();
  auto file = [&outputFolder](const char* name) { return outputFolder + "/" + name; };
  if (!shootSheet(window, {"Fresh"},
                  {file("department-information.png"), file("department-configuration.png")}) ||
      !shootSheet(
          window, {"Fresh", "Fresh 1"},
          {file("scale-information.png"), file("scale-presets.png"), file("receipt-header.png"),
           file("receipt-footer.png"), file("news-trailer.png")})) {
    return false;
  }
  configurator::CScaleDialog scale(configurator::CScaleDialog::Mode::Edit, 1, 11, vexo.context(),
                                   &window);
  configurator::PresetKeyDialog key(configurator::PresetKeyDialog::Mode::Add, 11, vexo.context(),
                                    &window);
  std::unique_ptr<configurator::CPresetPicture> picture = configurator::CPresetPicture::open(
      vexo.context().programDirectory + "presets/SKAP_84_A.bmp", &window);
  // The picture is tested first because open() hands back a pointer that may be empty; the && then
  // stops at the first picture that fails.
  return picture && grabShown(scale, file("scale-dialog.png")) &&
         grabShown(key, file("preset-key-dialog.png")) &&
         grabShown(*picture, file("keyboard-picture.png"));
}

// The store's pages, with the tab in front, and the dialogs they open.
bool shootStorePages(const QString& outputFolder, const QString& programFolder) {
  configurator::VexoApplication vexo({(programFolder + "/VexoGui").toStdString()}, {0, 0});
  // Stands in for the login step, so that no dialog waits for a user who is not there. It has to
  // be set before start() to take the place of the usual one.
  vexo.logIn = [](configurator::CUserManager& users, bool) {
    return users.logIn(configurator::UserLevel::SystemOperator, KELVRA_FACTORY_PASSWORD);
  };
  if (!vexo.start()) return false;
  configurator::CMainDialog& window = *vexo.mainWindow();
  window.tree()->setCurrentItem(window.tree()->topLevelItem(0));
  window.show();
  const char* const files[] = {"store-information.png", "store-configuration.png",
                               "store-date-time.png", "store-clerks.png", "store-font-size.png"};
  configurator::CVexoPropSheet& sheet = *window.sheet();
  // The 5 is the length of `files` and keeps the index inside it; a sixth tab would need a name
  // there and a higher limit.
  for (int tab = 0; tab < sheet.count() && tab < 5; ++tab) {
    sheet.setCurrentIndex(tab);
    if (!grabShown(window, outputFolder + "/" + files[tab])) return false;
  }
  configurator::DepartmentDialog department(configurator::DepartmentDialog::Mode::Add, vexo.data(),
                                            &window);
  department.choose(4);
  department.nameEdit()->setText("Bakery");
  configurator::ClerkDialog clerk(
      configurator::ClerkDialog::Mode::Edit, vexo.data(), [](const QString&) {}, &window);
  clerk.choose(2);
  // The script goes into the copied store, the same folder the engine run below is given, so its
  // progress.txt is the one named there.
  if (!writeStandInEngine(programFolder)) return false;
  configurator::CRunEngineDialog sending(
      configurator::EngineRun{programFolder.toStdString() + "/", "in.txt", "out.txt", "log.txt",
                              "progress.txt"},
      &window);
  if (!sending.startEngine()) return false;
  sending.show();
  bool moving = QTest::qWaitFor([&] { return sending.bar()->value() == 12; }, kWaitMilliseconds);
  // The window of the running send is grabbed first, while the script holds the bar at 12. The
  // department and clerk dialogs were filled in above and are shown only now.
  bool shot = moving && sending.grab().save(outputFolder + "/sending.png") &&
              grabShown(department, outputFolder + "/department-dialog.png") &&
              grabShown(clerk, outputFolder + "/clerk-dialog.png");
  // Called whether or not the pictures succeeded. No let-go file is made in this folder, so the
  // dialog is closed from here and not by the script finishing.
  sending.reject();
  return shot && shootDepartmentAndScale(outputFolder, vexo);
}

bool shootConfigurator(const QString& outputFolder, const QString& store) {
  QTemporaryDir folder;
  std::error_code error;
  // With an error_code given, a failed copy is reported through `error` and tested below together
  // with the folder.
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
  // Selects the first scale of the first department, so the store must have at least one
  // department with a scale in it.
  window.tree()->setCurrentItem(storeItem->child(0)->child(0));
  window.show();
  QTest::qWait(200);
  if (!window.grab().save(outputFolder + "/configurator.png")) return false;
  // Declared before the two dialogs that are given it, so it is destroyed after them.
  configurator::CUserManager users((folder.path() + "/VexoGui.ini").toStdString(), "", "");
  configurator::LoginDialog login(users, false);
  // show() returns at once, unlike exec(), so both dialogs can be open together and one wait
  // serves for both.
  login.show();
  configurator::ChangePasswordDialog change(users);
  change.show();
  QTest::qWait(100);
  return login.grab().save(outputFolder + "/login.png") &&
         change.grab().save(outputFolder + "/password.png") &&
         shootStorePages(outputFolder, folder.path());
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the count is checked because QApplication takes Qt's own options out of argc and
  // argv: "-platform offscreen docs demo/store" leaves the two folders and an argc of 3.
  QApplication application(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: screenshots FOLDER STORE\n";
    return 2;
  }
  // Made absolute so that the path keeps its meaning even if the working directory changes during
  // the run.
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!shootIndicator(folder)) {
    std::cerr << "screenshots: the progress indicator could not be taken\n";
    return 1;
  }
  // Reached only when the indicator's picture succeeded. A failure in either part gives exit code
  // 1, wrong usage gives 2, and pictures saved before a failure stay in the folder.
  if (!shootConfigurator(folder, QDir(QString::fromLocal8Bit(argv[2])).absolutePath())) {
    std::cerr << "screenshots: the configuration program could not be taken\n";
    return 1;
  }
  std::cout << "written: indicator.png, configurator.png, login.png, password.png, the pages "
               "and dialogs of the configuration program in "
            << folder.toStdString() << "\n";
  return 0;
}
