/*
 * Stores a page's number before calling the virtual reload(), which may read it.
 */
#include "configurator/gui/pages/vexo_page.h"

namespace configurator {

VexoPage::VexoPage(VexoContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

void VexoPage::setNumber(int number) {
  number_ = number;
  reload();
}

}  // namespace configurator
