#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "configurator/data/scale_deliveries.h"
#include "configurator/data/store_data.h"

namespace configurator {

/// A result of the delivery journal as the person at the screen reads it
/// (strings 252 to 256).
QString deliveryResultText(common::DeliveryResult result);

/// A scale's last send: its result and the minute its run began, with the
/// lines not taken when there were any (strings 246 to 248); string 245
/// when no run addressed the scale.
QString lastSendText(const std::optional<ScaleDelivery>& last);

/// "Not delivered: " and each scale with its number, its name in `data`
/// (none when the store no longer holds it) and its result (strings 250
/// and 251); empty for no scales.
QString notDeliveredText(const std::vector<ScaleDelivery>& failed, const CStoreData& data);

}  // namespace configurator
