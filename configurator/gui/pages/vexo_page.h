#pragma once

#include <QWidget>

#include "configurator/gui/base/vexo_context.h"

namespace configurator {

/// A page of a sheet: shows the store, a department or a scale, chosen by
/// its number, from the shop data (which owns everything; a page holds
/// copies of what it shows).
class VexoPage : public QWidget {
  Q_OBJECT

 public:
  VexoPage(VexoContext& context, QWidget* parent);
  /// Shows the department or scale with this number (0 for the store).
  void setNumber(int number);
  int number() const { return number_; }
  /// Fills the controls from the shop data again.
  virtual void reload() {}
  /// Whether the page may be left; a page that says no has told the
  /// person why.
  virtual bool isValid() { return true; }
  /// Departments, scales or the store's name changed somewhere.
  virtual void storeChanged() {}

 protected:
  VexoContext& context() const { return context_; }

 private:
  VexoContext& context_;
  int number_ = 0;
};

}  // namespace configurator
