#pragma once

#include <memory>

#include "configurator/vexo_page.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace configurator {

class CPresetPicture;

/// The PLUs on a scale's preset keys: put a PLU on a key, change or clear
/// a key, take over the keys of another scale, look at the keyboard's
/// picture, and send the keys (every key is cleared on the scale first).
class CPropScalePreset : public VexoPage {
  Q_OBJECT

 public:
  CPropScalePreset(VexoContext& context, QWidget* parent);
  ~CPropScalePreset() override;
  void reload() override;

  QTableWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* copyButton() const { return copy_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* pictureButton() const { return picture_; }
  /// Shown while the scale knows no PLU at all, saying why.
  QLabel* noPlusNote() const { return noPlus_; }
  /// The picture window, while one is open.
  CPresetPicture* pictureWindow() const { return pictureWindow_.get(); }

 private slots:
  void rowChosen();
  void addKey();
  void editKey();
  void deleteKey();
  void copyPresets();
  void showPicture();
  void send();

 private:
  QTableWidget* list_;
  QLabel* noPlus_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* copy_;
  QPushButton* send_;
  QPushButton* picture_;
  int selectedKey_ = 0;
  std::unique_ptr<CPresetPicture> pictureWindow_;
};

}  // namespace configurator
