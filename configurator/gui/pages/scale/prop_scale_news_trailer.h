#pragma once

#include <array>
#include <string>

#include "configurator/gui/pages/scale/scale_text_page.h"

class QComboBox;
class QLineEdit;

namespace configurator {

/// The 20 lines of news the scale scrolls through.
class CPropScaleNewsTrailer final : public ScaleTextPage {
  Q_OBJECT

 public:
  static constexpr int kLines = 20;
  static constexpr int kLongest = 99;

  CPropScaleNewsTrailer(VexoContext& context, QWidget* parent);
  void reload() override;

  QComboBox* lineBox() const { return lineBox_; }
  QLineEdit* textEdit() const { return text_; }

 public slots:
  /// Replaces the scale's news lines by those that hold a text.
  void storeLines();

 private slots:
  void lineChosen(int index);
  void keepText();

 private:
  bool keepForSend() override;
  void writeRecords(CEngineInputFile& input) override;

  std::array<std::string, kLines> texts_;
  int shownLine_ = 0;  // the line whose text the edit shows
  QComboBox* lineBox_;
  QLineEdit* text_;
};

}  // namespace configurator
