/*
 * Lists the scales with check boxes and sets the clocks of the checked ones, one engine run after
 * another. The store is saved once before the round. Each line keeps its result as a colour value
 * in its item data, which lineColour() reads back, and reload() builds the list anew with nothing
 * checked and no colours.
 */
#include "configurator/gui/pages/store/prop_store_date_time.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/send/engine_sender.h"

namespace configurator {

namespace {

// At least two figures, as the scales expect every part of the date.
std::string twoFigures(int value) { return numberText(value, 2).toStdString(); }

// QColor takes red first, so the low byte is passed first. kSent, 0x009600, gives red 0, green
// 0x96 = 150 and blue 0.
QColor colourOf(int colour) {
  // The old colour values are blue, green, red from the high byte down.
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

CPropStoreDateTime::CPropStoreDateTime(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      clock(platform::localTimeNow),
      list_(new QListWidget(this)),
      uncheck_(new QPushButton(tr("&Uncheck all"), this)),
      check_(new QPushButton(tr("&Check all"), this)),
      send_(new QPushButton(tr("&Send"), this)) {
  list_->setAccessibleName(tr("Scales to set the date and time of"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(uncheck_);
  buttons->addWidget(check_);
  buttons->addStretch();
  buttons->addWidget(send_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  connect(uncheck_, &QPushButton::clicked, this, [this] { checkAll(false); });
  connect(check_, &QPushButton::clicked, this, [this] { checkAll(true); });
  connect(send_, &QPushButton::clicked, this, &CPropStoreDateTime::send);
  // Named with its class because virtual calls in a constructor do not reach a derived class's
  // override.
  CPropStoreDateTime::reload();
}

void CPropStoreDateTime::reload() {
  list_->clear();
  for (const CScale& scale : context().data.scales()) {
    auto* line = new QListWidgetItem(QString::fromStdString(scale.name), list_);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(Qt::Unchecked);
    // The rows of the other lists: check boxes with room between them.
    line->setSizeHint(QSize(0, list_->fontMetrics().height() + 8));
    setLineColour(list_->row(line), kNormal);
  }
}

int CPropStoreDateTime::lineColour(int row) const {
  return list_->item(row)->data(Qt::UserRole).toInt();
}

void CPropStoreDateTime::setLineColour(int row, int colour) {
  QListWidgetItem* line = list_->item(row);
  // The number is kept beside the brush, so the state can be read without comparing colours. For
  // kNormal an empty QVariant hands the text colour back to the palette.
  line->setData(Qt::UserRole, colour);
  if (colour == kNormal) {
    line->setData(Qt::ForegroundRole, QVariant());
  } else {
    line->setForeground(colourOf(colour));
  }
}

void CPropStoreDateTime::checkAll(bool checked) {
  for (int row = 0; row < list_->count(); ++row) {
    list_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void CPropStoreDateTime::send() {
  if (!CEngineSender(context()).saveFirst()) return;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* line = list_->item(row);
    // The line holds just the name, so the scale is looked up again. One no longer in the store is
    // skipped like an unchecked line.
    std::optional<CScale> scale = context().data.scaleNamed(line->text().toStdString());
    if (line->checkState() != Qt::Checked || !scale) {
      setLineColour(row, kNormal);
      continue;
    }
    bool sent = CEngineSender(context()).send(this, line->text(), [&](CEngineInputFile& input) {
      // Read inside the callback, not before the loop: earlier runs take time, and later scales
      // would get a stale clock.
      platform::LocalTime now = clock();
      input.write("W", "DATETIME",
                  {std::to_string(scale->number), twoFigures(now.day), twoFigures(now.month),
                   twoFigures(now.year), twoFigures(now.weekDay), twoFigures(now.hour),
                   twoFigures(now.minute)});
      return true;
    });
    // A cancelled send ends the round: its engine still ends its step.
    if (!sent && context().pendingSend->busy()) break;
    setLineColour(row, sent ? kSent : kFailed);
  }
}

}  // namespace configurator
