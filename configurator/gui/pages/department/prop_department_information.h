#pragma once

#include "configurator/gui/pages/vexo_page.h"

class QLineEdit;

namespace configurator {

/// A department's number, name and how many scales it owns (those whose
/// first department it is); nothing to edit.
class CPropDepartmentInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropDepartmentInformation(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* numberField() const { return number_; }
  QLineEdit* nameField() const { return name_; }
  QLineEdit* scalesField() const { return scales_; }

 private:
  QLineEdit* number_;
  QLineEdit* name_;
  QLineEdit* scales_;
};

}  // namespace configurator
