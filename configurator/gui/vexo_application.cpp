/*
 * Takes the program from its command line to its main window and saves its data. start() first
 * makes sure that neither another copy nor the engine is running, then listens on its own port,
 * loads the files, logs the user in and builds the window last. The pages reach the data, the
 * users and saveAll() through context_, which refers to members built before it. dataLoaded_ keeps
 * saving and rereading from touching data that was not loaded.
 */
#include "configurator/gui/vexo_application.h"

#include <QStringList>
#include <iostream>

#include "configurator/data/store_files.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/login_dialog.h"
#include "configurator/gui/main_dialog.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

// The question whether to save over another program's change to a file, as
// the file stands.
int otherChangeQuestion(StoreFileKeeper::OtherChange how) {
  switch (how) {
    case StoreFileKeeper::OtherChange::Emptied:
      return 242;
    case StoreFileKeeper::OtherChange::Removed:
      return 243;
    case StoreFileKeeper::OtherChange::Changed:
      // Leaves the switch so that a value outside the enum gets the general question too.
      break;
  }
  return 234;
}

// `question` about `file`; asked `again`, it says first why.
QString askedAbout(const QString& question, const QString& file, bool again) {
  return again ? vexoString(244).arg(file) + "\n\n" + question : question;
}

}  // namespace

// Members are built in the order the class declares them; context_ binds to data_ and *users_, so
// it has to stay declared after both.
VexoApplication::VexoApplication(const std::vector<std::string>& arguments, Ports ports)
    : start_(vexoStartOf(arguments, platform::currentFolder(), platform::runningProgramFile())),
      ports_(ports),
      keeper_(start_.programDirectory),
      users_(std::make_unique<CUserManager>(start_.settingsPath(), KELVRA_FACTORY_PASSWORD,
                                            KELVRA_SERVICE_CODE)),
      listener_(ports.configurator, "GUI"),
      context_{data_,
               *users_,
               start_.programDirectory,
               VexoPrompts::onScreen(),
               [this] { return saveAll(); },
               [] {}} {
  context_.engineRan = [this] {
    // The pages are told only when the presets were in fact read again.
    if (dataLoaded_ && keeper_.reread(DataFile::PluPresets, data_)) context_.storeChanged();
  };
  logIn = [](CUserManager& users, bool serviceUser) {
    LoginDialog login(users, serviceUser);
    return login.exec() == QDialog::Accepted;
  };
}

VexoApplication::~VexoApplication() = default;

bool VexoApplication::start() {
  // Another configuration program, or an engine sending to the scales,
  // would change the same files under our hands.
  if (common::GuardClient(ports_.configurator).anotherCopyRunning() ||
      common::GuardClient(ports_.engine).anotherCopyRunning()) {
    context_.prompts.showMessage(vexoString(200), false);
    return false;
  }
  // From here on another copy finds this one, so each failed way out below stops the listening
  // again.
  listener_.startListening();
  auto unknownKind = [this](const CScaleType& type) {
    context_.prompts.showMessage(
        vexoString(116).arg(QString::fromStdString(type.name)).arg(type.number) + "\n\n" +
            vexoString(222),
        true);
  };
  std::vector<FileReadInPart> readInPart;
  // The result is 0 or the number of the string that says what went wrong. Files read only in part
  // are no failure: they are listed in readInPart and the start goes on.
  int failure =
      loadStore(keeper_, vexoString(125).toStdString(), settings_, data_, unknownKind, readInPart);
  if (failure != 0) {
    context_.prompts.showMessage(vexoString(failure), false);
    listener_.stopListening();
    return false;
  }
  dataLoaded_ = true;
  if (!readInPart.empty()) {
    QStringList files;
    for (const FileReadInPart& file : readInPart) {
      files << vexoString(235).arg(QString::fromStdString(file.name)).arg(file.line);
    }
    context_.prompts.showMessage(vexoString(232).arg(files.join("\n")), false);
  }
  if (start_.standardUser) {
    users_->logIn(UserLevel::Standard, "");
  } else if (!logIn(*users_, start_.serviceUser)) {
    listener_.stopListening();
    return false;
  }
  mainWindow_ = std::make_unique<CMainDialog>(context_);
  return true;
}

int VexoApplication::run() {
  // A start that failed or was cancelled skips the window, and the exit code is 0 all the same.
  if (start()) mainWindow_->exec();
  listener_.stopListening();
  return 0;
}

bool VexoApplication::saveAll() {
  if (!dataLoaded_) return false;
  StoreFileKeeper::Questions questions{
      [this](const std::string& file, std::int32_t line, bool again) {
        QString name = QString::fromStdString(file);
        return context_.prompts.askKeeping(
            askedAbout(vexoString(233).arg(name).arg(line), name, again));
      },
      [this](const std::string& file, StoreFileKeeper::OtherChange how, bool again) {
        QString name = QString::fromStdString(file);
        return context_.prompts.askKeeping(
            askedAbout(vexoString(otherChangeQuestion(how)).arg(name), name, again));
      }};
  StoreFileKeeper::SaveResult saved = keeper_.saveAll(data_, questions);
  // Comes before the check of `written`: data may have been reread although another file could not
  // be saved, and the pages have to show it either way.
  if (saved.dataReread) context_.storeChanged();
  if (saved.written) return true;
  // Said where the old program said it, on its console: the caller asks
  // what is to be done.
  std::cerr << vexoString(142).toStdString() << " " << saved.failedPath << "\n";
  return false;
}

}  // namespace configurator
