#pragma once

#include "configurator/vexo_page.h"

class QPushButton;
class QTableWidget;

namespace configurator {

/// The store's clerks: a list of number and name, adding, deleting and
/// renaming through the clerk dialog, and sending the list to every scale
/// (each scale's clerks are deleted and written anew).
class CPropStoreClerks : public VexoPage {
  Q_OBJECT

 public:
  CPropStoreClerks(VexoContext& context, QWidget* parent);
  void reload() override;

  QTableWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* sendButton() const { return send_; }

 private slots:
  void rowChosen();
  void addClerk();
  void deleteClerk();
  void editClerk();
  void sendClerks();

 private:
  void changed(int selected);

  QTableWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* send_;
  int selected_ = 0;
};

}  // namespace configurator
