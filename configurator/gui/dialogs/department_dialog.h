#pragma once

#include "configurator/data/store_data.h"
#include "configurator/gui/dialogs/number_name_dialog.h"

namespace configurator {

/// Adds, deletes or changes a department: its number from a list and its
/// name. Adding offers every number the department size allows that is
/// free. OK needs a number and a name; without them the dialog stays.
class DepartmentDialog : public NumberNameDialog {
  Q_OBJECT

 public:
  static constexpr int kLongestName = 32;

  DepartmentDialog(Mode mode, const CStoreData& store, QWidget* parent = nullptr);
};

}  // namespace configurator
