#pragma once

#include <QDialog>

namespace indicator {

/// The About box: the program's picture, name and version.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace indicator
