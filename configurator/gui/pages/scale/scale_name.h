#pragma once

#include <QString>
#include <optional>

#include "configurator/data/store_data.h"

namespace configurator {

/// The name a failed send of a scale page reports: the scale's, or its
/// number when the store no longer holds it.
inline QString scaleNameOf(const CStoreData& data, int scale) {
  std::optional<CScale> found = data.scale(scale);
  return found ? QString::fromStdString(found->name) : QString::number(scale);
}

}  // namespace configurator
