#pragma once

#include "configurator/gui/pages/scale/scale_text_page.h"

class QLineEdit;

namespace configurator {

/// The line printed at the foot of the scale's receipts.
class CPropScaleReceiptFooter final : public ScaleTextPage {
  Q_OBJECT

 public:
  static constexpr int kLongestStored = 20;

  CPropScaleReceiptFooter(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* line() const { return line_; }

 public slots:
  bool storeLine();

 private:
  bool keepForSend() override;
  void writeRecords(CEngineInputFile& input) override;

  QLineEdit* line_;
};

}  // namespace configurator
