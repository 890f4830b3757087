#pragma once

#include <functional>

#include "configurator/data/store_data.h"
#include "configurator/gui/dialogs/number_name_dialog.h"

namespace configurator {

/// Adds, deletes or changes a clerk: a number typed or chosen from the
/// list, and a name. Adding offers every free number from 1 to 9999. OK
/// says what is missing: a name or number (214), a number not in the list
/// (215).
class ClerkDialog : public NumberNameDialog {
  Q_OBJECT

 public:
  static constexpr int kHighestNumber = 9999;
  static constexpr int kLongestName = 20;

  ClerkDialog(Mode mode, const CStoreData& store, std::function<void(const QString&)> showMessage,
              QWidget* parent = nullptr);

 public slots:
  void accept() override;

 private:
  std::function<void(const QString&)> showMessage_;
};

}  // namespace configurator
