/*
 * Keeps the store's list of clerks and sends it to the scales. The slots run a ClerkDialog, apply
 * its result to the store data and end in changed(), which remembers the number to select and
 * rebuilds the list. Edits live in memory until sendClerks() saves the data files. Clerks belong
 * to the store and not to one scale, so the page does not use number().
 */
#include "configurator/store_clerks_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/clerk_dialog.h"
#include "configurator/engine_sender.h"
#include "configurator/record_list.h"
#include "configurator/vexo_strings.h"

namespace configurator {

CPropStoreClerks::CPropStoreClerks(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      list_(makeRecordList({{vexoString(208), 60}, {vexoString(209), 390}}, this)),
      add_(new QPushButton(tr("&Add..."), this)),
      edit_(new QPushButton(tr("&Edit..."), this)),
      delete_(new QPushButton(tr("&Delete..."), this)),
      send_(new QPushButton(tr("&Send"), this)) {
  list_->setAccessibleName(tr("Clerks"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  buttons->addWidget(send_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  connect(list_, &QTableWidget::itemSelectionChanged, this, &CPropStoreClerks::rowChosen);
  connect(add_, &QPushButton::clicked, this, &CPropStoreClerks::addClerk);
  connect(delete_, &QPushButton::clicked, this, &CPropStoreClerks::deleteClerk);
  connect(edit_, &QPushButton::clicked, this, &CPropStoreClerks::editClerk);
  connect(send_, &QPushButton::clicked, this, &CPropStoreClerks::sendClerks);
  // Can be filled at once because the clerks do not depend on a chosen item. The qualified name
  // makes plain that this class's own reload() runs, as virtual calls in a constructor do not
  // reach a derived class.
  CPropStoreClerks::reload();
}

void CPropStoreClerks::reload() {
  std::vector<RecordRow> rows;
  for (const CClerk& clerk : context().data.clerks()) {
    rows.push_back(
        {clerk.number, {QString::number(clerk.number), QString::fromStdString(clerk.name)}});
  }
  // The clerk number identifies the row, and selected_ is the one to choose again.
  fillRecordList(*list_, rows, selected_);
  rowChosen();
}

// When the selection is empty, selected_ keeps the last number, and Delete and Edit are disabled
// so that they cannot act on it.
void CPropStoreClerks::rowChosen() {
  std::optional<int> chosen = chosenRecord(*list_);
  if (chosen) selected_ = *chosen;
  delete_->setEnabled(chosen.has_value());
  edit_->setEnabled(chosen.has_value());
}

void CPropStoreClerks::addClerk() {
  ClerkDialog dialog(
      ClerkDialog::Mode::Add, context().data,
      [this](const QString& text) { context().prompts.showMessage(text, false); }, this);
  if (!context().prompts.runDialog(dialog)) return;
  context().data.addClerk({dialog.number(), dialog.name()});
  changed(dialog.number());
}

void CPropStoreClerks::deleteClerk() {
  ClerkDialog dialog(
      ClerkDialog::Mode::Delete, context().data,
      [this](const QString& text) { context().prompts.showMessage(text, false); }, this);
  dialog.choose(selected_);
  if (!context().prompts.runDialog(dialog)) return;
  // Removes the clerk the dialog names, which need not be the row it was opened on.
  context().data.removeClerk(dialog.number());
  changed(selected_);
}

void CPropStoreClerks::editClerk() {
  ClerkDialog dialog(
      ClerkDialog::Mode::Edit, context().data,
      [this](const QString& text) { context().prompts.showMessage(text, false); }, this);
  dialog.choose(selected_);
  if (!context().prompts.runDialog(dialog)) return;
  // An edit is a removal and an addition under the same number. The order matters: removal goes by
  // number, so removing last would hit the new record as well.
  context().data.removeClerk(dialog.number());
  context().data.addClerk({dialog.number(), dialog.name()});
  changed(dialog.number());
}

// Sets selected_ before reload(), which reads it to choose the row.
void CPropStoreClerks::changed(int selected) {
  selected_ = selected;
  reload();
}

void CPropStoreClerks::sendClerks() {
  // As before every other send: what the scales get is on disk first.
  if (!context().saveAll()) {
    context().prompts.showMessage(vexoString(162), false);
    return;
  }
  // The list's order is the order of the clerks written.
  std::vector<CClerk> clerks = context().data.clerks();
  std::vector<CScale> scales = context().data.scales();
  // The clerks go to every scale at once: a failure is the store's.
  QString sender = QString::fromStdString(context().data.store().storeName);
  // The callback holds references to the local lists, so it must have run before this method
  // returns.
  CEngineSender(context()).send(this, sender, [&](CEngineInputFile& input) {
    bool anyClerk = false;
    for (const CScale& scale : scales) {
      std::string number = std::to_string(scale.number);
      // Each scale's D record stands directly before its own W records. Two scales and three
      // clerks give D, W, W, W and then the same again for the second scale.
      input.write("D", "CLERK", {number});
      for (const CClerk& clerk : clerks) {
        input.write("W", "CLERK", {number, std::to_string(clerk.number), clerk.name});
        anyClerk = true;
      }
    }
    // False when no W record was written, which is the case without clerks or without scales; D
    // records may have been written all the same.
    return anyClerk;
  });
}

}  // namespace configurator
