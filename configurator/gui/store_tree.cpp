/*
 * Builds the store, department and scale items from the shop data and carries a tree's state
 * across a rebuild. A rebuild deletes the items, so the state is kept as paths: treeStateOf() has
 * to run before fillStoreTree(), and restoreTreeState() after it. All walks go through
 * forEachItem(), which visits a parent before its children.
 */
#include "configurator/gui/store_tree.h"

#include <QPainter>
#include <QTreeWidget>

namespace configurator {

namespace {

// The pictures of the three kinds of item, and a brighter one for the
// selected item: a shop front, a shelf of goods, a scale.
QIcon kindIcon(ItemKind kind) {
  QIcon icon;
  for (bool selected : {false, true}) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QColor colour = selected ? QColor(0x20, 0x70, 0xd0) : QColor(0x40, 0x40, 0x40);
    painter.setPen(colour);
    switch (kind) {
      case ItemKind::Store:
        painter.drawRect(1, 5, 13, 9);
        painter.fillRect(2, 2, 12, 3, colour);
        painter.drawRect(6, 9, 3, 5);
        break;
      case ItemKind::Department:
        painter.drawRect(1, 2, 13, 12);
        painter.drawLine(1, 6, 14, 6);
        painter.drawLine(1, 10, 14, 10);
        break;
      case ItemKind::Scale:
        painter.drawRect(1, 9, 13, 5);
        painter.drawLine(7, 4, 7, 9);
        painter.fillRect(3, 2, 9, 2, colour);
        break;
    }
    // Painting has to end before the icon takes the pixmap.
    painter.end();
    icon.addPixmap(picture, selected ? QIcon::Selected : QIcon::Normal);
  }
  return icon;
}

QTreeWidgetItem* makeItem(const std::string& text, ItemKind kind, int number) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  // Scale 13 gives 2 * 0x10000 + 13 = 0x2000D, so the number has to stay below 0x10000 to leave
  // the kind readable.
  item->setData(0, Qt::UserRole, static_cast<int>(kind) * kItemKindUnit + number);
  item->setIcon(0, kindIcon(kind));
  return item;
}

}  // namespace

QString pathOf(const QTreeWidgetItem* item) {
  // The store is the one root whatever its name: a renamed store keeps
  // every path, and so what was chosen and opened.
  QStringList texts;
  // Stops below the root, whose text is replaced by an empty one: scale "Deli" under department
  // "Fresh" becomes "\Fresh\Deli".
  for (; item != nullptr && item->parent() != nullptr; item = item->parent()) {
    texts.prepend(item->text(0));
  }
  texts.prepend(QString());
  return texts.join('\\');
}

namespace {

template <typename Visit>
void forEachItem(QTreeWidgetItem* item, const Visit& visit) {
  visit(item);
  for (int i = 0; i < item->childCount(); ++i) forEachItem(item->child(i), visit);
}

}  // namespace

int itemData(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

void fillStoreTree(QTreeWidget& tree, const CStoreData& data) {
  // Deletes the old items, so item pointers taken before this call may not be used after it.
  tree.clear();
  QTreeWidgetItem* store = makeItem(data.store().storeName, ItemKind::Store, 0);
  tree.addTopLevelItem(store);
  for (const CDepartment& department : data.departments()) {
    QTreeWidgetItem* branch = makeItem(department.name, ItemKind::Department, department.number);
    store->addChild(branch);
    for (const CScale& scale : data.scalesOfDepartment(department.number)) {
      QTreeWidgetItem* leaf = makeItem(scale.name, ItemKind::Scale, scale.number);
      // A scale shown again under a department it serves besides its own.
      if (scale.departments.front() != department.number) {
        QFont font = leaf->font(0);
        font.setBold(true);
        leaf->setFont(0, font);
      }
      branch->addChild(leaf);
    }
  }
  store->setExpanded(true);
}

TreeState treeStateOf(const QTreeWidget& tree) {
  TreeState state;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    forEachItem(tree.topLevelItem(i), [&state](QTreeWidgetItem* item) {
      if (item->isSelected()) state.selected << pathOf(item);
      if (item->isExpanded()) state.expanded << pathOf(item);
    });
  }
  // Nothing is found at the top of an empty tree, and firstVisible then stays empty.
  if (QTreeWidgetItem* top = tree.itemAt(0, 0)) state.firstVisible = pathOf(top);
  return state;
}

QTreeWidgetItem* itemAtPath(const QTreeWidget& tree, const QString& path) {
  QTreeWidgetItem* found = nullptr;
  for (int i = 0; i < tree.topLevelItemCount() && found == nullptr; ++i) {
    forEachItem(tree.topLevelItem(i), [&](QTreeWidgetItem* item) {
      // Equal names under one parent give equal paths; the first in tree order wins.
      if (found == nullptr && pathOf(item) == path) found = item;
    });
  }
  return found;
}

void restoreTreeState(QTreeWidget& tree, const TreeState& state) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    forEachItem(tree.topLevelItem(i), [&](QTreeWidgetItem* item) {
      QString path = pathOf(item);
      // The store is opened whatever the state says. Since parents come first, everything above an
      // item already has its final expansion when that item is scrolled to the top.
      item->setExpanded(item->parent() == nullptr || state.expanded.contains(path));
      // Changing the current item emits currentItemChanged, so whoever listens reacts as to a
      // click.
      if (state.selected.contains(path)) tree.setCurrentItem(item);
      if (path == state.firstVisible) tree.scrollToItem(item, QAbstractItemView::PositionAtTop);
    });
  }
}

}  // namespace configurator
