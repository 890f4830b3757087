/*
 * Runs the configuration program inside the test process on a temporary program folder. The
 * fixture replaces the message and login callbacks, so that no modal window holds up a test. The
 * usual course is to write data files, call start(), edit through context(), close the main window
 * and compare messages, questions and file contents. Callbacks capture the fixture or local
 * variables by reference, so these have to exist whenever the application asks something. The last
 * tests drive a prompt and two dialogs without an application.
 */
#include "configurator/gui/vexo_application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/change_password_dialog.h"
#include "configurator/gui/dialogs/clerk_dialog.h"
#include "configurator/gui/dialogs/department_dialog.h"
#include "configurator/gui/dialogs/login_dialog.h"
#include "configurator/gui/dialogs/plu_search_dialog.h"
#include "configurator/gui/dialogs/preset_key_dialog.h"
#include "configurator/gui/dialogs/scale_dialog.h"
#include "configurator/gui/main_dialog.h"
#include "configurator/gui/vexo_prop_sheet.h"
#include "platform/tcp_socket.h"
#include "tests/support/qt_print.h"
#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

// A port nothing listens on (taken from the system, then let go).
int freePort() {
  platform::TcpListener listener;
  // Port 0 lets the system choose; the number has to be read before the listener goes out of scope
  // and frees the port.
  listener.listenLoopback(0, 1);
  return listener.port();
}

std::string bytesOf(const std::string& path) {
  // Binary mode keeps each "\r\n" as it is on disk, which a byte for byte comparison needs.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scale 13 lists departments 2 and 1 in that order, so 2 is its own and it appears again under 1;
// scale 11 belongs to 1 alone. Tests compare the saved file with these very bytes, so the quoting
// and line ends matter.
const char* const kScales =
    "\"11\",\"1\",\"SKAP\",\"84\",\"A\",\"0\",\"1\",\"net\",\"Fresh 1\",\"127.0.0.11\",\"1\"\r\n"
    "\"13\",\"2;1\",\"SKAP\",\"84\",\"A\",\"0\",\"1\",\"net\",\"Deli\",\"127.0.0.13\",\"1\"\r\n";

// A program folder with the settings and data files of a small store.
class VexoApplicationTest : public ::testing::Test {
 protected:
  VexoApplicationTest() {
    // combi=1 lets scale 13 keep both departments; without it only the first is kept. The skapeth
    // entry gives type SKAP its connection kind; without it each start would add a message, and
    // the tests that compare messages_ exactly would fail.
    folder_.write("VexoGui.ini",
                  "[store]\r\nstorename=Fresh Market\r\ncombi=1\r\n"
                  "[scaletype]\r\nskapeth=eth\r\n");
    folder_.write("afd.cfg", "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n");
    folder_.write("config.cfg", kScales);
    folder_.write("subdrivs.cfg",
                  "\"Net\",\"net\",\"./subdrivers/net/\",\"skapeth\",1,100,120\r\n");
    folder_.write("protocol/net/config/types.dat", "\"1\",\"SKAP\",\"84\"\r\n");
    folder_.write("clerk.dat", "\"1\",\"ANN\"\r\n");
  }

  std::unique_ptr<VexoApplication> application(std::vector<std::string> switches = {},
                                               VexoApplication::Ports ports = {0, 0}) {
    // A configurator port of 0 asks for two new ports, so applications alive at the same time do
    // not turn each other away. A test that wants them to meet passes its own pair, and then both
    // numbers have to be set.
    if (ports.configurator == 0) ports = {freePort(), freePort()};
    // The program's own path comes first, as on a command line, and makes the temporary folder the
    // program folder.
    switches.insert(switches.begin(), folder_.file("VexoGui"));
    auto vexo = std::make_unique<VexoApplication>(switches, ports);
    // Collects the texts instead of opening a message box, which would wait for a click.
    vexo->prompts().showMessage = [this](const QString& text, bool) { messages_ << text; };
    vexo->logIn = [this](CUserManager& users, bool serviceUser) {
      // Adds 1 for an ordinary login and 10 for one of the service user, so a single number tells
      // which was asked for and how often.
      loginsShown_ += serviceUser ? 10 : 1;
      return users.logIn(UserLevel::SystemOperator, KELVRA_FACTORY_PASSWORD);
    };
    return vexo;
  }

  testing_support::TempFolder folder_;
  QStringList messages_;
  int loginsShown_ = 0;
};

TEST_F(VexoApplicationTest, StartsWithTheTreeOfTheStore) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start()) << messages_.join("\n").toStdString();
  EXPECT_EQ(loginsShown_, 1);
  QTreeWidget* tree = vexo->mainWindow()->tree();
  QTreeWidgetItem* store = tree->topLevelItem(0);
  EXPECT_EQ(store->text(0), "Fresh Market");
  ASSERT_EQ(store->childCount(), 2);
  QTreeWidgetItem* fresh = store->child(0);
  EXPECT_EQ(fresh->text(0), "Fresh");
  ASSERT_EQ(fresh->childCount(), 2);
  // Deli's first department is 2: under Fresh it is shown in bold.
  EXPECT_EQ(fresh->child(1)->text(0), "Deli");
  EXPECT_TRUE(fresh->child(1)->font(0).bold());
  EXPECT_FALSE(store->child(1)->child(0)->font(0).bold());
  // Kind 2 (scale) times 0x10000 is 0x20000, and the scale's number is added to it.
  EXPECT_EQ(itemData(fresh->child(1)), 0x20000 + 13);

  // The sheet follows the kind of item; the system operator sees all pages.
  EXPECT_EQ(vexo->mainWindow()->sheet()->count(), 5);
  tree->setCurrentItem(fresh);
  EXPECT_EQ(vexo->mainWindow()->sheet()->kind(), ItemKind::Department);
  EXPECT_EQ(vexo->mainWindow()->sheet()->count(), 2);

  // Built again, the tree keeps what was chosen and opened.
  fresh->setExpanded(true);
  emit vexo->mainWindow()->storeChanged();
  // The rebuild deleted the old items, so `fresh` no longer points to anything; the item is looked
  // up anew.
  QTreeWidgetItem* current = tree->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0), "Fresh");
  EXPECT_TRUE(current->isExpanded());
}

// The page in front may not be left (without vexo.ini the font sizes
// cannot be kept): a click on a department keeps the store, in the tree too.
TEST_F(VexoApplicationTest, ARefusedChangeOfItemChoosesThePreviousAgain) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  CMainDialog* window = vexo->mainWindow();
  window->show();
  // The click below needs a window that is laid out and on screen, or the item's rectangle would
  // mean nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  CVexoPropSheet* sheet = window->sheet();
  sheet->setCurrentWidget(sheet->page("Store font size"));
  QTreeWidget* tree = window->tree();
  QTreeWidgetItem* store = tree->topLevelItem(0);
  QTreeWidgetItem* fresh = store->child(0);
  // visualItemRect() is in coordinates of the viewport, so the click goes to the viewport and not
  // to the tree itself.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(fresh).center());
  // Lets whatever the window put off to the event loop happen before the tree is checked.
  QCoreApplication::processEvents();
  // The same object, not merely the same kind of sheet: the refused change did not build a new
  // one.
  EXPECT_EQ(sheet, window->sheet());
  EXPECT_EQ(window->sheet()->kind(), ItemKind::Store);
  EXPECT_EQ(tree->currentItem(), store);
  EXPECT_TRUE(store->isSelected());
  EXPECT_FALSE(fresh->isSelected());
}

// Closing with a page in front that may not be left: the page says why,
// then the question whether to close all the same; No keeps the window.
TEST_F(VexoApplicationTest, ClosingWithAnInvalidPageInFrontAsks) {
  auto vexo = application();
  QStringList asked;
  bool answer = false;
  vexo->prompts().askKeeping = [&](const QString& question) {
    asked << question;
    // Captured by reference, so setting `answer` later changes what the second close is told.
    return answer;
  };
  ASSERT_TRUE(vexo->start());
  CMainDialog* window = vexo->mainWindow();
  window->show();
  CVexoPropSheet* sheet = window->sheet();
  sheet->setCurrentWidget(sheet->page("Store font size"));
  // Drops whatever the start or the change of page has said, so that only the closing is checked.
  messages_.clear();
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_FALSE(messages_.isEmpty());
  // The page's own message names the scale type whose font sizes are wanting; the question follows
  // once.
  EXPECT_EQ(messages_.back(), vexoString(220).arg("SKAP"));
  EXPECT_EQ(asked, QStringList{vexoString(219)});
  answer = true;
  window->close();
  EXPECT_FALSE(window->isVisible());
}

// The tree built again after the store got another name keeps the store
// open and chosen, and what was opened below it.
TEST_F(VexoApplicationTest, RenamingTheStoreKeepsTheTreeAsItWas) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  QTreeWidget* tree = vexo->mainWindow()->tree();
  // Only the first department is opened. The second stays closed, so that a rebuild which simply
  // opened everything would be noticed at the end.
  tree->topLevelItem(0)->child(0)->setExpanded(true);
  // data() is read only, so the store is copied, changed and set again through the context.
  CStoreInfo store = vexo->data().store();
  store.storeName = "Fresh Hall";
  vexo->context().data.setStore(store);
  emit vexo->mainWindow()->storeChanged();
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Fresh Hall");
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(tree->currentItem(), root);
  // A path leaves out the store's name: "\Fresh" is the same before and after the renaming, and
  // the department is found again.
  EXPECT_TRUE(root->child(0)->isExpanded());
  EXPECT_FALSE(root->child(1)->isExpanded());
}

// The Alt keys of what `window` shows at once (hidden tabs and groups left
// out), each with the texts that use it: a key of two texts is a clash.
void addMnemonics(QWidget* window, std::map<QChar, QStringList>& keys) {
  auto take = [&keys](const QString& text) {
    // In "Salt && &Pepper" the "&" at 5 is followed by another, a written "&" and no key; the
    // search goes on from 7, finds the one at 8 and takes "p". An "&" at the very end has no
    // letter after it and is ignored.
    for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
         i = text.indexOf('&', i + 2)) {
      // Lower case, since Alt does not tell "&Add" from "&add".
      if (text[i + 1] != '&') keys[text[i + 1].toLower()] << text;
    }
  };
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Asks whether the widget would show if `window` did, so dialogs that are never shown can be
    // examined as well.
    if (!widget->isVisibleTo(window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) take(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) take(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) take(group->title());
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) take(tabs->tabText(i));
    }
  }
}

QStringList clashesOf(QWidget* window, QWidget* also = nullptr) {
  std::map<QChar, QStringList> keys;
  addMnemonics(window, keys);
  if (also != nullptr) addMnemonics(also, keys);
  QStringList clashes;
  for (const auto& [key, texts] : keys) {
    // "&Add" and "&All" in one window both use "a" and give "a: &Add / &All". A failed comparison
    // with the empty list thus prints the texts that clash.
    if (texts.size() > 1) clashes << QString(key) + ": " + texts.join(" / ");
  }
  return clashes;
}

// Alt and a letter reach one control in every window and on every page.
TEST_F(VexoApplicationTest, EveryWindowHasUniqueMnemonics) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  VexoContext& context = vexo->context();
  // Adds a serial type, so that the scale dialog below is tried with a second kind of connection
  // beside that of SKAP.
  context.data.addScaleType({"LQ30", 48, ConnectionKind::Serial, "lq30"});
  CMainDialog* window = vexo->mainWindow();
  QTreeWidget* tree = window->tree();
  QTreeWidgetItem* store = tree->topLevelItem(0);
  // One item of each kind (the store, department 1 and scale 11), so that each kind of sheet is
  // examined.
  for (QTreeWidgetItem* item : {store, store->child(0), store->child(0)->child(0)}) {
    tree->setCurrentItem(item);
    // Asked for again after each choice, since the sheet follows the kind of the chosen item.
    CVexoPropSheet* sheet = window->sheet();
    for (int i = 0; i < sheet->count(); ++i) {
      // Each page as if it were in front, with the sheet's tabs.
      EXPECT_EQ(clashesOf(sheet->widget(i), sheet->tabBar()), QStringList{})
          << sheet->tabText(i).toStdString();
    }
  }
  for (const char* type : {"SKAP", "LQ30"}) {
    CScaleDialog dialog(CScaleDialog::Mode::Add, 1, 0, context);
    // The boxes are set explicitly, so that both rounds differ in the scale type alone.
    dialog.whatBox()->setCurrentIndex(0);
    dialog.typeBox()->setCurrentIndex(dialog.typeBox()->findText(type));
    dialog.roleBox()->setCurrentIndex(0);
    EXPECT_EQ(clashesOf(&dialog), QStringList{}) << type;
  }
  // The dialogs are built but not shown; the class name in the check below tells which of them has
  // the clash.
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(
      std::make_unique<ClerkDialog>(ClerkDialog::Mode::Add, context.data, [](const QString&) {}));
  dialogs.push_back(std::make_unique<DepartmentDialog>(DepartmentDialog::Mode::Add, context.data));
  dialogs.push_back(std::make_unique<PresetKeyDialog>(PresetKeyDialog::Mode::Add, 11, context));
  dialogs.push_back(std::make_unique<PluSearchDialog>(11, context));
  dialogs.push_back(std::make_unique<LoginDialog>(context.users, false));
  dialogs.push_back(std::make_unique<ChangePasswordDialog>(context.users));
  for (const auto& dialog : dialogs) {
    EXPECT_EQ(clashesOf(dialog.get()), QStringList{}) << dialog->metaObject()->className();
  }
}

TEST_F(VexoApplicationTest, ClosingSavesTheFilesUnchangedWhenNothingWasEdited) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  EXPECT_FALSE(vexo->mainWindow()->isVisible());
  // Closing runs the save, so equal contents show that files without an edit come through it byte
  // for byte.
  EXPECT_EQ(folder_.read("config.cfg"), kScales);
  EXPECT_EQ(folder_.read("afd.cfg"), "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n");
  EXPECT_EQ(folder_.read("clerk.dat"), "\"1\",\"ANN\"\r\n");
}

TEST_F(VexoApplicationTest, ASaveThatFailsAsksBeforeClosing) {
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  // Without this edit afd.cfg would have no change to save, and its being a link would not matter.
  vexo->context().data.addDepartment({3, "Bakery"});
  // afd.cfg cannot be written: it became a link, which is never replaced.
  std::filesystem::rename(folder_.file("afd.cfg"), folder_.file("afd.real"));
  std::filesystem::create_symlink(folder_.file("afd.real"), folder_.file("afd.cfg"));
  QStringList asked;
  bool answer = false;
  vexo->prompts().askKeeping = [&](const QString& question) {
    asked << question;
    return answer;
  };
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  // The answer No keeps the window open with the edit still in memory.
  EXPECT_TRUE(vexo->mainWindow()->isVisible());
  answer = true;
  vexo->mainWindow()->close();
  EXPECT_FALSE(vexo->mainWindow()->isVisible());
  // Each close tries the save anew, so the same question comes twice; the Yes of the second closes
  // the window although the file was not written.
  EXPECT_EQ(asked, (QStringList{vexoString(202), vexoString(202)}));
}

// Files written by another system's editor: the reading stops early, the
// start names each such file once, and closing leaves them as they are. A
// change to one of them is saved only when the user says so.
TEST_F(VexoApplicationTest, AFileReadOnlyInPartIsNamedAndLeftAsItIs) {
  const std::string departments = "\"1\",\"Fresh\"\n\"2\",\"Deli\"\n";
  const std::string clerks = "\"1\",\"ANN\"\r\n\"2\",\"BOB\"";
  folder_.write("afd.cfg", departments);
  folder_.write("clerk.dat", clerks);
  auto vexo = application();
  QStringList asked;
  vexo->prompts().askKeeping = [&](const QString& question) {
    asked << question;
    return false;
  };
  ASSERT_TRUE(vexo->start()) << messages_.join("\n").toStdString();
  // One message for both files, in the order they were read, and not one message each.
  EXPECT_EQ(messages_, QStringList{vexoString(232).arg("afd.cfg: line 1\nclerk.dat: line 2")});
  // Edits only the clerks: afd.cfg, read in part too but not edited, must cause no question.
  vexo->context().data.addClerk({3, "CY"});
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  // Refusing to write over the file is not a failed save. The window closes, and string 202 is not
  // asked.
  EXPECT_FALSE(vexo->mainWindow()->isVisible());
  EXPECT_EQ(asked, QStringList{vexoString(233).arg("clerk.dat").arg(2)});
  EXPECT_EQ(folder_.read("afd.cfg"), departments);
  EXPECT_EQ(folder_.read("clerk.dat"), clerks);
}

// Another program changed afd.cfg where the user renamed a department:
// the question names how the file stands, and, when the file changed again
// while it was open, that it is asked again about the file as it is then.
TEST_F(VexoApplicationTest, TheQuestionAboutAnotherProgramsChangeSaysHowTheFileStands) {
  const QString changed = vexoString(234).arg("afd.cfg");
  struct Case {
    const char* what;
    std::function<void()> before;  // another program's write while VexoGui is open
    std::function<void()> whileAsked;
    QStringList asked;
  } cases[] = {
      {"emptied",
       [this] { folder_.write("afd.cfg", ""); },
       [] {},
       {vexoString(242).arg("afd.cfg")}},
      {"removed",
       [this] { std::filesystem::remove(folder_.file("afd.cfg")); },
       [] {},
       {vexoString(243).arg("afd.cfg")}},
      {"changed while asked",
       [this] { folder_.write("afd.cfg", "\"1\",\"Produce\"\r\n\"2\",\"Deli\"\r\n"); },
       [this] { folder_.write("afd.cfg", "\"1\",\"Greens\"\r\n\"2\",\"Deli\"\r\n"); },
       {changed, vexoString(244).arg("afd.cfg") + "\n\n" + changed}},
  };
  for (const Case& c : cases) {
    // The case before left the file emptied or missing, so each one starts from the same contents.
    folder_.write("afd.cfg", "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n");
    auto vexo = application();
    ASSERT_TRUE(vexo->start()) << c.what;
    // Taking the department out and adding it under the same number is how the test renames it; it
    // gives afd.cfg an unsaved change.
    vexo->context().data.removeDepartment(1);
    vexo->context().data.addDepartment({1, "Fruit"});
    c.before();
    QStringList asked;
    vexo->prompts().askKeeping = [&](const QString& question) {
      // Writes during the first question only. In the third case the file holds "Produce" when the
      // question comes and "Greens" when it is answered, so it is asked again; the second answer
      // finds no new change and ends the matter.
      if (asked.empty()) c.whileAsked();
      asked << question;
      return false;
    };
    // Answering No leaves the other program's file in place and still counts as saved.
    EXPECT_TRUE(vexo->context().saveAll()) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

// Another local user plants links where the program once wrote its new
// files; the administrator made the settings file, which holds the
// password hash, readable by its owner only.
TEST_F(VexoApplicationTest, SavesFollowNoPlantedLinkAndKeepEachFilesMode) {
  ::chmod(folder_.file("VexoGui.ini").c_str(), 0600);
  // The links below all lead here, so a save that wrote through one of them would change this
  // text.
  folder_.write("victim.txt", "keep");
  for (const char* name : {"afd.cfg.new", "config.cfg.new", "VexoGui.ini.new"}) {
    std::filesystem::create_symlink(folder_.file("victim.txt"), folder_.file(name));
  }
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  auto modeOf = [&](const char* name) {
    return std::filesystem::status(folder_.file(name)).permissions() & std::filesystem::perms::all;
  };
  // The first round closes without an edit: the settings file has to keep its mode then too.
  EXPECT_EQ(modeOf("VexoGui.ini"),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The second round has something to write. The old application is gone before the new one
  // starts, as the assignment destroys it.
  vexo = application();
  ASSERT_TRUE(vexo->start());
  // The department makes afd.cfg change, and the new password below makes the settings file
  // change.
  vexo->context().data.addDepartment({3, "Bakery"});
  ASSERT_EQ(vexo->context().users.changePassword(KELVRA_FACTORY_PASSWORD, "secret", "secret"),
            CUserManager::Change::Done);
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  EXPECT_EQ(folder_.read("victim.txt"), "keep");
  EXPECT_EQ(folder_.read("afd.cfg"), "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n\"3\",\"Bakery\"\r\n");
  // symlink_status() looks at the entry itself; status() would follow a link and report the file
  // behind it.
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(folder_.file("afd.cfg"))));
  EXPECT_EQ(modeOf("VexoGui.ini"),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Shows that the settings file really was written, without which the unchanged mode above would
  // prove little.
  EXPECT_NE(folder_.read("VexoGui.ini").find("sysop="), std::string::npos);
}

TEST_F(VexoApplicationTest, TheDemoStoreStartsAndIsSavedUnchanged) {
  testing_support::TempFolder store;
  // Works on a copy, since closing saves into the program folder; the originals serve for the
  // comparison at the end.
  std::filesystem::copy(std::string(KELVRA_SOURCE_DIR) + "/demo/store", store.path(),
                        std::filesystem::copy_options::recursive);
  // Built without the fixture's application(), so the login is not replaced; the switch for the
  // standard user passes it by.
  auto vexo = std::make_unique<VexoApplication>(
      std::vector<std::string>{store.file("VexoGui"), "-STANDARDUSER"},
      VexoApplication::Ports{freePort(), freePort()});
  vexo->prompts().showMessage = [this](const QString& text, bool) { messages_ << text; };
  ASSERT_TRUE(vexo->start()) << messages_.join("\n").toStdString();
  // No message at all means that every file was read to its end and that each scale type has a
  // connection kind.
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(vexo->mainWindow()->tree()->topLevelItem(0)->text(0), "Fresh Market");
  EXPECT_EQ(vexo->data().scaleTypes().size(), 3u);
  vexo->mainWindow()->show();
  vexo->mainWindow()->close();
  for (const char* name : {"afd.cfg", "config.cfg", "plupresets.dat", "clerk.dat"}) {
    EXPECT_EQ(store.read(name), bytesOf(std::string(KELVRA_SOURCE_DIR) + "/demo/store/" + name))
        << name;
  }
}

TEST_F(VexoApplicationTest, ScaleTypesWithoutAConnectionKindAreReported) {
  // Leaves out the [scaletype] section, so nothing gives type SKAP a connection kind. The start
  // reports it and goes on.
  folder_.write("VexoGui.ini", "[store]\r\nstorename=S\r\n");
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  EXPECT_EQ(messages_, QStringList{vexoString(116).arg("SKAP").arg(84) + "\n\n" + vexoString(222)});
}

// The width of department numbers: 1 to 4 figures, anything else 2.
TEST_F(VexoApplicationTest, TheDepartmentSizeSetting) {
  struct Case {
    const char* setting;
    int size;
  } cases[] = {{"7", 2}, {"3", 3}, {"0", 2}, {"4", 4}, {"1", 1}};
  for (const Case& c : cases) {
    // Replaces the whole settings file but keeps the skapeth entry, so that only the size differs
    // between the cases.
    folder_.write("VexoGui.ini", std::string("[store]\r\nstorename=S\r\n[scaletype]\r\n") +
                                     "skapeth=eth\r\n[Settings]\r\nDepartmentSize=" + c.setting +
                                     "\r\n");
    auto vexo = application();
    ASSERT_TRUE(vexo->start()) << c.setting;
    EXPECT_EQ(vexo->data().store().departmentSize, c.size) << c.setting;
  }
}

TEST_F(VexoApplicationTest, OneDepartmentAScaleKeepsOnlyTheFirst) {
  // The same settings without combi. Scale 13 lists "2;1" and keeps 2, the one named first and not
  // the lowest.
  folder_.write("VexoGui.ini", "[store]\r\nstorename=S\r\n[scaletype]\r\nskapeth=eth\r\n");
  auto vexo = application();
  ASSERT_TRUE(vexo->start());
  EXPECT_EQ(vexo->data().scale(13)->departments, std::vector<int>{2});
}

TEST_F(VexoApplicationTest, WhatStopsTheStart) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: the file is removed
    int message;
  } cases[] = {
      {"VexoGui.ini", nullptr, 194},
      {"afd.cfg", "\"1\"\r\n", 111},
      {"config.cfg", "\"1\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\"\r\n", 112},
      {"protocol/net/config/types.dat", nullptr, 117},
      {"protocol/net/config/types.dat", "", 117},  // made a folder: cannot be read
      {"plupresets.dat", "\"11\"\r\n", 113},
      {"headfoot.dat", "\"11\"\r\n", 118},
      {"Newstrailer.dat", "\"11\"\r\n", 218},
      {"clerk.dat", "\"1\"\r\n", 210},
  };
  for (const Case& c : cases) {
    // Some of these files are not in the fixture's folder. They have to be gone again after their
    // case, and the others restored, or the next case would stop at the wrong message.
    bool existed = folder_.exists(c.name);
    std::string kept = existed ? folder_.read(c.name) : "";
    if (c.bytes == nullptr) {
      std::filesystem::remove(folder_.file(c.name));
    } else if (*c.bytes == '\0') {
      std::filesystem::remove(folder_.file(c.name));
      // A folder under the file's name cannot be read as a file, whoever runs the test.
      std::filesystem::create_directory(folder_.file(c.name));
    } else {
      folder_.write(c.name, c.bytes);
    }
    messages_.clear();
    // The application lives for this statement only. The comparison below also fails on a second
    // message, so the start has to stop at the first failure.
    EXPECT_FALSE(application()->start()) << c.name;
    EXPECT_EQ(messages_, QStringList{vexoString(c.message)}) << c.name;
    // Removes a written file or the empty folder alike, and does no harm where the case already
    // removed the file.
    std::filesystem::remove(folder_.file(c.name));
    if (existed) folder_.write(c.name, kept);
  }
}

TEST_F(VexoApplicationTest, NotBesideAnotherCopyOrARunningEngine) {
  VexoApplication::Ports ports{freePort(), freePort()};
  auto first = application({}, ports);
  ASSERT_TRUE(first->start());
  // `first` is still alive and listening on the same port, which is what the second copy runs
  // into.
  EXPECT_FALSE(application({}, ports)->start());
  EXPECT_EQ(messages_, QStringList{vexoString(200)});

  messages_.clear();
  // A new pair, since `first` still holds the old one; here only the engine's port is taken.
  VexoApplication::Ports engine{freePort(), freePort()};
  // Stands in for a running engine by listening on its port.
  common::GuardListener runningEngine(engine.engine, "IFACE");
  ASSERT_TRUE(runningEngine.startListening());
  EXPECT_FALSE(application({}, engine)->start());
  EXPECT_EQ(messages_, QStringList{vexoString(200)});
}

TEST_F(VexoApplicationTest, TheSwitchesChooseTheUser) {
  // With both switches given the standard user wins, and no login is asked for.
  auto standard = application({"-STANDARDUSER", "-VEXOUSER"});
  ASSERT_TRUE(standard->start());
  EXPECT_EQ(loginsShown_, 0);
  EXPECT_EQ(standard->users().level(), UserLevel::Standard);
  EXPECT_EQ(standard->mainWindow()->sheet()->count(), 3);  // information, date and time, clerks

  // The switch works in lower case too. The first application still runs, on ports of its own.
  auto service = application({"-vexouser"});
  ASSERT_TRUE(service->start());
  // The count was 0 until here, so 10 means one login, asked for the service user.
  EXPECT_EQ(loginsShown_, 10);
}

// A question whose Yes throws work away has No as its default button, so
// Enter keeps the work.
TEST(VexoPromptsTest, EnterKeepsWhatAQuestionWouldThrowAway) {
  VexoPrompts prompts = VexoPrompts::onScreen();
  QString defaultButton;
  // askKeeping() does not return before the box is answered, so the answer has to come from a
  // timer that fires while the box waits.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box is not up yet; the next tick, 10 ms later, looks again.
    if (box == nullptr) return;
    answer.stop();
    // Read before the key is sent, as Return closes the box.
    if (box->defaultButton() != nullptr) defaultButton = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start(10);
  EXPECT_FALSE(prompts.askKeeping(vexoString(219)));
  // Compares with the No button of another box, so the test holds in whatever language or style
  // the buttons are labelled.
  EXPECT_EQ(
      defaultButton,
      QMessageBox(QMessageBox::Warning, "", "", QMessageBox::No).button(QMessageBox::No)->text());
}

TEST(LoginDialogTest, ChoicesPasswordsAndTheServiceUser) {
  testing_support::TempFolder folder;
  CUserManager users(folder.file("VexoGui.ini"), "factory", "730958");
  QStringList messages;
  {
    LoginDialog login(users, false);
    login.showMessage = [&](const QString& text) { messages << text; };
    EXPECT_TRUE(login.standardChoice()->isChecked());
    EXPECT_FALSE(login.passwordEdit()->isEnabled());
    // The choice of the service user is not offered unless the program was started for it.
    EXPECT_TRUE(login.serviceChoice()->isHidden());
    login.operatorChoice()->setChecked(true);
    EXPECT_TRUE(login.passwordEdit()->isEnabled());
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    QTest::keyClicks(login.passwordEdit(), "wrong");
    login.accept();
    // An unfinished dialog also has the result Rejected, so this shows that accept() did not go
    // through.
    EXPECT_EQ(login.result(), QDialog::Rejected);  // still open
    EXPECT_EQ(messages, QStringList{vexoString(127)});
    // The wrong password is selected: what is typed next replaces it.
    EXPECT_EQ(login.focusWidget(), login.passwordEdit());
    QTest::keyClicks(login.passwordEdit(), "factory");
    // Were the first entry not selected, the field would now hold both entries one after the
    // other.
    EXPECT_EQ(login.passwordEdit()->text(), "factory");
    login.accept();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(users.level(), UserLevel::SystemOperator);
  }
  LoginDialog service(users, true);
  EXPECT_TRUE(service.serviceChoice()->isChecked());
  // For the service user the other two choices are locked.
  EXPECT_FALSE(service.standardChoice()->isEnabled());
  EXPECT_FALSE(service.operatorChoice()->isEnabled());
  service.passwordEdit()->setText("730958");
  service.accept();
  EXPECT_EQ(users.level(), UserLevel::Service);
}

TEST(ChangePasswordDialogTest, MessagesUntilTheNewPasswordIsStored) {
  testing_support::TempFolder folder;
  folder.write("VexoGui.ini", "[users]\r\n");
  CUserManager users(folder.file("VexoGui.ini"), "factory", "730958");
  ASSERT_TRUE(users.logIn(UserLevel::SystemOperator, "factory"));
  ChangePasswordDialog change(users);
  QStringList messages;
  change.showMessage = [&](const QString& text) { messages << text; };
  // The prefix tells information from complaints within the one list, which also keeps their
  // order.
  change.showInformation = [&](const QString& text) { messages << "i: " + text; };
  // The checks of the focus below need the dialog on screen.
  change.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&change));
  change.currentEdit()->setText("nope");
  // Three attempts fail in turn: a wrong current password (121), no new one (120) and two entries
  // that differ (238).
  change.accept();
  change.currentEdit()->setText("factory");
  change.accept();  // no new password
  EXPECT_EQ(change.focusWidget(), change.newEdit());
  change.newEdit()->setText("one");
  change.againEdit()->setText("two");
  change.accept();
  // The message says which entry to fix, and the focus is there.
  EXPECT_EQ(messages, (QStringList{vexoString(121), vexoString(120), vexoString(238)}));
  EXPECT_EQ(change.focusWidget(), change.againEdit());
  // The whole entry is selected, so typing replaces it.
  EXPECT_EQ(change.againEdit()->selectedText(), "two");
  change.againEdit()->setText("one");
  change.accept();
  EXPECT_EQ(change.result(), QDialog::Accepted);
  EXPECT_EQ(messages.back(), "i: " + vexoString(239));
  // Logging in with the new password shows that the change took effect and was not merely
  // announced.
  EXPECT_TRUE(users.logIn(UserLevel::SystemOperator, "one"));
}

}  // namespace
}  // namespace configurator
