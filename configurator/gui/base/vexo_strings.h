#pragma once

#include <QString>

namespace configurator {

/// The configuration program's texts, found by their numbers (the numbers
/// the dialogs, messages and the engine's result table use). All texts are
/// in one table in vexo_strings.cpp, where a translator finds them; they go
/// through Qt's translation, so another language can be loaded later.
/// An unknown number gives an empty text.
QString vexoString(int number);

}  // namespace configurator
