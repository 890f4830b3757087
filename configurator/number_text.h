#pragma once

#include <QString>

namespace configurator {

/// `value` in at least `figures` figures, zeros in front: the form of the
/// numbers in the lists and boxes (department 01, key 003, PLU 1001).
inline QString numberText(int value, int figures) {
  return QString("%1").arg(value, figures, 10, QChar('0'));
}

}  // namespace configurator
