#pragma once

#include <array>

#include "configurator/gui/pages/vexo_page.h"

class QLabel;
class QLineEdit;

namespace configurator {

/// A scale's type, role, master, preset keys and name, and below them its
/// last send by the store's delivery journal, read again whenever the page
/// is shown (a send from another page or from the back office may have
/// added a run); nothing to edit.
class CPropScaleInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropScaleInformation(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* field(int index) const { return fields_[index]; }
  QLabel* lastSend() const { return lastSend_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showLastSend();

  /// Type, role, master, preset keys, name.
  std::array<QLineEdit*, 5> fields_{};
  QLabel* lastSend_;
};

}  // namespace configurator
