/*
 * Builds a fixed box with the picture on the left and the texts above an OK button on the right.
 */
#include "indicator/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "indicator/progress_dialog.h"

namespace indicator {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("About"));
  auto* picture = new QLabel(this);
  picture->setPixmap(indicatorIcon().pixmap(48, 48));
  picture->setAccessibleName(tr("Program picture"));
  // Made without a parent: addLayout() below hands it to the dialog's layout, which then owns it.
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(tr("VEXO Kelvra progress indicator"), this));
  texts->addWidget(new QLabel(tr("Version: 1.5"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  texts->addWidget(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addLayout(texts);
}

}  // namespace indicator
