#pragma once

#include <QString>

namespace configurator {

/// `value` in at least `figures` figures, zeros in front: the form of the
/// numbers in the lists and boxes (department 01, key 003, PLU 1001).
inline QString numberText(int value, int figures) {
  return QString("%1").arg(value, figures, 10, QChar('0'));
}

/// A preset key number as the pages show and send it: three figures.
inline QString presetKeyText(int key) { return numberText(key, 3); }

/// A department number as the store shows it: zero-padded to the
/// department size (1 to 4 figures).
inline QString departmentNumberText(int number, int departmentSize) {
  return numberText(number, departmentSize);
}

}  // namespace configurator
