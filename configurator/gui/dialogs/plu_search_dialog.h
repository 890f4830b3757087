#pragma once

#include <QDialog>
#include <optional>

#include "configurator/data/store_records.h"
#include "configurator/gui/base/vexo_context.h"

class QComboBox;

namespace configurator {

/// Finds a PLU without a key by its name.
class PluSearchDialog : public QDialog {
  Q_OBJECT

 public:
  PluSearchDialog(int scale, VexoContext& context, QWidget* parent = nullptr);
  QComboBox* nameBox() const { return names_; }
  /// The PLU found, once accepted.
  std::optional<CPluPreset> found() const { return found_; }

 public slots:
  void accept() override;

 private:
  int scale_;
  VexoContext& context_;
  QComboBox* names_;
  std::optional<CPluPreset> found_;
};

}  // namespace configurator
