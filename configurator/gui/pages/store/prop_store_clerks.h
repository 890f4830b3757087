#pragma once

#include "configurator/gui/pages/record_list_page.h"

class QPushButton;

namespace configurator {

/// The store's clerks: a list of number and name, adding, deleting and
/// renaming through the clerk dialog, and sending the list to every scale
/// (each scale's clerks are deleted and written anew).
class CPropStoreClerks final : public RecordListPage {
  Q_OBJECT

 public:
  CPropStoreClerks(VexoContext& context, QWidget* parent);

  QPushButton* sendButton() const { return send_; }

 private slots:
  void sendClerks();

 private:
  std::vector<RecordRow> rows() const override;
  void addRecord() override;
  void editRecord() override;
  void deleteRecord() override;

  QPushButton* send_;
};

}  // namespace configurator
