/*
 * Words the entries of the delivery journal for the screen, using numbered strings whose places
 * are filled in by arg(). The last send of one scale and the list of failed ones both take their
 * result wording from deliveryResultText().
 */
#include "configurator/gui/base/delivery_texts.h"

#include <QStringList>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

namespace {

constexpr int kFirstResultText = 252;  // in the order of common::DeliveryResult

// "YYYY-MM-DD HH:MM" of the journal's "YYYY-MM-DD HH:MM:SS": the seconds
// tell a shop nothing.
QString minuteOf(const std::string& time) { return QString::fromStdString(time).left(16); }

}  // namespace

QString deliveryResultText(common::DeliveryResult result) {
  // The enum value is the offset: 0 gives string 252 and 4 gives 256, so the enum and the strings
  // must keep the same order.
  return vexoString(kFirstResultText + static_cast<int>(result));
}

QString lastSendText(const std::optional<ScaleDelivery>& last) {
  if (!last) return vexoString(245);
  QString result = deliveryResultText(last->result);
  QString time = minuteOf(last->time);
  if (last->notTaken == 0) return vexoString(246).arg(result, time);
  if (last->notTaken == 1) return vexoString(247).arg(result, time);
  return vexoString(248).arg(result, time, QString::number(last->notTaken));
}

QString notDeliveredText(const std::vector<ScaleDelivery>& failed, const CStoreData& data) {
  if (failed.empty()) return {};
  QStringList scales;
  for (const ScaleDelivery& delivery : failed) {
    QString scale = QString::number(delivery.scale);
    if (std::optional<CScale> known = data.scale(delivery.scale)) {
      scale += " " + QString::fromStdString(known->name);
    }
    // Both values go in with one arg() call, so a "%2" within a scale's name is not taken for a
    // place to fill.
    scales << vexoString(251).arg(scale, deliveryResultText(delivery.result));
  }
  return vexoString(250).arg(scales.join(", "));
}

}  // namespace configurator
