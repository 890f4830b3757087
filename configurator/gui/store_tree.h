#pragma once

#include <QStringList>

#include "configurator/data/store_data.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace configurator {

/// What an item of the main window's tree stands for: the kind times
/// 0x10000 plus the department or scale number.
enum class ItemKind { Store = 0, Department = 1, Scale = 2 };
constexpr int kItemKindUnit = 0x10000;
int itemData(const QTreeWidgetItem* item);

/// Fills the tree: the store, under it its departments, under each the
/// scales of that department; a scale under a department that is not its
/// first is shown in bold. The store is expanded.
void fillStoreTree(QTreeWidget& tree, const CStoreData& data);

/// The selected, expanded and first visible items of a tree, each as the
/// texts from the store down joined by "\", so that a tree built again
/// can be put back as it was.
struct TreeState {
  QStringList selected;
  QStringList expanded;
  QString firstVisible;
};
TreeState treeStateOf(const QTreeWidget& tree);
/// The place of `item` in its tree: the texts of the items above it and its
/// own, the store's standing for any name.
QString pathOf(const QTreeWidgetItem* item);
/// The first item at `path`, or nullptr.
QTreeWidgetItem* itemAtPath(const QTreeWidget& tree, const QString& path);
void restoreTreeState(QTreeWidget& tree, const TreeState& state);

}  // namespace configurator
