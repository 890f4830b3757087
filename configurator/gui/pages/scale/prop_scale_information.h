#pragma once

#include <array>

#include "configurator/gui/pages/vexo_page.h"

class QLineEdit;

namespace configurator {

/// A scale's type, role, master, preset keys and name; nothing to edit.
class CPropScaleInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropScaleInformation(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* field(int index) const { return fields_[index]; }

 private:
  /// Type, role, master, preset keys, name.
  std::array<QLineEdit*, 5> fields_{};
};

}  // namespace configurator
