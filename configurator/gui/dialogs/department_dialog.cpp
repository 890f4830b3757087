/*
 * Sets up the shared number-and-name dialog for departments, with the store's departmentSize, a
 * count of digits, setting the highest number allowed.
 */
#include "configurator/gui/dialogs/department_dialog.h"

namespace configurator {

namespace {

// Gives the largest number with that many digits: for 2, highest goes 1, 10, 100 and the result is
// 99. Size 0 gives 0, and 9 is the largest size that fits a 32-bit int.
int highestNumber(int departmentSize) {
  int highest = 1;
  for (int i = 0; i < departmentSize; ++i) highest *= 10;
  return highest - 1;
}

std::vector<NumberNameDialog::Record> departmentsOf(const CStoreData& store) {
  std::vector<NumberNameDialog::Record> records;
  for (const CDepartment& department : store.departments()) {
    records.push_back({department.number, department.name});
  }
  return records;
}

}  // namespace

DepartmentDialog::DepartmentDialog(Mode mode, const CStoreData& store, QWidget* parent)
    : NumberNameDialog(mode,
                       {{139, 140, 141},
                        highestNumber(store.store().departmentSize),
                        kLongestName,
                        store.store().departmentSize,
                        false},
                       departmentsOf(store), parent) {}

}  // namespace configurator
