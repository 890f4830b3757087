/*
 * Sets up the shared number-and-name dialog with the store's clerks and puts two checks before its
 * accept(), so the base class goes on only with a name and a number other than 0.
 */
#include "configurator/gui/dialogs/clerk_dialog.h"

#include <QComboBox>
#include <QLineEdit>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

namespace {

std::vector<NumberNameDialog::Record> clerksOf(const CStoreData& store) {
  std::vector<NumberNameDialog::Record> records;
  for (const CClerk& clerk : store.clerks()) records.push_back({clerk.number, clerk.name});
  return records;
}

}  // namespace

ClerkDialog::ClerkDialog(Mode mode, const CStoreData& store,
                         std::function<void(const QString&)> showMessage, QWidget* parent)
    : NumberNameDialog(mode, {{211, 213, 212}, kHighestNumber, kLongestName, 1, true},
                       clerksOf(store), parent),
      showMessage_(std::move(showMessage)) {}

void ClerkDialog::accept() {
  if (nameEdit()->text().isEmpty() || numberBox()->currentText().trimmed().isEmpty()) {
    showMessage_(vexoString(214));
    return;
  }
  // Blank entries were answered above with 214, so a 0 here means that something was typed which
  // gives no listed number.
  if (number() == 0) {
    showMessage_(vexoString(215));
    return;
  }
  NumberNameDialog::accept();
}

}  // namespace configurator
