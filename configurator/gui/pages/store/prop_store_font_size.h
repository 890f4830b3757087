#pragma once

#include <array>
#include <optional>

#include "configurator/data/font_size_settings.h"
#include "configurator/gui/pages/vexo_page.h"

class QComboBox;
class QLineEdit;

namespace configurator {

/// The print settings of each scale type, kept in the engine's settings
/// file: font sizes and line widths of ingredient and PLU lines, each from
/// 0 to 99. The page cannot be left, nor another type chosen, while a value
/// is out of range or the values cannot be saved.
class CPropStoreFontSize : public VexoPage {
  Q_OBJECT

 public:
  CPropStoreFontSize(VexoContext& context, QWidget* parent);
  bool isValid() override;

  QComboBox* typeBox() const { return types_; }
  /// The edit of value `index`, in the settings' order.
  QLineEdit* edit(std::size_t index) const { return edits_[index]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void typeChosen(int index);

 private:
  std::string settingsPath() const;
  /// The values shown, or nothing (the range message shown) when one is
  /// out of range or no number.
  std::optional<FontSizeSettings::Values> shownValues() const;
  bool saveShown();
  void fillTypes();
  void loadType();

  QComboBox* types_;
  std::array<QLineEdit*, FontSizeSettings::kCount> edits_{};
  int shownType_ = -1;
  bool filled_ = false;
};

}  // namespace configurator
