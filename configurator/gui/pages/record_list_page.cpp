/*
 * Holds a record list and its buttons, while the derived page supplies the rows and the actions. A
 * refill passes the remembered key in selected_ to the list and then runs rowChosen, which also
 * answers selection changes. That slot updates selected_ and decides whether Edit and Delete are
 * open.
 */
#include "configurator/gui/pages/record_list_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace configurator {

RecordListPage::RecordListPage(VexoContext& context, QWidget* parent,
                               const std::vector<RecordColumn>& columns, const QString& listName)
    : VexoPage(context, parent),
      list_(makeRecordList(columns, this)),
      add_(new QPushButton(tr("&Add..."), this)),
      edit_(new QPushButton(tr("&Edit..."), this)),
      delete_(new QPushButton(tr("&Delete..."), this)),
      layout_(new QVBoxLayout(this)),
      buttons_(new QHBoxLayout) {
  list_->setAccessibleName(listName);
  buttons_->addWidget(add_);
  buttons_->addWidget(edit_);
  buttons_->addWidget(delete_);
  buttons_->addStretch();
  layout_->addWidget(list_);
  layout_->addLayout(buttons_);
  connect(list_, &QTableWidget::itemSelectionChanged, this, &RecordListPage::rowChosen);
  connect(add_, &QPushButton::clicked, this, &RecordListPage::addRecord);
  connect(edit_, &QPushButton::clicked, this, &RecordListPage::editRecord);
  connect(delete_, &QPushButton::clicked, this, &RecordListPage::deleteRecord);
}

void RecordListPage::reload() {
  fillRecordList(*list_, rows(), selected_);
  // Run directly as well, because mayChange() can give a new answer though the selection stays the
  // same.
  rowChosen();
}

void RecordListPage::showChosen(int key) {
  selected_ = key;
  reload();
}

void RecordListPage::showChosenAndTellTheStore(int key) {
  showChosen(key);
  context().storeChanged();
}

void RecordListPage::rowChosen() {
  std::optional<int> chosen = chosenRecord(*list_);
  // With no row chosen the last key is kept, so the next refill can still ask for it.
  if (chosen) selected_ = *chosen;
  bool may = chosen.has_value() && mayChange();
  edit_->setEnabled(may);
  delete_->setEnabled(may);
}

void RecordListPage::addListButton(QPushButton* button) {
  // Before the stretch, which is the last item but the send buttons.
  int stretch = 0;
  while (buttons_->itemAt(stretch)->spacerItem() == nullptr) ++stretch;
  // The first added button goes in at 3, after Add, Edit and Delete, and moves the stretch to 4;
  // later ones follow in call order.
  buttons_->insertWidget(stretch, button);
}

void RecordListPage::addSendButton(QPushButton* button) { buttons_->addWidget(button); }

void RecordListPage::addBelowList(QWidget* widget) {
  // A second widget added this way lands above the first.
  layout_->insertWidget(layout_->indexOf(list_) + 1, widget);
}

}  // namespace configurator
