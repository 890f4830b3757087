#pragma once

#include <array>

#include "configurator/gui/pages/vexo_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace configurator {

/// The store's name, address and contact, whether a scale may serve
/// several departments ("combi"), the administrator password and the
/// engine's settings file. The store keys are written to "VexoGui.ini"
/// when the page goes away. The standard user may only look.
class CPropStoreInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropStoreInformation(VexoContext& context, QWidget* parent);
  ~CPropStoreInformation() override;
  void reload() override;

  /// The six edits: store name, address, city, contact person, telephone,
  /// zip code.
  QLineEdit* edit(int index) const { return edits_[index]; }
  QComboBox* combiBox() const { return combi_; }
  QPushButton* passwordButton() const { return password_; }
  QPushButton* settingsButton() const { return settings_; }

 private slots:
  void storeTexts();
  void combiChosen(int index);
  void changePassword();
  void openEngineSettings();

 private:
  bool writeStoreKeys() const;

  std::array<QLineEdit*, 6> edits_{};
  QComboBox* combi_;
  QPushButton* password_;
  QPushButton* settings_;
  QString shownName_;
};

}  // namespace configurator
