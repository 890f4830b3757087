/*
 * Lists the scales that share a department with the given one and reports which was picked. The
 * rows are built once in the constructor, so later changes to the store do not show in an open
 * dialog.
 */
#include "configurator/gui/dialogs/copy_presets_dialog.h"

#include <QDialogButtonBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/record_list.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/dialog_forms.h"

namespace configurator {

CopyPresetsDialog::CopyPresetsDialog(int scale, const CStoreData& store, QWidget* parent)
    : QDialog(parent),
      list_(makeRecordList({{vexoString(122), 40}, {vexoString(123), 165}, {vexoString(124), 60}},
                           this)) {
  setWindowTitle(tr("Copy the preset keys of another scale"));
  list_->setAccessibleName(tr("Scales of the same department"));
  CScale own = store.scale(scale).value_or(CScale{});
  // Only the first department counts: a scale in departments 3 and 5 is offered the scales of 3. A
  // scale without departments looks in department 0.
  int department = own.departments.empty() ? 0 : own.departments.front();
  std::vector<RecordRow> rows;
  for (const CScale& other : store.scalesOfDepartment(department)) {
    if (other.number == scale) continue;
    rows.push_back({other.number,
                    {numberText(other.number, 2), QString::fromStdString(other.name),
                     numberText(other.presetKeys, 2)}});
  }
  // The 0 is meant to match no scale, so no row starts selected and chosen() gives nothing until
  // the user picks one.
  fillRecordList(*list_, rows, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(okCancelButtons(this));
  resize(320, 240);
}

std::optional<int> CopyPresetsDialog::chosen() const { return chosenRecord(*list_); }

}  // namespace configurator
