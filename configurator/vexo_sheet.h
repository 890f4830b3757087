#pragma once

#include <QTabWidget>
#include <QWidget>
#include <vector>

#include "configurator/store_tree.h"
#include "configurator/user_manager.h"

namespace configurator {

/// A page of a sheet: shows the store, a department or a scale, chosen by
/// its number.
class VexoPage : public QWidget {
  Q_OBJECT

 public:
  explicit VexoPage(const QString& title, QWidget* parent = nullptr);
  /// Shows the department or scale with this number (0 for the store).
  virtual void setNumber(int number) { number_ = number; }
  /// False while the page holds what may not be kept (the page cannot be
  /// left then).
  virtual bool holdsValidData() const { return true; }
  int number() const { return number_; }

 private:
  int number_ = 0;
};

/// The pages of one kind of tree item, as tabs: the store's, a
/// department's or a scale's. Pages that only a system operator or the
/// service user may use are left out for the standard user.
class CVexoPropSheet : public QTabWidget {
  Q_OBJECT

 public:
  CVexoPropSheet(ItemKind kind, bool elevated, QWidget* parent = nullptr);
  ItemKind kind() const { return kind_; }
  /// Hands the number to every page.
  void setNumber(int number);
  bool activePageValid() const;
  /// The caption: "Store", "Department" or "Scale".
  QString caption() const;

 private:
  ItemKind kind_;
  std::vector<VexoPage*> pages_;
};

}  // namespace configurator
