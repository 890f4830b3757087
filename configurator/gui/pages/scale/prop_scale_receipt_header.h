#pragma once

#include <array>

#include "configurator/gui/pages/scale/scale_text_page.h"

class QLineEdit;

namespace configurator {

/// The three lines printed at the top of the scale's receipts.
class CPropScaleReceiptHeader final : public ScaleTextPage {
  Q_OBJECT

 public:
  static constexpr int kLongestStored = 40;

  CPropScaleReceiptHeader(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* line(int index) const { return lines_[index]; }

 public slots:
  /// Keeps the lines; false (and says why) when one is too long.
  bool storeLines();

 private:
  bool keepForSend() override { return storeLines(); }
  void writeRecords(CEngineInputFile& input) override;

  std::array<QLineEdit*, 3> lines_{};
};

}  // namespace configurator
