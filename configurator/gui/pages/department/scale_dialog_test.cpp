// The scale dialog's rules and the department pages that use it.
#include "configurator/gui/dialogs/scale_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "configurator/gui/pages/department/prop_department_configuration.h"
#include "configurator/gui/pages/department/prop_department_information.h"
#include "tests/support/qt_print.h"
#include "tests/support/vexo_pages_fixture.h"

namespace configurator {
namespace {

using testing_support::testScale;

// Picks an entry by its whole text, as a user would. The assertion leaves only this helper when
// the text is missing; the calling test goes on with the box unchanged.
void choose(QComboBox* box, const QString& text) {
  int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
  box->setCurrentIndex(index);
}

class ScaleDialogTest : public testing_support::VexoPagesFixture {
 protected:
  ScaleDialogTest() {
    // The department page lets only an elevated user change scales, so the add, edit and delete
    // buttons need this login.
    logIn(UserLevel::SystemOperator);
    data_.addScaleType({"SKAP", 84, ConnectionKind::Network, "net"});
    data_.addScaleType({"SKAP", 36, ConnectionKind::Network, "net"});
    data_.addScaleType({"LQ30", 48, ConnectionKind::Serial, "lq30"});
    // The files are written empty because their names are what counts: SKAP_84_A and SKAP_84_FRUIT
    // give the two maps offered for SKAP with 84 keys.
    for (const char* name : {"presets/SKAP_84_A.txt", "presets/SKAP_84_FRUIT.txt",
                             "presets/LQ30_48_A.txt", "subdrivers/net/protocol/SKAP_1/plu.def"}) {
      folder_.write(name, "");
    }
  }

  // Fills the dialog for a new network master scale.
  void fillNetworkMaster(CScaleDialog& dialog, const QString& name, const QString& address) {
    // The order matters: the type box opens only once a new scale is chosen, the keys on offer
    // depend on the type, and the maps on type and keys.
    choose(dialog.whatBox(), vexoString(225));
    dialog.nameEdit()->setText(name);
    choose(dialog.typeBox(), "SKAP");
    choose(dialog.keysBox(), "084");
    choose(dialog.mapBox(), "FRUIT");
    choose(dialog.roleBox(), "Master");
    dialog.addressEdit()->setText(address);
    choose(dialog.protocolBox(), "1");
  }

  void fillSerial(CScaleDialog& dialog, const QString& port) {
    choose(dialog.portBox(), port);
    choose(dialog.baudBox(), "9600");
    choose(dialog.dataBitsBox(), "8");
    choose(dialog.stopBitsBox(), "1");
    // Parity is chosen by index, and index 2 ends up as "2" in the fifth parameter.
    dialog.parityBox()->setCurrentIndex(2);
  }
};

// Numbers are shared by the whole store: 1 and 3 belong to department 1, yet a new scale in
// department 2 gets 2, the gap between them.
TEST_F(ScaleDialogTest, ANewNetworkScaleTakesTheLowestFreeNumber) {
  data_.addScale(testScale(1, {1}, "One", {"10.0.0.1", "1"}));
  data_.addScale(testScale(3, {1}, "Three", {"10.0.0.3", "1"}));
  CScaleDialog dialog(CScaleDialog::Mode::Add, 2, 0, context_);
  EXPECT_EQ(dialog.windowTitle(), vexoString(133));
  EXPECT_EQ(dialog.numberLabel()->text(), "2");  // the number it will get
  EXPECT_FALSE(dialog.typeBox()->isEnabled());   // until "a new scale" is chosen
  fillNetworkMaster(dialog, "Deli 3", "10.0.0.20");
  // The dialog is never shown, so isVisible() would be false for both groups whatever was chosen.
  // isHidden() tells what the dialog set for the group itself.
  EXPECT_FALSE(dialog.networkGroup()->isHidden());
  EXPECT_TRUE(dialog.serialGroup()->isHidden());
  EXPECT_EQ(dialog.keysBox()->count(), 2);  // 036 and 084 for SKAP
  EXPECT_EQ(dialog.mapBox()->count(), 2);
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << messages_.join("\n").toStdString();
  const CScale& made = dialog.scale();
  EXPECT_EQ(made.number, 2);
  EXPECT_EQ(made.departments, std::vector<int>{2});
  EXPECT_EQ(made.name, "Deli 3");
  EXPECT_EQ(made.presetKeys, 84);
  EXPECT_EQ(made.presetMap, "FRUIT");
  // Master 0 means that the scale is a master itself; the department page then shows it as M1.
  EXPECT_EQ(made.master, 0);
  EXPECT_EQ(made.slaveNumber, 1);
  EXPECT_EQ(made.subDriverTag, "net");
  EXPECT_EQ(made.parameters, (std::vector<std::string>{"10.0.0.20", "1"}));
}

// Before "what to add" is chosen, nothing of a scale can be set, and no
// connection shows.
TEST_F(ScaleDialogTest, TheAddDialogStartsClosed) {
  CScaleDialog dialog(CScaleDialog::Mode::Add, 2, 0, context_);
  EXPECT_TRUE(dialog.networkGroup()->isHidden());
  EXPECT_TRUE(dialog.serialGroup()->isHidden());
  for (QWidget* control : std::initializer_list<QWidget*>{
           dialog.keysBox(), dialog.mapBox(), dialog.roleBox(), dialog.masterBox(),
           dialog.slaveBox(), dialog.pictureButton(), dialog.typeBox()}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  choose(dialog.whatBox(), vexoString(225));
  EXPECT_TRUE(dialog.typeBox()->isEnabled());
}

// Numbers end at 99. The loop fills the gaps around the fixture's own scales; the dialog still
// opens and can be filled in, and only OK refuses.
TEST_F(ScaleDialogTest, NoNewScaleWhenEveryNumberIsTaken) {
  for (int number = 1; number <= 99; ++number) {
    if (!data_.scale(number)) data_.addScale(testScale(number, {1}, "S" + std::to_string(number)));
  }
  CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context_);
  fillNetworkMaster(dialog, "One too many", "10.0.1.1");
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages_, QStringList{vexoString(231)});
}

// Each case starts from entries that would pass and spoils one of them. Comparing the whole
// message list also proves that OK stops at the first fault and shows a single message.
TEST_F(ScaleDialogTest, OkSaysWhatIsWrongAndStays) {
  struct Case {
    const char* what;
    std::function<void(CScaleDialog&)> spoil;
    int text;
  };
  const std::vector<Case> cases = {
      {"no name", [](CScaleDialog& d) { d.nameEdit()->clear(); }, 136},
      {"no map", [](CScaleDialog& d) { d.mapBox()->setCurrentIndex(-1); }, 136},
      {"a name in use", [](CScaleDialog& d) { d.nameEdit()->setText("Deli 2"); }, 230},
      {"no address", [](CScaleDialog& d) { d.addressEdit()->clear(); }, 138},
      {"half an address", [](CScaleDialog& d) { d.addressEdit()->setText("10.0."); }, 138},
      {"no protocol", [](CScaleDialog& d) { d.protocolBox()->setCurrentIndex(-1); }, 138},
      {"an address in use", [](CScaleDialog& d) { d.addressEdit()->setText("10.0.0.12"); }, 197},
  };
  for (const Case& c : cases) {
    messages_.clear();
    CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context_);
    fillNetworkMaster(dialog, "New", "10.0.0.40");
    // Spoiling comes after filling, since a later choice in the dialog could fill the spoiled
    // field again.
    c.spoil(dialog);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
    EXPECT_EQ(messages_, QStringList{vexoString(c.text)}) << c.what;
  }
}

// A slave has no address of its own to enter: it is made from the master's network and the slave
// number. The empty address given here is therefore no fault once the role is Slave.
TEST_F(ScaleDialogTest, ANetworkSlaveTakesItsMastersNetwork) {
  CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context_);
  fillNetworkMaster(dialog, "Slave", "");
  choose(dialog.roleBox(), "Slave");
  // The fixture's scales 11, 12 and 13 are the masters on offer, each listed as its name, a dash
  // and its address.
  EXPECT_EQ(dialog.masterBox()->count(), 3);
  choose(dialog.masterBox(), "Fruit 1-10.0.0.11");
  EXPECT_EQ(dialog.addressEdit()->text(), "10.0.0.11");
  // 11, 12 and 13 are the last parts of addresses in 10.0.0.
  EXPECT_EQ(dialog.slaveBox()->itemText(10), "14");
  choose(dialog.slaveBox(), "7");
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << messages_.join("\n").toStdString();
  EXPECT_EQ(dialog.scale().master, 11);
  EXPECT_EQ(dialog.scale().slaveNumber, 7);
  EXPECT_EQ(dialog.scale().parameters, (std::vector<std::string>{"10.0.0.7", "1"}));

  // Another scale at 10.0.0.7 meanwhile: the address is taken.
  data_.addScale(testScale(40, {2}, "Other", {"10.0.0.7", "1"}));
  // Clears the Accepted left by the first OK; otherwise the next check could not tell whether the
  // second OK was refused. The second OK checks against the store as it is now.
  dialog.setResult(0);
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages_, QStringList{vexoString(197)});
}

TEST_F(ScaleDialogTest, SerialScalesNeedEveryLineSetting) {
  CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context_);
  choose(dialog.whatBox(), vexoString(225));
  dialog.nameEdit()->setText("Counter");
  choose(dialog.typeBox(), "LQ30");
  choose(dialog.keysBox(), "048");
  choose(dialog.mapBox(), "A");
  choose(dialog.roleBox(), "Master");
  EXPECT_FALSE(dialog.serialGroup()->isHidden());
  EXPECT_TRUE(dialog.networkGroup()->isHidden());
  EXPECT_EQ(dialog.portBox()->count(), 19);
  fillSerial(dialog, "COM3");
  // Index -1 leaves the box without a choice. One missing line setting is enough for message 137,
  // and the same dialog can then be completed and accepted.
  dialog.stopBitsBox()->setCurrentIndex(-1);
  dialog.accept();
  EXPECT_EQ(messages_, QStringList{vexoString(137)});
  choose(dialog.stopBitsBox(), "2");
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.scale().subDriverTag, "lq30");
  // The order is port, baud rate, data bits, stop bits and parity. Here the first "2" is the stop
  // bits and the second the parity index.
  EXPECT_EQ(dialog.scale().parameters, (std::vector<std::string>{"COM3", "9600", "8", "2", "2"}));
}

TEST_F(ScaleDialogTest, AScaleOfAnotherDepartmentOnlyWhereScalesServeSeveral) {
  // With combi 0 the dialog offers one thing to add, a new scale. With combi 1 it also offers a
  // scale of another department.
  CStoreInfo store = data_.store();
  store.combi = 0;
  data_.setStore(store);
  EXPECT_EQ(CScaleDialog(CScaleDialog::Mode::Add, 2, 0, context_).whatBox()->count(), 1);
  store.combi = 1;
  data_.setStore(store);

  CPropDepartmentConfiguration page(context_, nullptr);
  page.setNumber(2);
  ASSERT_EQ(page.list()->rowCount(), 2);  // 12 and 13
  // Plays the user while the page runs its dialog: the button click below creates the dialog, and
  // the value returned here tells the page whether it was confirmed.
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<CScaleDialog&>(shown);
    choose(dialog.whatBox(), vexoString(226));
    EXPECT_EQ(dialog.existingBox()->count(), 1);  // only Fruit 1 is not in department 2
    choose(dialog.existingBox(), "Fruit 1");
    EXPECT_EQ(dialog.nameEdit()->text(), "Fruit 1");
    EXPECT_FALSE(dialog.typeBox()->isEnabled());
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.addButton()->click();
  // The own department stays first and the new one is appended. This order makes scale 11 foreign
  // in department 2.
  EXPECT_EQ(data_.scale(11)->departments, (std::vector<int>{1, 2}));
  EXPECT_EQ(page.list()->rowCount(), 3);
  // Taking over a scale removes and adds it in the data, but is reported as one change.
  EXPECT_EQ(storeChanges_, 1);

  // Taken out again: a foreign scale only leaves this department.
  page.list()->selectRow(0);
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<CScaleDialog&>(shown);
    EXPECT_TRUE(dialog.foreign());
    // A disabled field and a read-only one both pass; only a name that can be edited fails.
    EXPECT_FALSE(dialog.nameEdit()->isEnabled() && !dialog.nameEdit()->isReadOnly());
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.deleteButton()->click();
  // The page removes the scale and stores the dialog's copy, which no longer lists department 2,
  // so the scale lives on in department 1.
  EXPECT_EQ(data_.scale(11)->departments, std::vector<int>{1});
  EXPECT_EQ(page.list()->rowCount(), 2);
}

// Three deletions are tried: scale 11 is refused because slave 14 refers to it, scale 12 because
// it also serves department 1, and scale 13, which has neither tie, is accepted.
TEST_F(ScaleDialogTest, DeletingNeedsTheScaleToBeFreeOfSlavesAndOtherDepartments) {
  CScale slave = testScale(14, {1}, "Slave", {"10.0.0.14", "1"});
  slave.master = 11;
  slave.slaveNumber = 14;
  data_.addScale(slave);
  CScaleDialog master(CScaleDialog::Mode::Delete, 1, 11, context_);
  EXPECT_EQ(master.windowTitle(), vexoString(135));
  master.accept();
  EXPECT_EQ(messages_, QStringList{vexoString(198)});
  // Making scale 11 a slave would leave slave 14 with a master that is none, so the role is locked
  // while slaves exist.
  CScaleDialog editedMaster(CScaleDialog::Mode::Edit, 1, 11, context_);
  EXPECT_FALSE(editedMaster.roleBox()->isEnabled());  // it has slaves

  messages_.clear();
  // Department 2 comes first for scale 12, so it is not foreign here and this would be a real
  // deletion. From department 1 it would only be taken out.
  CScaleDialog shared(CScaleDialog::Mode::Delete, 2, 12, context_);  // departments 2 and 1
  shared.accept();
  EXPECT_EQ(messages_, QStringList{vexoString(229)});
  CScaleDialog alone(CScaleDialog::Mode::Delete, 2, 13, context_);
  alone.accept();
  EXPECT_EQ(alone.result(), QDialog::Accepted);
}

TEST_F(ScaleDialogTest, ASerialMastersLineSettingsPassToItsSlaves) {
  CScale master = testScale(21, {1}, "Counter", {"COM2", "9600", "8", "1", "0"});
  master.typeName = "LQ30";
  master.presetKeys = 48;
  master.subDriverTag = "lq30";
  data_.addScale(master);
  // The slaves get numbers 2 and 3 and ports COM12 and COM13, so that a port overwritten by the
  // master's COM2 would show.
  for (int number : {22, 23}) {
    CScale slave = master;
    slave.number = number;
    slave.name = "Counter " + std::to_string(number);
    slave.master = 21;
    slave.slaveNumber = number - 20;
    slave.parameters = {"COM" + std::to_string(number - 10), "9600", "8", "1", "0"};
    data_.addScale(slave);
  }
  CPropDepartmentConfiguration page(context_, nullptr);
  page.setNumber(1);
  // The row is found by its name in column 2. The comparison is exact, so the slaves "Counter 22"
  // and "Counter 23" are not selected.
  for (int row = 0; row < page.list()->rowCount(); ++row) {
    if (page.list()->item(row, 2)->text() == "Counter") page.list()->selectRow(row);
  }
  // Scales 11, 12 (which serves department 1 too), 21, 22, 23.
  EXPECT_EQ(page.list()->item(2, 1)->text(), "M1");
  EXPECT_EQ(page.list()->item(3, 1)->text(), "S2");
  // Column 4 holds an address only for network scales; a serial one shows text 115, though its
  // first parameter is a port.
  EXPECT_EQ(page.list()->item(2, 4)->text(), vexoString(115));
  EXPECT_EQ(page.list()->item(0, 4)->text(), "10.0.0.11");
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<CScaleDialog&>(shown);
    EXPECT_EQ(dialog.portBox()->currentText(), "COM2");  // its own port stays on offer
    choose(dialog.baudBox(), "19200");
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.editButton()->click();
  // No message means that the scale's own name and port are not counted as in use by another
  // scale.
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(data_.scale(21)->parameters[1], "19200");
  // The new baud rate, the second parameter, reaches both slaves, while each keeps its own port as
  // the first.
  EXPECT_EQ(data_.scale(22)->parameters,
            (std::vector<std::string>{"COM12", "19200", "8", "1", "0"}));
  EXPECT_EQ(data_.scale(23)->parameters,
            (std::vector<std::string>{"COM13", "19200", "8", "1", "0"}));
}

// A serial scale made a slave of Counter (COM2) and then a master again is
// offered the free ports only; OK refuses a port another scale uses.
TEST_F(ScaleDialogTest, BackToMasterASerialScaleNeedsAPortOfItsOwn) {
  CScale counter = testScale(21, {1}, "Counter", {"COM2", "9600", "8", "1", "0"});
  counter.typeName = "LQ30";
  counter.presetKeys = 48;
  counter.subDriverTag = "lq30";
  data_.addScale(counter);
  CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context_);
  choose(dialog.whatBox(), vexoString(225));
  dialog.nameEdit()->setText("Till");
  choose(dialog.typeBox(), "LQ30");
  choose(dialog.keysBox(), "048");
  choose(dialog.mapBox(), "A");
  choose(dialog.roleBox(), "Slave");
  // A slave shows its master's port, although COM2 is in use and would not be offered to a new
  // master.
  choose(dialog.masterBox(), "Counter-COM2");
  EXPECT_EQ(dialog.portBox()->currentText(), "COM2");
  choose(dialog.roleBox(), "Master");
  EXPECT_EQ(dialog.portBox()->findText("COM2"), -1);
  EXPECT_NE(dialog.portBox()->currentText(), "COM2");
  EXPECT_FALSE(dialog.masterBox()->isEnabled());

  // A port another master took since it was offered is refused too.
  fillSerial(dialog, "COM3");
  // A second master takes COM3 behind the open dialog, whose list still offers it. So OK has to
  // check the port against the store again and cannot rely on the list.
  CScale scales = counter;
  scales.number = 22;
  scales.name = "Scales";
  scales.parameters[0] = "COM3";
  data_.addScale(scales);
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages_, QStringList{vexoString(237)});
  // The refused dialog stays usable: with a free port the same entries pass.
  fillSerial(dialog, "COM4");
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << messages_.join("\n").toStdString();
  EXPECT_EQ(dialog.scale().master, 0);
  EXPECT_EQ(dialog.scale().parameters[0], "COM4");
}

// A scale shown under a department it serves besides its own: every field
// is closed, and OK changes nothing, not even its place among the scales.
TEST_F(ScaleDialogTest, EditingAScaleOfAnotherDepartmentChangesNothing) {
  // Storing a scale again can move it among the others, so the sequence of numbers is compared and
  // not just the set.
  std::vector<int> before;
  for (const CScale& scale : data_.scales()) before.push_back(scale.number);
  CPropDepartmentConfiguration page(context_, nullptr);
  page.setNumber(1);
  for (int row = 0; row < page.list()->rowCount(); ++row) {
    if (page.list()->item(row, 2)->text() == "Deli 1") page.list()->selectRow(row);
  }
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<CScaleDialog&>(shown);
    EXPECT_TRUE(dialog.foreign());
    EXPECT_TRUE(dialog.nameEdit()->isReadOnly());
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog.typeBox(), dialog.keysBox(), dialog.mapBox(), dialog.roleBox(),
             dialog.masterBox(), dialog.slaveBox(), dialog.networkGroup()}) {
      EXPECT_FALSE(control->isEnabled());
    }
    // OK is accepted for a foreign scale too. The page then sees foreign() and returns before it
    // touches the store, so no change is reported.
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.editButton()->click();
  std::vector<int> after;
  for (const CScale& scale : data_.scales()) after.push_back(scale.number);
  EXPECT_EQ(after, before);
  EXPECT_EQ(storeChanges_, 0);
  EXPECT_EQ(messages_, QStringList{});
}

TEST_F(ScaleDialogTest, ASlaveWhoseMasterIsGoneStillOpens) {
  CScale orphan = testScale(15, {1}, "Orphan", {"10.0.0.15", "1"});
  // No scale has number 50, so the master cannot be found. The role still reads Slave, and without
  // a master there are no slave numbers to offer.
  orphan.master = 50;
  orphan.slaveNumber = 15;
  data_.addScale(orphan);
  CScaleDialog dialog(CScaleDialog::Mode::Edit, 1, 15, context_);
  EXPECT_EQ(dialog.roleBox()->currentText(), "Slave");
  EXPECT_EQ(dialog.slaveBox()->count(), 0);
  dialog.accept();  // a master is to be chosen
  EXPECT_EQ(messages_, QStringList{vexoString(136)});
}

// Scale 12 serves department 1 as well but counts for department 2, its first. The number is
// padded to two digits, so 2 reads 02.
TEST_F(ScaleDialogTest, TheDepartmentInformationCountsItsOwnScales) {
  CPropDepartmentInformation page(context_, nullptr);
  page.setNumber(2);
  EXPECT_EQ(page.numberField()->text(), "02");
  EXPECT_EQ(page.nameField()->text(), "Deli");
  EXPECT_EQ(page.scalesField()->text(), "2");  // 12 and 13; 11 belongs to 1 only
}

}  // namespace
}  // namespace configurator
