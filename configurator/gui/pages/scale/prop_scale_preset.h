#pragma once

#include <memory>

#include "configurator/gui/pages/record_list_page.h"

class QLabel;
class QPushButton;

namespace configurator {

class CPresetPicture;

/// The PLUs on a scale's preset keys: put a PLU on a key, change or clear
/// a key, take over the keys of another scale, look at the keyboard's
/// picture, and send the keys (every key is cleared on the scale first).
class CPropScalePreset final : public RecordListPage {
  Q_OBJECT

 public:
  CPropScalePreset(VexoContext& context, QWidget* parent);
  ~CPropScalePreset() override;
  void reload() override;

  QPushButton* copyButton() const { return copy_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* pictureButton() const { return picture_; }
  /// Shown while the scale knows no PLU at all, saying why.
  QLabel* noPlusNote() const { return noPlus_; }
  /// The picture window, while one is open.
  CPresetPicture* pictureWindow() const { return pictureWindow_.get(); }

 private slots:
  void copyPresets();
  void showPicture();
  void send();

 private:
  std::vector<RecordRow> rows() const override;
  void addRecord() override;
  void editRecord() override;
  void deleteRecord() override;

  QLabel* noPlus_;
  QPushButton* copy_;
  QPushButton* send_;
  QPushButton* picture_;
  std::unique_ptr<CPresetPicture> pictureWindow_;
};

}  // namespace configurator
