#include "configurator/gui/main_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <utility>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/vexo_prop_sheet.h"

namespace configurator {

CMainDialog::CMainDialog(VexoContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      tree_(new QTreeWidget(this)),
      layout_(new QHBoxLayout(this)) {
  context_.storeChanged = [this] {
    // Posted: a page may report a change while the sheet is being replaced.
    QMetaObject::invokeMethod(this, "storeChanged", Qt::QueuedConnection);
  };
  setWindowTitle(tr("VEXO configuration"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  tree_->setHeaderHidden(true);
  tree_->setAccessibleName(tr("Store, departments and scales"));
  tree_->setMinimumWidth(200);
  layout_->addWidget(tree_);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &CMainDialog::itemChosen);
  connect(this, &CMainDialog::storeChanged, this, &CMainDialog::reloadAfterChange);
  fillStoreTree(*tree_, context_.data);
  tree_->setCurrentItem(tree_->topLevelItem(0));
  resize(1040, 560);
}

CMainDialog::~CMainDialog() {
  // The pages still report as they go (the store information writes its
  // keys), while this window is whole.
  dropSheet();
  context_.storeChanged = [] {};
}

void CMainDialog::dropSheet() { delete std::exchange(sheet_, nullptr); }

void CMainDialog::showSheet(ItemKind kind) {
  if (sheet_ != nullptr && sheet_->kind() == kind) return;
  dropSheet();
  sheet_ = new CVexoPropSheet(kind, context_, this);
  layout_->addWidget(sheet_, 1);
}

void CMainDialog::itemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (current == nullptr || goingBack_) return;
  if (sheet_ != nullptr && !sheet_->activePageValid() && previous != nullptr) {
    // The page in front may not be left as it is: the previous item is
    // chosen again once the click that chose another is done with (a click
    // selects its item after announcing it).
    QString back = pathOf(previous);
    QMetaObject::invokeMethod(
        this,
        [this, back] {
          QTreeWidgetItem* item = itemAtPath(*tree_, back);
          if (item == nullptr) return;
          goingBack_ = true;
          tree_->setCurrentItem(item);
          goingBack_ = false;
        },
        Qt::QueuedConnection);
    return;
  }
  int chosen = itemData(current);
  int kind = chosen / kItemKindUnit;
  if (kind < 0 || kind > static_cast<int>(ItemKind::Scale)) {
    context_.prompts.showMessage(vexoString(126), false);
    return;
  }
  showSheet(static_cast<ItemKind>(kind));
  sheet_->setNumber(chosen % kItemKindUnit);
}

void CMainDialog::rebuildTree() {
  TreeState state = treeStateOf(*tree_);
  // The sheet stays as it is while the tree is built again.
  tree_->blockSignals(true);
  fillStoreTree(*tree_, context_.data);
  restoreTreeState(*tree_, state);
  tree_->blockSignals(false);
}

void CMainDialog::reloadAfterChange() {
  rebuildTree();
  if (sheet_ != nullptr) sheet_->storeChanged();
}

void CMainDialog::closeEvent(QCloseEvent* event) {
  bool valid = sheet_ == nullptr || sheet_->activePageValid();
  // Yes throws work away: No, which keeps it, is the default answer.
  bool close = valid ? context_.saveAll() || context_.prompts.askKeeping(vexoString(202))
                     : context_.prompts.askKeeping(vexoString(219));
  if (close) {
    event->accept();
    QDialog::accept();
  } else {
    event->ignore();
  }
}

void CMainDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace configurator
