/*
 * Keeps the context and the record number a page works with and reloads the page when a number is
 * set; PlannedPage shows just its title.
 */
#include "configurator/vexo_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace configurator {

VexoPage::VexoPage(VexoContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

void VexoPage::setNumber(int number) {
  number_ = number;
  reload();
}

PlannedPage::PlannedPage(const QString& title, VexoContext& context, QWidget* parent)
    : VexoPage(context, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(title, this));
  layout->addStretch();
}

}  // namespace configurator
