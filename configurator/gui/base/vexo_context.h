#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "configurator/data/store_data.h"
#include "configurator/data/user_manager.h"
#include "configurator/gui/base/pending_send.h"

class QDialog;

namespace configurator {

/// How the configuration program talks to the person at the screen.
/// Every window of the program goes through these, so that tests can
/// answer in place of a person.
struct VexoPrompts {
  /// Shows a message with only an OK button: an information or an error.
  std::function<void(const QString& text, bool information)> showMessage;
  /// Asks a question with Yes and No; true for Yes.
  std::function<bool(const QString& question)> ask;
  /// Asks a question whose Yes gives up data kept elsewhere; No, which
  /// keeps it, is the default answer. True for Yes.
  std::function<bool(const QString& question)> askKeeping;
  /// Shows a dialog modally; true when it was closed with OK.
  std::function<bool(QDialog& dialog)> runDialog;
  /// Opens a file in the desktop's editor for its kind.
  std::function<void(const std::string& path)> openFile;

  /// Message boxes and modal dialogs on the screen.
  static VexoPrompts onScreen();
};

/// What the sheets' pages share: the shop data, where the program's files
/// are, who is logged in, and the main window's hooks.
struct VexoContext {
  CStoreData& data;
  CUserManager& users;
  std::string programDirectory;  ///< ends with "/"
  VexoPrompts prompts;
  /// Writes every data file; false when one could not be written.
  std::function<bool()> saveAll;
  /// Departments, scales or the store's name changed: the tree and the
  /// pages that list them are built again.
  std::function<void()> storeChanged;
  /// The engine ran (it rewrites the PLU preset database): the data takes
  /// what it wrote.
  std::function<void()> engineRan = [] {};
  /// A send cancelled while its engine still ends its step.
  std::shared_ptr<CPendingSend> pendingSend = std::make_shared<CPendingSend>();

  std::string settingsPath() const { return programDirectory + "VexoGui.ini"; }
  bool elevated() const { return users.elevated(); }
};

}  // namespace configurator
