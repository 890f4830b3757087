/*
 * Adds a scale to a department, changes it or removes it, gathering the outcome in scale_. Choices
 * run down a chain: the type decides the key counts, the count the maps, the role the masters, and
 * the master the slave numbers and connection. Lists are refilled with signals blocked, so
 * handlers call the next step themselves and end in refresh(), which sets what is enabled and
 * shown. While filling_ is set, refresh() does nothing, so code can change boxes without setting
 * it off. accept() checks by mode and passes new or changed scales to finishNewScale().
 */
#include "configurator/gui/dialogs/scale_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "configurator/data/scale_rules.h"
#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/dialog_forms.h"
#include "configurator/gui/dialogs/preset_picture.h"

namespace configurator {

namespace {

// These are positions in the role and "what to add" boxes, so the entries must be added in this
// order.
constexpr int kMaster = 0;
constexpr int kSlave = 1;
constexpr int kNewScale = 0;
constexpr int kExistingScale = 1;

// The serial settings offered; a store's own value is kept when it is
// none of them.
const QStringList kBaudRates = {"1200",  "2400",  "4800",  "9600",
                                "19200", "38400", "57600", "115200"};
const QStringList kDataBits = {"7", "8"};
const QStringList kStopBits = {"1", "2"};

const QRegularExpression kAddress(
    R"(^((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)$)");

QString text(const std::string& value) { return QString::fromStdString(value); }

bool sameName(const std::string& a, const std::string& b) {
  return text(a).compare(text(b), Qt::CaseInsensitive) == 0;
}

struct Entry {
  QString text;
  QVariant data;
};

// Fills `box` with `entries`, keeping the entry chosen before when it is
// still there.
void fillKeeping(QComboBox& box, const std::vector<Entry>& entries) {
  // The blocker means no handler hears of the new list or of a lost choice, so callers must run
  // what depends on it.
  QSignalBlocker quiet(&box);
  QString chosen = box.currentIndex() >= 0 ? box.currentText() : QString();
  box.clear();
  for (const Entry& entry : entries) box.addItem(entry.text, entry.data);
  // The old choice is found by its text, not its data. When it is gone nothing is chosen, rather
  // than the first entry that adding would select.
  box.setCurrentIndex(chosen.isEmpty() ? -1 : box.findText(chosen));
}

// Chooses `value` in `box`, adding it first when the box lacks it.
void choose(QComboBox& box, const QString& value) {
  QSignalBlocker quiet(&box);
  if (value.isEmpty()) {
    box.setCurrentIndex(-1);
    return;
  }
  // Capitals do not matter here. A baud rate of "9600" is simply chosen, while "14400" is appended
  // to the list and then chosen.
  int index = box.findText(value, Qt::MatchFixedString);
  if (index < 0) {
    box.addItem(value);
    index = box.count() - 1;
  }
  box.setCurrentIndex(index);
}

QComboBox* listBox(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setAccessibleName(name);
  return box;
}

}  // namespace

CScaleDialog::CScaleDialog(Mode mode, int department, int scaleNumber, VexoContext& context,
                           QWidget* parent)
    : QDialog(parent), mode_(mode), department_(department), context_(context) {
  buildControls();
  // Held until the boxes have their first values; the one refresh() at the end then works from a
  // complete state.
  filling_ = true;
  fillTypes();
  bool combi = context_.data.store().combi == 1;
  what_->addItem(vexoString(225));
  if (combi) what_->addItem(vexoString(226));
  what_->setCurrentIndex(-1);
  if (mode_ == Mode::Add) {
    setWindowTitle(vexoString(133));
    // Zero stands for no free number, which finishNewScale() refuses.
    scale_.number = lowestFreeScaleNumber(context_.data).value_or(0);
    for (const CScale& other : context_.data.scales()) {
      const std::vector<int>& in = other.departments;
      // A scale that already belongs to this department is not offered a second time.
      if (std::find(in.begin(), in.end(), department_) == in.end()) {
        existing_->addItem(text(other.name), other.number);
      }
    }
    existing_->setCurrentIndex(-1);
  } else {
    setWindowTitle(vexoString(mode_ == Mode::Edit ? 134 : 135));
    scale_ = context_.data.scale(scaleNumber).value_or(CScale{});
    loadScale();
  }
  number_->setText(scale_.number != 0 ? QString::number(scale_.number) : QString());
  filling_ = false;
  refresh();
}

void CScaleDialog::buildControls() {
  what_ = listBox(this, tr("What to add"));
  existing_ = listBox(this, tr("Scale of another department"));
  name_ = new QLineEdit(this);
  // Shown, not chosen here: plain text, as a field that cannot change.
  std::optional<CDepartment> department = context_.data.department(department_);
  departmentName_ = new QLabel(department ? text(department->name) : QString(), this);
  number_ = new QLabel(this);
  for (QLabel* shown : {departmentName_, number_}) {
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  typeBox_ = listBox(this, tr("Type"));
  keys_ = listBox(this, tr("Preset keys"));
  map_ = listBox(this, tr("Preset map"));
  picture_ = new QPushButton(tr("&Picture..."), this);
  role_ = listBox(this, tr("Role"));
  master_ = listBox(this, tr("Master scale"));
  slave_ = listBox(this, tr("Slave number"));
  network_ = new QGroupBox(tr("Network"), this);
  address_ = new QLineEdit(network_);
  // Whole addresses only, but every step of typing one is let through.
  address_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(R"(^(\d{1,3}(\.(\d{1,3}(\.(\d{1,3}(\.(\d{1,3})?)?)?)?)?)?)?$)"),
      address_));
  protocol_ = listBox(network_, tr("Protocol"));
  serial_ = new QGroupBox(tr("Serial line"), this);
  port_ = listBox(serial_, tr("Port"));
  baud_ = listBox(serial_, tr("Baud rate"));
  dataBits_ = listBox(serial_, tr("Data bits"));
  stopBits_ = listBox(serial_, tr("Stop bits"));
  parity_ = listBox(serial_, tr("Parity"));
  baud_->addItems(kBaudRates);
  dataBits_->addItems(kDataBits);
  stopBits_->addItems(kStopBits);
  parity_->addItems({vexoString(205), vexoString(206), vexoString(207)});
  // addItems() selects the first entry; undoing that leaves an untouched setting recognisable as
  // unchosen.
  for (QComboBox* box : {baud_, dataBits_, stopBits_, parity_}) box->setCurrentIndex(-1);

  auto* networkForm = new QFormLayout(network_);
  networkForm->addRow(tr("A&ddress:"), address_);
  networkForm->addRow(tr("P&rotocol:"), protocol_);
  auto* serialForm = new QFormLayout(serial_);
  serialForm->addRow(tr("Po&rt:"), port_);
  serialForm->addRow(tr("&Baud rate:"), baud_);
  serialForm->addRow(tr("&Data bits:"), dataBits_);
  serialForm->addRow(tr("Stop bi&ts:"), stopBits_);
  serialForm->addRow(tr("Par&ity:"), parity_);
  auto* mapRow = new QHBoxLayout;
  mapRow->addWidget(map_, 1);
  mapRow->addWidget(picture_);
  auto* form = new QFormLayout;
  form->addRow(tr("&Add:"), what_);
  form->addRow(tr("E&xisting scale:"), existing_);
  form->addRow(tr("&Name:"), name_);
  form->addRow(tr("Number:"), number_);
  form->addRow(tr("Department:"), departmentName_);
  form->addRow(tr("T&ype:"), typeBox_);
  form->addRow(tr("Preset &keys:"), keys_);
  auto* mapLabel = new QLabel(tr("Preset &map:"), this);
  mapLabel->setBuddy(map_);
  form->addRow(mapLabel, mapRow);
  form->addRow(tr("Ro&le:"), role_);
  form->addRow(tr("Ma&ster:"), master_);
  form->addRow(tr("Sla&ve number:"), slave_);
  QDialogButtonBox* buttons = okCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(network_);
  layout->addWidget(serial_);
  layout->addWidget(buttons);
  network_->hide();
  serial_->hide();
  setMinimumWidth(380);

  connect(what_, &QComboBox::currentIndexChanged, this, &CScaleDialog::whatChosen);
  connect(existing_, &QComboBox::currentIndexChanged, this, &CScaleDialog::existingChosen);
  connect(typeBox_, &QComboBox::currentIndexChanged, this, &CScaleDialog::typeChosen);
  connect(keys_, &QComboBox::currentIndexChanged, this, &CScaleDialog::keysChosen);
  connect(map_, &QComboBox::currentIndexChanged, this, &CScaleDialog::mapChosen);
  connect(master_, &QComboBox::currentIndexChanged, this, &CScaleDialog::masterChosen);
  connect(picture_, &QPushButton::clicked, this, &CScaleDialog::showPicture);
  // Nothing further down has to be loaded for these boxes, so they go straight to refresh().
  for (QComboBox* box : {role_, slave_, protocol_, port_, baud_, dataBits_, stopBits_, parity_}) {
    connect(box, &QComboBox::currentIndexChanged, this, &CScaleDialog::refresh);
  }
}

// Several types may share a name and differ in their number of keys. The box shows such a name
// once, in its first spelling, and typeChosen() lists the counts.
void CScaleDialog::fillTypes() {
  std::vector<std::string> names;
  for (const CScaleType& type : context_.data.scaleTypes()) {
    bool known = std::any_of(names.begin(), names.end(), [&type](const std::string& name) {
      return sameName(name, type.name);
    });
    if (!known) names.push_back(type.name);
  }
  for (const std::string& name : names) typeBox_->addItem(text(name));
  typeBox_->setCurrentIndex(-1);
}

// The first type with the name is returned, so types sharing a name are treated as having the same
// connection kind and sub-driver tag.
std::optional<CScaleType> CScaleDialog::typeNamed(const QString& name) const {
  for (const CScaleType& type : context_.data.scaleTypes()) {
    if (sameName(type.name, name.toStdString())) return type;
  }
  return std::nullopt;
}

void CScaleDialog::loadScale() {
  // The first department in the list owns the scale; any other merely uses it. A scale without
  // departments counts as this department's own.
  foreign_ = !scale_.departments.empty() && scale_.departments.front() != department_;
  hasSlaves_ = hasSlaves(context_.data, scale_.number);
  what_->setCurrentIndex(foreign_ ? what_->findText(vexoString(226)) : kNewScale);
  existing_->addItem(text(scale_.name), scale_.number);
  existing_->setCurrentIndex(0);
  name_->setText(text(scale_.name));
  role_->addItems({tr("Master"), tr("Slave")});
  // Type, keys and map are set in this order because each fills the next list. choose() blocks
  // signals, so the handlers are called by hand.
  choose(*typeBox_, text(scale_.typeName));
  type_ = typeNamed(typeBox_->currentText());
  typeChosen(typeBox_->currentIndex());
  choose(*keys_, numberText(scale_.presetKeys, 3));
  keysChosen(keys_->currentIndex());
  choose(*map_, text(scale_.presetMap).toUpper());
  // The role must stand before the refresh below, which lists masters only for a slave.
  role_->setCurrentIndex(scale_.master == 0 ? kMaster : kSlave);
  if (scale_.master != 0) {
    filling_ = false;  // the masters are filled by the refresh
    refresh();
    // refresh() clears the flag when it ends, so it is set again for the rest of the loading.
    filling_ = true;
    QSignalBlocker quiet(master_);
    master_->setCurrentIndex(master_->findData(scale_.master));
    fillKeeping(*slave_, {});
    // A master missing from the store leaves the slave's number to be chosen anew.
    if (std::optional<CScale> master = context_.data.scale(scale_.master)) {
      for (int number : freeSlaveNumbers(context_.data, *master, scale_.number,
                                         type_ && type_->kind == ConnectionKind::Network)) {
        slave_->addItem(QString::number(number), number);
      }
    }
    // A stored number that is not offered gives -1 and leaves the box without a choice.
    slave_->setCurrentIndex(slave_->findData(scale_.slaveNumber));
  }
  // The lists come first, so that the stored values are chosen from them and only added when
  // lacking.
  fillConnection();
  showParameters(scale_.parameters);
}

void CScaleDialog::whatChosen(int index) {
  if (filling_) return;
  if (index == kExistingScale) {
    // Everything of the scale comes from the one chosen.
    for (QComboBox* box : {typeBox_, keys_, map_, role_, master_, slave_}) {
      QSignalBlocker quiet(box);
      box->setCurrentIndex(-1);
    }
    role_->clear();
    // Without a type refresh() hides both connection groups and disables the fields that depend on
    // one.
    type_.reset();
  } else {
    QSignalBlocker quiet(existing_);
    existing_->setCurrentIndex(-1);
    // The box is empty on the first choice and after the other branch has cleared it; otherwise
    // the role already chosen is kept.
    if (role_->count() == 0) {
      QSignalBlocker roles(role_);
      role_->addItems({tr("Master"), tr("Slave")});
      role_->setCurrentIndex(-1);
    }
  }
  refresh();
}

void CScaleDialog::existingChosen(int index) {
  if (filling_ || index < 0) return;
  std::optional<CScale> chosen = context_.data.scale(existing_->currentData().toInt());
  // The name is a starting point that can still be edited; accept() takes what the field holds
  // then.
  if (chosen) name_->setText(text(chosen->name));
  refresh();
}

void CScaleDialog::typeChosen(int index) {
  if (index < 0) return;
  type_ = typeNamed(typeBox_->currentText());
  if (!type_) return;
  scale_.typeName = type_->name;
  std::vector<Entry> counts;
  for (const CScaleType& type : context_.data.scaleTypes()) {
    if (sameName(type.name, type_->name)) {
      counts.push_back({numberText(type.number, 3), type.number});
    }
  }
  // A count chosen under the former type survives if the new type has it too. keysChosen() has to
  // follow by hand, since the refill is silent.
  fillKeeping(*keys_, counts);
  keysChosen(keys_->currentIndex());
  if (!filling_) refresh();
}

void CScaleDialog::keysChosen(int index) {
  // With -1 the count in scale_ stays as it is. loadScale() depends on this, because typeChosen()
  // comes through here before the stored count has been chosen.
  if (index >= 0) scale_.presetKeys = keys_->currentData().toInt();
  std::vector<Entry> maps;
  if (type_ && index >= 0) {
    for (const std::string& map :
         presetMapsOf(context_.programDirectory, type_->name, scale_.presetKeys)) {
      maps.push_back({text(map), {}});
    }
  }
  // Without a type or a count the list is empty, which clears the map box.
  fillKeeping(*map_, maps);
  if (!filling_) refresh();
}

void CScaleDialog::mapChosen(int index) {
  // Kept up to date before OK, because showPicture() builds its path from scale_.
  if (index >= 0) scale_.presetMap = map_->currentText().toStdString();
  if (!filling_) refresh();
}

void CScaleDialog::masterChosen(int index) {
  if (filling_ || index < 0) return;
  std::optional<CScale> master = context_.data.scale(master_->currentData().toInt());
  if (!master) return;
  // A slave speaks over its master's connection.
  scale_.parameters = master->parameters;
  showParameters(scale_.parameters);
  bool network = type_ && type_->kind == ConnectionKind::Network;
  std::vector<Entry> numbers;
  for (int number : freeSlaveNumbers(context_.data, *master, scale_.number, network)) {
    numbers.push_back({QString::number(number), number});
  }
  // The slave number chosen before is kept if it is free under the new master as well.
  fillKeeping(*slave_, numbers);
  refresh();
}

// The meaning goes by position: address and protocol for a network, or port, baud rate, data bits,
// stop bits and parity for a serial line. Missing values come out empty and leave their box
// unchosen.
void CScaleDialog::showParameters(const std::vector<std::string>& parameters) {
  auto parameter = [&parameters](std::size_t at) {
    return at < parameters.size() ? text(parameters[at]) : QString();
  };
  if (!type_ || type_->kind == ConnectionKind::Network) {
    address_->setText(parameter(0));
    choose(*protocol_, parameter(1));
  }
  if (!type_ || type_->kind == ConnectionKind::Serial) {
    choose(*port_, parameter(0));
    choose(*baud_, parameter(1));
    choose(*dataBits_, parameter(2));
    choose(*stopBits_, parameter(3));
    // Parity is stored as a position in the box: "2" chooses the third entry, while "3", text or
    // nothing chooses none.
    bool number = false;
    int parity = parameter(4).toInt(&number);
    QSignalBlocker quiet(parity_);
    parity_->setCurrentIndex(number && parity >= 0 && parity < 3 ? parity : -1);
  }
}

void CScaleDialog::fillConnection() {
  if (!type_) return;
  if (type_->kind == ConnectionKind::Network) {
    std::vector<Entry> protocols;
    for (const std::string& protocol :
         networkProtocolsOf(context_.programDirectory, type_->subDriverTag, type_->name)) {
      protocols.push_back({text(protocol), {}});
    }
    // A protocol that is not in this list is dropped, even if showParameters() had added it.
    fillKeeping(*protocol_, protocols);
  } else if (type_->kind == ConnectionKind::Serial && role_->currentIndex() != kSlave) {
    // This is skipped for a slave, whose box shows its master's port, which need not be among the
    // free ones.
    std::vector<Entry> ports;
    for (const std::string& port : freeSerialPorts(context_.data, scale_.number)) {
      ports.push_back({text(port), {}});
    }
    // Remembered here because the refill forgets a port that is not in the list.
    QString chosen = port_->currentText();
    fillKeeping(*port_, ports);
    // A port named by its device path (not "COMn") is kept, unless another
    // scale uses it (a slave's port was its master's).
    if (!chosen.isEmpty() && port_->currentIndex() < 0 &&
        !serialPortInUse(context_.data, chosen.toStdString(), scale_.number)) {
      choose(*port_, chosen);
    }
  }
}

bool CScaleDialog::addingExisting() const {
  return mode_ == Mode::Add && what_->currentIndex() == kExistingScale;
}

void CScaleDialog::refresh() {
  if (filling_) return;
  // Changing the boxes below sends signals that lead back here; the flag makes those calls return
  // at once.
  filling_ = true;
  bool existing = addingExisting();
  bool chosen = mode_ != Mode::Add || what_->currentIndex() >= 0;
  // When deleting, or for a scale owned by another department, the fields only show their values.
  bool editable = mode_ == Mode::Add || (mode_ == Mode::Edit && !foreign_);
  // Until "what to add" is chosen, nothing of a scale can be set.
  bool typed = editable && chosen && type_.has_value() && !existing;
  what_->setEnabled(mode_ == Mode::Add);
  existing_->setEnabled(existing);
  name_->setEnabled(chosen);
  name_->setReadOnly(!editable);
  typeBox_->setEnabled(editable && chosen && !existing);
  keys_->setEnabled(typed);
  // A scale that has slaves must remain a master, or they would refer to a scale that is itself a
  // slave.
  role_->setEnabled(typed && !hasSlaves_);
  map_->setEnabled(typed && keys_->currentIndex() >= 0);
  // Looking at the picture changes nothing, so it is allowed when the other fields are locked.
  picture_->setEnabled(chosen && type_.has_value() && map_->currentIndex() >= 0);
  // Unknown matches neither kind, so both groups are hidden.
  ConnectionKind kind = existing || !chosen || !type_ ? ConnectionKind::Unknown : type_->kind;
  network_->setVisible(kind == ConnectionKind::Network);
  serial_->setVisible(kind == ConnectionKind::Serial);
  if (role_->currentIndex() == kSlave) {
    std::vector<Entry> masters;
    if (type_) {
      for (const CScale& master : mastersFor(context_.data, type_->subDriverTag, scale_.number)) {
        std::string first = master.parameters.empty() ? "" : master.parameters.front();
        masters.push_back({text(master.name + "-" + first), master.number});
      }
    }
    fillKeeping(*master_, masters);
    // Slave numbers belong to a master, so they go when it does.
    if (master_->currentIndex() < 0) fillKeeping(*slave_, {});
  } else {
    fillKeeping(*master_, {});
    fillKeeping(*slave_, {});
  }
  // These two come after the refill, as they depend on what is still chosen.
  master_->setEnabled(typed && role_->currentIndex() == kSlave);
  slave_->setEnabled(typed && master_->currentIndex() >= 0);
  fillConnection();
  network_->setEnabled(editable);
  serial_->setEnabled(editable);
  filling_ = false;
}

void CScaleDialog::showPicture() {
  std::string path = presetPicturePath(context_.programDirectory, scale_.typeName,
                                       scale_.presetKeys, scale_.presetMap);
  std::unique_ptr<CPresetPicture> picture = CPresetPicture::open(path, this);
  if (!picture) {
    warn(145);
    return;
  }
  context_.prompts.runDialog(*picture);
}

void CScaleDialog::warn(int textNumber) {
  context_.prompts.showMessage(vexoString(textNumber), false);
}

// The checks run from mode to mode, and the order counts: the cases that change little or nothing
// leave early, and what remains needs the full check of finishNewScale(). The outcome is left in
// scale_; no store method that changes data is called here.
void CScaleDialog::accept() {
  if (mode_ == Mode::Delete && !foreign_ && hasSlaves_) return warn(198);
  std::string name = name_->text().toStdString();
  if (mode_ != Mode::Delete && !foreign_ && !addingExisting()) {
    std::optional<CScale> named = context_.data.scaleNamed(name);
    // The scale's own number is excepted, so it can be saved under its present name.
    if (named && named->number != scale_.number) return warn(230);
  }
  if (mode_ == Mode::Edit && foreign_) return QDialog::accept();
  if (mode_ == Mode::Delete) {
    if (foreign_) {
      // Only this department's use ends; the owner and the other departments stay in the list.
      std::erase(scale_.departments, department_);
    } else if (scale_.departments.size() > 1) {
      // The owning department cannot delete a scale that others still use.
      return warn(229);
    }
    return QDialog::accept();
  }
  // With no scale chosen or no name this falls through to finishNewScale(), which warns because
  // whatChosen() has cleared the type.
  if (addingExisting() && existing_->currentIndex() >= 0 && !name.empty()) {
    // The whole record replaces scale_, including the free number set aside for a new scale.
    scale_ = context_.data.scale(existing_->currentData().toInt()).value_or(CScale{});
    scale_.name = name;
    // Added at the back, since the front place marks the owner.
    scale_.departments.push_back(department_);
    foreign_ = true;
    return QDialog::accept();
  }
  if (finishNewScale()) QDialog::accept();
}

bool CScaleDialog::finishNewScale() {
  if (scale_.number == 0) {
    // Scale 0 would stand for every scale of a sub-driver.
    warn(231);
    return false;
  }
  bool slave = role_->currentIndex() == kSlave;
  if (name_->text().isEmpty() || !type_ || role_->currentIndex() < 0 || keys_->currentIndex() < 0 ||
      map_->currentIndex() < 0 || (slave && slave_->currentIndex() < 0)) {
    warn(136);
    return false;
  }
  // Built as a copy, so that scale_ is unchanged until every choice is known to be there.
  CScale made = scale_;
  if (made.departments.empty()) made.departments.push_back(department_);
  // This department takes the front place as owner; others after it are kept, so {3, 5} changed
  // from department 3 stays {3, 5}.
  made.departments.front() = department_;
  made.name = name_->text().toStdString();
  made.typeName = type_->name;
  made.presetKeys = keys_->currentData().toInt();
  made.presetMap = map_->currentText().toStdString();
  made.master = slave ? master_->currentData().toInt() : 0;
  // A master has the number 1 and master 0.
  made.slaveNumber = slave ? slave_->currentData().toInt() : 1;
  made.subDriverTag = type_->subDriverTag;
  // The new values go in first because the two functions below read the master and slave number
  // from scale_ and write its parameters. If they refuse, the former state is put back.
  CScale before = std::exchange(scale_, made);
  // Any other kind has no parameters; the comma expression clears them and counts as success.
  bool connected = type_->kind == ConnectionKind::Network  ? takeNetworkParameters()
                   : type_->kind == ConnectionKind::Serial ? takeSerialParameters()
                                                           : (scale_.parameters.clear(), true);
  if (!connected) scale_ = before;
  return connected;
}

bool CScaleDialog::takeNetworkParameters() {
  QString address = address_->text();
  if (!kAddress.match(address).hasMatch() || protocol_->currentIndex() < 0) {
    warn(138);
    return false;
  }
  // A slave's address is derived from the address shown and its slave number; a master uses the
  // address as entered.
  std::string first = scale_.master != 0 ? slaveAddress(address.toStdString(), scale_.slaveNumber)
                                         : address.toStdString();
  // The comparison is by text with the first parameter of every other scale; the scale itself is
  // passed over so that it may keep its address.
  for (const CScale& other : context_.data.scales()) {
    if (other.number != scale_.number && !other.parameters.empty() &&
        other.parameters.front() == first) {
      warn(197);
      return false;
    }
  }
  // The order must match the positions showParameters() reads.
  scale_.parameters = {first, protocol_->currentText().toStdString()};
  return true;
}

bool CScaleDialog::takeSerialParameters() {
  // For a slave these were filled from its master by showParameters(), so the test covers both
  // roles.
  for (QComboBox* box : {port_, baud_, dataBits_, stopBits_, parity_}) {
    if (box->currentIndex() < 0) {
      warn(137);
      return false;
    }
  }
  // A slave speaks over its master's port; a master needs a port of its own.
  if (scale_.master == 0 &&
      serialPortInUse(context_.data, port_->currentText().toStdString(), scale_.number)) {
    warn(237);
    return false;
  }
  // Same order as showParameters() reads, with parity as its position rather than its label.
  scale_.parameters = {port_->currentText().toStdString(), baud_->currentText().toStdString(),
                       dataBits_->currentText().toStdString(),
                       stopBits_->currentText().toStdString(),
                       std::to_string(parity_->currentIndex())};
  return true;
}

}  // namespace configurator
