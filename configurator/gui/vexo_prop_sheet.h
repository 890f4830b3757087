#pragma once

#include <QTabWidget>
#include <vector>

#include "configurator/gui/base/vexo_context.h"
#include "configurator/gui/store_tree.h"

namespace configurator {

class VexoPage;

/// The pages of one kind of tree item, as tabs: the store's, a
/// department's or a scale's. Pages that only a system operator or the
/// service user may use are left out for the standard user. A page that
/// is not valid cannot be left for another tab.
class CVexoPropSheet : public QTabWidget {
  Q_OBJECT

 public:
  CVexoPropSheet(ItemKind kind, VexoContext& context, QWidget* parent = nullptr);
  ItemKind kind() const { return kind_; }
  /// Hands the number to every page.
  void setNumber(int number);
  /// Asks the page in front whether it may be left.
  bool activePageValid();
  /// Tells every page that departments, scales or the store name changed.
  void storeChanged();
  /// The caption: "Store", "Department" or "Scale".
  QString caption() const;
  /// The page with this title, or none.
  VexoPage* page(const QString& title) const;

 private slots:
  void tabChosen(int index);

 private:
  ItemKind kind_;
  std::vector<VexoPage*> pages_;
  int shown_ = 0;
  bool goingBack_ = false;
};

}  // namespace configurator
