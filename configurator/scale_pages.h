#pragma once

#include <array>
#include <vector>

#include "configurator/vexo_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace configurator {

/// A scale's type, role, master, preset keys and name; nothing to edit.
class CPropScaleInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropScaleInformation(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* field(int index) const { return fields_[index]; }

 private:
  /// Type, role, master, preset keys, name.
  std::array<QLineEdit*, 5> fields_{};
};

/// The three lines printed at the top of the scale's receipts.
class CPropScaleReceiptHeader : public VexoPage {
  Q_OBJECT

 public:
  static constexpr int kLongestStored = 40;

  CPropScaleReceiptHeader(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* line(int index) const { return lines_[index]; }
  QPushButton* storeButton() const { return store_; }
  QPushButton* sendButton() const { return send_; }

 public slots:
  /// Keeps the lines; false (and says why) when one is too long.
  bool storeLines();
  void send();

 private:
  std::array<QLineEdit*, 3> lines_{};
  QPushButton* store_;
  QPushButton* send_;
};

/// The line printed at the foot of the scale's receipts.
class CPropScaleReceiptFooter : public VexoPage {
  Q_OBJECT

 public:
  static constexpr int kLongestStored = 20;

  CPropScaleReceiptFooter(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* line() const { return line_; }
  QPushButton* storeButton() const { return store_; }
  QPushButton* sendButton() const { return send_; }

 public slots:
  bool storeLine();
  void send();

 private:
  QLineEdit* line_;
  QPushButton* store_;
  QPushButton* send_;
};

/// The 20 lines of news the scale scrolls through.
class CPropScaleNewsTrailer : public VexoPage {
  Q_OBJECT

 public:
  static constexpr int kLines = 20;
  static constexpr int kLongest = 99;

  CPropScaleNewsTrailer(VexoContext& context, QWidget* parent);
  void reload() override;

  QComboBox* lineBox() const { return lineBox_; }
  QLineEdit* textEdit() const { return text_; }
  QPushButton* storeButton() const { return store_; }
  QPushButton* sendButton() const { return send_; }

 public slots:
  /// Replaces the scale's news lines by those that hold a text.
  void storeLines();
  void send();

 private slots:
  void lineChosen(int index);
  void keepText();

 private:
  std::array<std::string, kLines> texts_;
  int shownLine_ = 0;  // the line whose text the edit shows
  QComboBox* lineBox_;
  QLineEdit* text_;
  QPushButton* store_;
  QPushButton* send_;
};

/// The name a failed send of a scale page reports: the scale's.
QString scaleNameOf(const CStoreData& data, int scale);

}  // namespace configurator
