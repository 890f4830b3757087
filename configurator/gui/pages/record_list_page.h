#pragma once

#include <vector>

#include "configurator/gui/base/record_list.h"
#include "configurator/gui/pages/vexo_page.h"

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace configurator {

/// A page that lists records (clerks, departments, scales, preset keys)
/// with Add, Edit and Delete under the list, in that order. The chosen row
/// is remembered by its record's number, so it stays chosen when the list
/// is filled again; Edit and Delete are open only while a row is chosen
/// and the page lets it be changed.
///
/// A page adds its own buttons with addListButton (beside Delete) and
/// addSendButton (at the far side), in the order they take the focus.
class RecordListPage : public VexoPage {
  Q_OBJECT

 public:
  /// Fills the list from the shop data again.
  void reload() override;

  QTableWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }

 protected:
  RecordListPage(VexoContext& context, QWidget* parent, const std::vector<RecordColumn>& columns,
                 const QString& listName);

  /// The rows to show, in their order.
  virtual std::vector<RecordRow> rows() const = 0;
  virtual void addRecord() = 0;
  virtual void editRecord() = 0;
  virtual void deleteRecord() = 0;
  /// Whether the chosen record may be edited and deleted.
  virtual bool mayChange() const { return true; }

  /// The number of the record last chosen (0 before any).
  int selected() const { return selected_; }
  /// Fills the list again with the record `key` chosen.
  void showChosen(int key);
  /// As showChosen, for a change of the store's departments or scales:
  /// the tree and the pages that list them are built again too.
  void showChosenAndTellTheStore(int key);

  void addListButton(QPushButton* button);
  void addSendButton(QPushButton* button);
  /// Puts `widget` between the list and the buttons.
  void addBelowList(QWidget* widget);

 private slots:
  void rowChosen();

 private:
  QTableWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QVBoxLayout* layout_;
  QHBoxLayout* buttons_;
  int selected_ = 0;
};

}  // namespace configurator
