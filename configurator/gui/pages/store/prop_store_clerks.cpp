/*
 * Lists the store's clerks, changes them through the clerk dialog and sends them to the scales.
 * Add, edit and delete run the dialog, change the shop data only when it was accepted, and then
 * show the list again. A send saves the store first and writes the clerks of all scales into one
 * engine input.
 */
#include "configurator/gui/pages/store/prop_store_clerks.h"

#include <QPushButton>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/clerk_dialog.h"
#include "configurator/gui/send/engine_sender.h"

namespace configurator {

CPropStoreClerks::CPropStoreClerks(VexoContext& context, QWidget* parent)
    : RecordListPage(context, parent, {{vexoString(208), 60}, {vexoString(209), 390}},
                     tr("Clerks")),
      send_(new QPushButton(tr("&Send"), this)) {
  addSendButton(send_);
  connect(send_, &QPushButton::clicked, this, &CPropStoreClerks::sendClerks);
  // The base constructor cannot reach this class's rows(), so the list is filled here.
  reload();
}

std::vector<RecordRow> CPropStoreClerks::rows() const {
  std::vector<RecordRow> rows;
  for (const CClerk& clerk : context().data.clerks()) {
    rows.push_back(
        {clerk.number, {QString::number(clerk.number), QString::fromStdString(clerk.name)}});
  }
  return rows;
}

namespace {

// The clerk dialog's refusals are errors shown as the program's messages.
std::function<void(const QString&)> warningsOf(const VexoContext& context) {
  // Holds the context by reference, so the function must not outlive it.
  return [&context](const QString& text) { context.prompts.showMessage(text, false); };
}

}  // namespace

void CPropStoreClerks::addRecord() {
  ClerkDialog dialog(ClerkDialog::Mode::Add, context().data, warningsOf(context()), this);
  if (!context().prompts.runDialog(dialog)) return;
  context().data.addClerk({dialog.number(), dialog.name()});
  showChosen(dialog.number());
}

void CPropStoreClerks::deleteRecord() {
  ClerkDialog dialog(ClerkDialog::Mode::Delete, context().data, warningsOf(context()), this);
  dialog.choose(selected());
  if (!context().prompts.runDialog(dialog)) return;
  context().data.removeClerk(dialog.number());
  showChosen(selected());
}

void CPropStoreClerks::editRecord() {
  ClerkDialog dialog(ClerkDialog::Mode::Edit, context().data, warningsOf(context()), this);
  dialog.choose(selected());
  if (!context().prompts.runDialog(dialog)) return;
  // An edit replaces the record: the old one goes first so that the number is not there twice.
  context().data.removeClerk(dialog.number());
  context().data.addClerk({dialog.number(), dialog.name()});
  showChosen(dialog.number());
}

void CPropStoreClerks::sendClerks() {
  CEngineSender sender(context());
  if (!sender.saveFirst()) return;
  // The list's order is the order of the clerks written.
  std::vector<CClerk> clerks = context().data.clerks();
  std::vector<CScale> scales = context().data.scales();
  // The clerks go to every scale at once: a failure is the store's.
  QString store = QString::fromStdString(context().data.store().storeName);
  sender.send(this, store, [&](CEngineInputFile& input) {
    bool anyClerk = false;
    for (const CScale& scale : scales) {
      std::string number = std::to_string(scale.number);
      // The delete must precede the scale's writes, or it would remove the new clerks. Two scales
      // and three clerks give 2 deletes and 6 writes.
      input.write("D", "CLERK", {number});
      for (const CClerk& clerk : clerks) {
        input.write("W", "CLERK", {number, std::to_string(clerk.number), clerk.name});
        anyClerk = true;
      }
    }
    // False when there are no clerks or no scales, even if deletes were written.
    return anyClerk;
  });
}

}  // namespace configurator
