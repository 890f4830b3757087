#pragma once

#include <QDialog>
#include <functional>

#include "configurator/gui/base/vexo_context.h"
#include "configurator/gui/store_tree.h"

class QTreeWidget;
class QTreeWidgetItem;
class QHBoxLayout;

namespace configurator {

class CVexoPropSheet;

/// The main window: the tree of the store, its departments and their
/// scales on the left, and the sheet of the item chosen on the right.
/// Closing saves all data files. Changes the pages report through the
/// context's storeChanged arrive here as a posted message: the tree is
/// built again, and the pages that list departments or scales reload.
class CMainDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CMainDialog(VexoContext& context, QWidget* parent = nullptr);
  ~CMainDialog() override;

  QTreeWidget* tree() const { return tree_; }
  CVexoPropSheet* sheet() const { return sheet_; }

 signals:
  /// Departments, scales or the store name changed: the tree is built again.
  void storeChanged();

 public slots:
  void rebuildTree();

 private slots:
  void reloadAfterChange();
  void itemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous);

 protected:
  void closeEvent(QCloseEvent* event) override;
  /// Enter and Escape do not close the main window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showSheet(ItemKind kind);
  void dropSheet();

  VexoContext& context_;
  QTreeWidget* tree_;
  QHBoxLayout* layout_;
  CVexoPropSheet* sheet_ = nullptr;
  bool goingBack_ = false;
};

}  // namespace configurator
