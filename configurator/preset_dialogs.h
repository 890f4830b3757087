#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "configurator/data/store_data.h"
#include "configurator/vexo_context.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace configurator {

/// A preset key number as the pages show and send it: three figures.
QString presetKeyText(int key);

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

/// Finds a PLU without a key by its name.
class PluSearchDialog : public QDialog {
  Q_OBJECT

 public:
  PluSearchDialog(int scale, VexoContext& context, QWidget* parent = nullptr);
  QComboBox* nameBox() const { return names_; }
  /// The PLU found, once accepted.
  std::optional<CPluPreset> found() const { return found_; }

 public slots:
  void accept() override;

 private:
  int scale_;
  VexoContext& context_;
  QComboBox* names_;
  std::optional<CPluPreset> found_;
};

/// Chooses the scale whose preset keys another scale takes over: the
/// other scales of its own department.
class CopyPresetsDialog : public QDialog {
  Q_OBJECT

 public:
  CopyPresetsDialog(int scale, const CStoreData& store, QWidget* parent = nullptr);
  QTableWidget* list() const { return list_; }
  /// The scale chosen, or nothing.
  std::optional<int> chosen() const;

 private:
  QTableWidget* list_;
};

}  // namespace configurator
