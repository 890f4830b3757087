#pragma once

#include <QDialog>
#include <string>

#include "configurator/gui/base/vexo_context.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace configurator {

/// Puts a PLU of a scale on a preset key, changes which PLU a key holds,
/// or clears a key. Adding offers the free keys and the PLUs without a
/// key; "store and next" puts the PLU on its key at once and goes on with
/// the next free key, so that a keyboard is filled in one go.
class PresetKeyDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add = 0, Delete = 1, Edit = 2 };

  PresetKeyDialog(Mode mode, int scale, VexoContext& context, QWidget* parent = nullptr);

  /// Chooses the key, when it is offered.
  void chooseKey(int key);
  int key() const;
  /// The PLU number the PLU box's text begins with, or 0.
  int plu() const;
  std::string keyText() const;

  QComboBox* keyBox() const { return key_; }
  QComboBox* pluBox() const { return plu_; }
  QLineEdit* textEdit() const { return text_; }
  QPushButton* searchButton() const { return search_; }
  QPushButton* nextButton() const { return next_; }

 public slots:
  void accept() override;
  /// Puts the PLU on its key now and goes on with the next key.
  void storeAndNext();
  void searchPlu();

 private slots:
  void keyChosen(int index);
  void pluChosen(int index);

 private:
  void fillKeys();
  void fillPlus(int keptPlu);
  bool checked();
  void warn(int text);

  Mode mode_;
  int scale_;
  VexoContext& context_;
  QComboBox* key_;
  QComboBox* plu_;
  QLineEdit* text_;
  QPushButton* search_;
  QPushButton* next_;
};

}  // namespace configurator
