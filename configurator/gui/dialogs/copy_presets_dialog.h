#pragma once

#include <QDialog>
#include <optional>

#include "configurator/data/store_data.h"

class QTableWidget;

namespace configurator {

/// Chooses the scale whose preset keys another scale takes over: the
/// other scales of its own department.
class CopyPresetsDialog : public QDialog {
  Q_OBJECT

 public:
  CopyPresetsDialog(int scale, const CStoreData& store, QWidget* parent = nullptr);
  QTableWidget* list() const { return list_; }
  /// The scale chosen, or nothing.
  std::optional<int> chosen() const;

 private:
  QTableWidget* list_;
};

}  // namespace configurator
