/*
 * Builds and fills tables whose rows stand for numbered records. Filling stores the record's
 * number under Qt::UserRole in each cell it creates, and the choice is read back from there, so
 * callers deal in record numbers and not in row positions.
 */
#include "configurator/gui/base/record_list.h"

#include <QHeaderView>
#include <QTableWidget>

namespace configurator {

QTableWidget* makeRecordList(const std::vector<RecordColumn>& columns, QWidget* parent) {
  auto* list = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the next control; the arrows move in it.
  list->setTabKeyNavigation(false);
  list->setShowGrid(true);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
  list->horizontalHeader()->setStretchLastSection(true);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    int column = static_cast<int>(i);
    list->setHorizontalHeaderItem(column, new QTableWidgetItem(columns[i].title));
    list->setColumnWidth(column, columns[i].width);
  }
  return list;
}

void fillRecordList(QTableWidget& list, const std::vector<RecordRow>& rows, int selectedKey) {
  // While this lives the table emits none of its own signals, so a refill is not taken for a
  // choice by the user; a caller that shows details of the selected row must update them itself.
  QSignalBlocker quiet(&list);
  list.clearContents();
  list.setRowCount(static_cast<int>(rows.size()));
  int selectedRow = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int row = static_cast<int>(i);
    for (int column = 0; column < rows[i].texts.size(); ++column) {
      auto* item = new QTableWidgetItem(rows[i].texts[column]);
      item->setData(Qt::UserRole, rows[i].key);
      list.setItem(row, column, item);
    }
    // With no matching key the row stays -1 and nothing is selected; if a key occurs twice, the
    // later row wins.
    if (rows[i].key == selectedKey) selectedRow = row;
  }
  list.clearSelection();
  if (selectedRow >= 0) {
    list.selectRow(selectedRow);
    list.scrollToItem(list.item(selectedRow, 0));
  }
}

std::optional<int> chosenRecord(const QTableWidget& list) {
  QList<QTableWidgetItem*> chosen = list.selectedItems();
  // A selected row without any texts has no items, so it too counts as no choice.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front()->data(Qt::UserRole).toInt();
}

}  // namespace configurator
