/*
 * One dialog serves adding, deleting and changing a department; the mode decides which numbers the
 * box offers and whether the name can be edited. Each entry shows the padded number but carries
 * the plain one as its data, which choose() and number() work with. The store is only read here:
 * the outcome is left in number() and name().
 */
#include "configurator/department_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <set>

#include "configurator/dialog_forms.h"
#include "configurator/vexo_strings.h"

namespace configurator {

namespace {

// Ten to the power of the size, less one: size 2 takes `highest` from 1 to 10 to 100 and gives 99.
int highestNumber(int departmentSize) {
  int highest = 1;
  for (int i = 0; i < departmentSize; ++i) highest *= 10;
  return highest - 1;
}

}  // namespace

QString departmentNumberText(int number, int departmentSize) {
  return QString("%1").arg(number, departmentSize, 10, QChar('0'));
}

DepartmentDialog::DepartmentDialog(Mode mode, const CStoreData& store, QWidget* parent)
    : QDialog(parent),
      data_(store),
      mode_(mode),
      number_(new QComboBox(this)),
      name_(new QLineEdit(this)) {
  setWindowTitle(vexoString(mode == Mode::Add ? 139 : mode == Mode::Delete ? 140 : 141));
  int size = store.store().departmentSize;
  std::vector<CDepartment> departments = store.departments();
  if (mode == Mode::Add) {
    std::set<int> used;
    for (const CDepartment& department : departments) used.insert(department.number);
    for (int number = 1; number <= highestNumber(size); ++number) {
      if (used.count(number) == 0) number_->addItem(departmentNumberText(number, size), number);
    }
  } else {
    for (const CDepartment& department : departments) {
      number_->addItem(departmentNumberText(department.number, size), department.number);
    }
  }
  // A combo box selects its first entry by itself when filled. Clearing that makes number() 0, so
  // accept() refuses until a number is picked; the signal is connected later, so numberChosen()
  // does not run for it.
  number_->setCurrentIndex(-1);
  name_->setMaxLength(kLongestName);
  name_->setEnabled(mode != Mode::Delete);
  layOutNumberAndName(this, number_, name_);
  connect(number_, &QComboBox::currentIndexChanged, this, &DepartmentDialog::numberChosen);
}

void DepartmentDialog::choose(int number) {
  int index = number_->findData(number);
  if (index >= 0) number_->setCurrentIndex(index);
}

int DepartmentDialog::number() const {
  return number_->currentIndex() < 0 ? 0 : number_->currentData().toInt();
}

std::string DepartmentDialog::name() const { return name_->text().toStdString(); }

void DepartmentDialog::accept() {
  if (number() == 0 || name_->text().isEmpty()) return;
  QDialog::accept();
}

void DepartmentDialog::numberChosen(int /*index*/) {
  // When adding, the name belongs to the user, and picking another number must not wipe what was
  // typed.
  if (mode_ == Mode::Add) return;
  std::optional<CDepartment> department = data_.department(number());
  name_->setText(department ? QString::fromStdString(department->name) : QString());
}

}  // namespace configurator
