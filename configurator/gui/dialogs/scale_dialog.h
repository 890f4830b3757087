#pragma once

#include <QDialog>
#include <optional>

#include "configurator/data/store_data.h"
#include "configurator/gui/base/vexo_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace configurator {

/// Adds a scale to a department, changes it or deletes it: every field of
/// the scale record, with the rules of masters and slaves, types, preset
/// keys and maps, and the sub-driver's connection. Adding offers a new
/// scale (with the lowest free number) or, when a scale may serve several
/// departments, a scale of another department. A scale whose own (first)
/// department is another one is foreign here: it can be looked at, or
/// taken out of this department, but not changed. OK checks what was
/// entered and stays open with a message while something is wrong.
class CScaleDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add = 0, Delete = 1, Edit = 2 };

  /// `scaleNumber` is the scale to change or delete (unused for adding).
  CScaleDialog(Mode mode, int department, int scaleNumber, VexoContext& context,
               QWidget* parent = nullptr);

  /// The scale as OK left it.
  const CScale& scale() const { return scale_; }
  /// The scale belongs first to another department (or was taken from one).
  bool foreign() const { return foreign_; }

  QComboBox* whatBox() const { return what_; }
  QComboBox* existingBox() const { return existing_; }
  QLineEdit* nameEdit() const { return name_; }
  /// The scale's number: the one a new scale will get.
  QLabel* numberLabel() const { return number_; }
  QLabel* departmentLabel() const { return departmentName_; }
  QComboBox* typeBox() const { return typeBox_; }
  QComboBox* keysBox() const { return keys_; }
  QComboBox* mapBox() const { return map_; }
  QPushButton* pictureButton() const { return picture_; }
  QComboBox* roleBox() const { return role_; }
  QComboBox* masterBox() const { return master_; }
  QComboBox* slaveBox() const { return slave_; }
  QGroupBox* networkGroup() const { return network_; }
  QLineEdit* addressEdit() const { return address_; }
  QComboBox* protocolBox() const { return protocol_; }
  QGroupBox* serialGroup() const { return serial_; }
  QComboBox* portBox() const { return port_; }
  QComboBox* baudBox() const { return baud_; }
  QComboBox* dataBitsBox() const { return dataBits_; }
  QComboBox* stopBitsBox() const { return stopBits_; }
  QComboBox* parityBox() const { return parity_; }

 public slots:
  void accept() override;

 private slots:
  void whatChosen(int index);
  void existingChosen(int index);
  void typeChosen(int index);
  void keysChosen(int index);
  void mapChosen(int index);
  void masterChosen(int index);
  void showPicture();
  void refresh();

 private:
  void buildControls();
  void fillTypes();
  void loadScale();
  void fillConnection();
  void showParameters(const std::vector<std::string>& parameters);
  bool addingExisting() const;
  std::optional<CScaleType> typeNamed(const QString& name) const;
  bool finishNewScale();
  bool takeNetworkParameters();
  bool takeSerialParameters();
  void warn(int text);

  Mode mode_;
  int department_;
  VexoContext& context_;
  CScale scale_;
  std::optional<CScaleType> type_;
  bool foreign_ = false;
  bool hasSlaves_ = false;
  bool filling_ = false;

  QComboBox* what_;
  QComboBox* existing_;
  QLineEdit* name_;
  QLabel* departmentName_;
  QLabel* number_;
  QComboBox* typeBox_;
  QComboBox* keys_;
  QComboBox* map_;
  QPushButton* picture_;
  QComboBox* role_;
  QComboBox* master_;
  QComboBox* slave_;
  QGroupBox* network_;
  QLineEdit* address_;
  QComboBox* protocol_;
  QGroupBox* serial_;
  QComboBox* port_;
  QComboBox* baud_;
  QComboBox* dataBits_;
  QComboBox* stopBits_;
  QComboBox* parity_;
};

}  // namespace configurator
