#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/instance_guard.h"
#include "common/profile_file.h"
#include "configurator/data/store_data.h"
#include "configurator/data/store_file_keeper.h"
#include "configurator/data/store_loader.h"
#include "configurator/data/user_manager.h"
#include "configurator/data/vexo_start.h"
#include "configurator/gui/base/vexo_context.h"

namespace configurator {

class CMainDialog;

/// The configuration program from its start to its main window: one copy
/// on a machine and none while the engine runs, the settings and data
/// files read, the user logged in.
class VexoApplication {
 public:
  /// The ports of another configuration program and of the engine.
  struct Ports {
    int configurator = 3491;
    int engine = 3492;
  };

  VexoApplication(const std::vector<std::string>& arguments, Ports ports);
  ~VexoApplication();

  /// How the program asks and tells; tests replace them.
  VexoPrompts& prompts() { return context_.prompts; }
  /// What the pages share.
  VexoContext& context() { return context_; }
  /// Logs the user in; false when the login was cancelled. Tests replace it.
  std::function<bool(CUserManager& users, bool serviceUser)> logIn;

  /// Everything up to the main window; false when the program is to end
  /// (its message shown). A data file that could be read only in part is
  /// named once, with the line where the reading stopped.
  bool start();
  /// The main window, once started.
  CMainDialog* mainWindow() const { return mainWindow_.get(); }
  /// Starts and runs the main window to its end; the program's exit code.
  int run();

  const CStoreData& data() const { return data_; }
  const CUserManager& users() const { return *users_; }
  /// Saves the data files the user changed (StoreFileKeeper); refused
  /// until they were all read.
  bool saveAll();

 private:
  VexoStart start_;
  Ports ports_;
  common::ProfileFile settings_;
  CStoreData data_;
  StoreFileKeeper keeper_;
  std::unique_ptr<CUserManager> users_;
  common::GuardListener listener_;
  bool dataLoaded_ = false;
  // Outlives the main window, whose pages use it as they go.
  VexoContext context_;
  std::unique_ptr<CMainDialog> mainWindow_;
};

}  // namespace configurator
