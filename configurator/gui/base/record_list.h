#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QTableWidget;
class QWidget;

namespace configurator {

struct RecordColumn {
  QString title;
  int width;
};

/// One row of a record list: the record's number and the texts shown.
struct RecordRow {
  int key;
  QStringList texts;
};

/// A read-only list of records with grid lines, chosen a whole row at a
/// time, one row at most.
QTableWidget* makeRecordList(const std::vector<RecordColumn>& columns, QWidget* parent);
/// Shows `rows` in their order and selects the row of `selectedKey`, if any.
void fillRecordList(QTableWidget& list, const std::vector<RecordRow>& rows, int selectedKey);
/// The number of the record in the selected row, or nothing.
std::optional<int> chosenRecord(const QTableWidget& list);

}  // namespace configurator
