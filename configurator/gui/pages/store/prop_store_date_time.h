#pragma once

#include <QColor>
#include <functional>

#include "configurator/gui/pages/vexo_page.h"
#include "platform/local_time.h"

class QListWidget;
class QPushButton;

namespace configurator {

/// Sets the clock of the scales checked in the list, one engine run per
/// scale, each with the time of the moment its turn comes. A line turns
/// green when its scale was set and red when that failed; an unchecked
/// line loses its colour at the next send.
class CPropStoreDateTime : public VexoPage {
  Q_OBJECT

 public:
  /// The colours a line's item data holds (the old colour values: red 255,
  /// green 38400), 0 for the normal colours.
  static constexpr int kNormal = 0;
  static constexpr int kFailed = 0x0000FF;
  static constexpr int kSent = 0x009600;

  CPropStoreDateTime(VexoContext& context, QWidget* parent);
  void reload() override;

  /// The clock read at each scale's turn; tests replace it.
  std::function<platform::LocalTime()> clock;

  QListWidget* checkList() const { return list_; }
  QPushButton* sendButton() const { return send_; }
  /// The colour value of line `row`.
  int lineColour(int row) const;

 public slots:
  void checkAll(bool checked);
  void send();

 private:
  void setLineColour(int row, int colour);

  QListWidget* list_;
  QPushButton* uncheck_;
  QPushButton* check_;
  QPushButton* send_;
};

}  // namespace configurator
