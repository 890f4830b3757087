/*
 * Runs the main dialog, a tree of the store with a property sheet beside it for the chosen item.
 * Choosing an item splits its data into kind and number, replaces the sheet if the kind differs
 * and hands it the number. A page that is not valid blocks the move to another item, and on
 * closing it keeps saving from being tried.
 */
#include "configurator/main_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTreeWidget>

#include "configurator/vexo_sheet.h"
#include "configurator/vexo_strings.h"

namespace configurator {

CMainDialog::CMainDialog(CStoreData& store, const CUserManager& users,
                         std::function<bool()> saveAll, QWidget* parent)
    : QDialog(parent),
      data_(store),
      users_(users),
      saveAll_(std::move(saveAll)),
      tree_(new QTreeWidget(this)),
      layout_(new QHBoxLayout(this)) {
  ask = [this](const QString& question) {
    return QMessageBox::critical(this, windowTitle(), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  setWindowTitle(tr("VEXO configuration"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  tree_->setHeaderHidden(true);
  tree_->setAccessibleName(tr("Store, departments and scales"));
  tree_->setMinimumWidth(200);
  layout_->addWidget(tree_);
  // Connected before the first item is chosen below, so that this choice already creates a sheet.
  connect(tree_, &QTreeWidget::currentItemChanged, this, &CMainDialog::itemChosen);
  connect(this, &CMainDialog::storeChanged, this, &CMainDialog::rebuildTree);
  fillStoreTree(*tree_, data_);
  tree_->setCurrentItem(tree_->topLevelItem(0));
  resize(900, 560);
}

void CMainDialog::showSheet(ItemKind kind) {
  // For an item of the same kind the sheet is kept, and with it the tab in front.
  if (sheet_ != nullptr && sheet_->kind() == kind) return;
  delete sheet_;
  sheet_ = new CVexoPropSheet(kind, users_.elevated(), this);
  layout_->addWidget(sheet_, 1);
}

void CMainDialog::itemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (current == nullptr || goingBack_) return;
  if (sheet_ != nullptr && !sheet_->activePageValid() && previous != nullptr) {
    // The page in front may not be left as it is.
    goingBack_ = true;
    tree_->setCurrentItem(previous);
    goingBack_ = false;
    return;
  }
  // The quotient is the kind and the remainder the number: 2 * kItemKindUnit + 7 gives kind 2 and
  // number 7.
  int chosen = itemData(current);
  int kind = chosen / kItemKindUnit;
  if (kind < 0 || kind > static_cast<int>(ItemKind::Scale)) {
    QMessageBox::critical(this, windowTitle(), vexoString(126));
    return;
  }
  showSheet(static_cast<ItemKind>(kind));
  sheet_->setNumber(chosen % kItemKindUnit);
}

void CMainDialog::rebuildTree() {
  TreeState state = treeStateOf(*tree_);
  // The sheet stays as it is while the tree is built again.
  tree_->blockSignals(true);
  fillStoreTree(*tree_, data_);
  restoreTreeState(*tree_, state);
  // Signals return only after the old choice is restored, which would otherwise run itemChosen.
  tree_->blockSignals(false);
}

void CMainDialog::closeEvent(QCloseEvent* event) {
  bool valid = sheet_ == nullptr || sheet_->activePageValid();
  // With a valid page the question comes only if saving fails. With an invalid one saveAll_ is not
  // called, and a Yes closes the dialog without it.
  bool close = valid ? saveAll_() || ask(vexoString(202)) : ask(vexoString(219));
  if (close) {
    event->accept();
    QDialog::accept();
  } else {
    event->ignore();
  }
}

// Left to QDialog, Escape would reject the dialog and Enter could press a default button.
void CMainDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace configurator
