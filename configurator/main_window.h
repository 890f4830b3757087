#pragma once

#include <QDialog>
#include <functional>

#include "configurator/store_data.h"
#include "configurator/store_tree.h"
#include "configurator/user_manager.h"

class QTreeWidget;
class QTreeWidgetItem;
class QHBoxLayout;

namespace configurator {

class CVexoPropSheet;

/// The main window: the tree of the store, its departments and their
/// scales on the left, and the sheet of the item chosen on the right.
/// Closing saves all data files.
class CMainDialog : public QDialog {
  Q_OBJECT

 public:
  /// `saveAll` writes the data files; false when that failed.
  CMainDialog(CStoreData& store, const CUserManager& users, std::function<bool()> saveAll,
              QWidget* parent = nullptr);

  QTreeWidget* tree() const { return tree_; }
  CVexoPropSheet* sheet() const { return sheet_; }

  /// Asks a question with Yes and No; tests replace it.
  std::function<bool(const QString&)> ask;

 signals:
  /// Departments, scales or the store name changed: the tree is built again.
  void storeChanged();

 public slots:
  void rebuildTree();

 protected:
  void closeEvent(QCloseEvent* event) override;
  /// Enter and Escape do not close the main window.
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void itemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous);

 private:
  void showSheet(ItemKind kind);

  CStoreData& data_;
  const CUserManager& users_;
  std::function<bool()> saveAll_;
  QTreeWidget* tree_;
  QHBoxLayout* layout_;
  CVexoPropSheet* sheet_ = nullptr;
  bool goingBack_ = false;
};

}  // namespace configurator
