#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace configurator {

/// Adds, deletes or changes a numbered record with a name (a clerk, a
/// department): its number from a list and its name. Adding offers every
/// free number up to the highest; deleting and changing offer the records
/// there are and show the chosen one's name, which only changing lets one
/// edit. OK needs a number from the list and a name; without them the
/// dialog stays.
class NumberNameDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add = 0, Delete = 1, Edit = 2 };
  struct Record {
    int number = 0;
    std::string name;
  };
  /// What differs between the kinds of record.
  struct Form {
    std::array<int, 3> titles;  ///< string numbers of the title, by mode
    int highestNumber;
    int longestName;
    int figures;    ///< numbers are shown zero-padded to this many figures
    bool typeable;  ///< the number may be typed as well as chosen
  };

  NumberNameDialog(Mode mode, const Form& form, std::vector<Record> records,
                   QWidget* parent = nullptr);

  QComboBox* numberBox() const { return number_; }
  QLineEdit* nameEdit() const { return name_; }
  /// Chooses the record with this number, when it is offered.
  void choose(int number);
  /// The number chosen or typed, 0 when it is none of those offered.
  int number() const;
  std::string name() const;

 public slots:
  void accept() override;

 protected:
  Mode mode() const { return mode_; }

 private slots:
  void numberChosen();

 private:
  Mode mode_;
  std::vector<Record> records_;
  QComboBox* number_;
  QLineEdit* name_;
};

}  // namespace configurator
