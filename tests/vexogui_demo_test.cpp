// The configuration program on the demo store, as a shop's staff uses it:
// the clerks and the date and time sent through the real engine and
// sub-drivers reach the simulated scales.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/preset_key_dialog.h"
#include "configurator/gui/dialogs/scale_dialog.h"
#include "configurator/gui/main_dialog.h"
#include "configurator/gui/pages/department/prop_department_configuration.h"
#include "configurator/gui/pages/scale/prop_scale_information.h"
#include "configurator/gui/pages/scale/prop_scale_news_trailer.h"
#include "configurator/gui/pages/scale/prop_scale_preset.h"
#include "configurator/gui/pages/scale/prop_scale_receipt_header.h"
#include "configurator/gui/pages/store/prop_store_clerks.h"
#include "configurator/gui/pages/store/prop_store_date_time.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "configurator/gui/vexo_application.h"
#include "configurator/gui/vexo_prop_sheet.h"
#include "platform/tcp_socket.h"
#include "tests/support/demo_store.h"
#include "tests/support/loopback_network.h"
#include "tests/support/qt_print.h"

namespace {

using testing_support::DemoStore;
using testing_support::loopbackAddress;
using Lines = std::vector<std::string>;

// Asks for port 0, for which the system picks an unused port, and reads back the number it got.
// Fixed numbers could clash with another program or another run of the tests.
int freePort() {
  platform::TcpListener listener;
  listener.listenLoopback(0, 1);
  return listener.port();
}

// The lines of `lines` that contain `part`.
Lines linesWith(const Lines& lines, const std::string& part) {
  // A copy in the order of `lines`, empty when nothing matches, so tests can check count, order
  // and text.
  Lines found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

// The base of the tests here. It sets up a demo store with simulated scales and builds the program
// on it without starting it: a test does that through storePage() or start(). Messages are
// collected in messages_ instead of shown, and dialogs other than the engine's are answered by
// fillDialog_, so no test waits for a user.
class VexoGuiDemoTest : public ::testing::Test {
 protected:
  explicit VexoGuiDemoTest(const Lines& networkScales = {"--scale", "11", "--scale", "12",
                                                         "--scale", "13"},
                           Lines switches = {"-STANDARDUSER"})
      : demo_(networkScales) {
    // The real engine is linked into the store's folder, the same folder the VexoGui path below
    // points to.
    platform::makeLink(testing_support::programPath("kelvra"), demo_.store().file("kelvra"));
    // The program's own path goes first, as in argv: {"-STANDARDUSER"} becomes {"<store>/VexoGui",
    // "-STANDARDUSER"}.
    switches.insert(switches.begin(), demo_.store().file("VexoGui"));
    vexo_ = std::make_unique<configurator::VexoApplication>(
        switches, configurator::VexoApplication::Ports{freePort(), freePort()});
    // Tests compare messages_ with the exact list they expect, so an unexpected message fails
    // them.
    vexo_->prompts().showMessage = [this](const QString& text, bool) { messages_ << text; };
    vexo_->prompts().runDialog = [this](QDialog& dialog) {
      // The engine's dialog is really executed, since the sends have to reach the scales.
      // engineRuns_ counts these dialogs, accepted or not.
      if (qobject_cast<configurator::CRunEngineDialog*>(&dialog) != nullptr) {
        ++engineRuns_;
        return dialog.exec() == QDialog::Accepted;
      }
      // fillDialog_ is looked up at each dialog, so a test can set another answer between two
      // steps.
      return fillDialog_(dialog);
    };
  }

  // Starts the program, so a test calls it once and takes later pages from pageOf(). Null when the
  // start fails, or when the sheet has no page `title` of the type Page.
  template <typename Page>
  Page* storePage(const char* title) {
    if (!vexo_->start()) return nullptr;
    return dynamic_cast<Page*>(vexo_->mainWindow()->sheet()->page(title));
  }

  // Chooses the tree item with `path` ("Fresh", "Fresh\\Fresh 1") and
  // returns its sheet's page `title`.
  template <typename Page>
  Page* pageOf(const QStringList& path, const char* title) {
    // The top item is the store itself, so an empty path stays there and gives the store's pages.
    QTreeWidgetItem* item = vexo_->mainWindow()->tree()->topLevelItem(0);
    for (const QString& name : path) {
      QTreeWidgetItem* child = nullptr;
      for (int i = 0; i < item->childCount() && child == nullptr; ++i) {
        if (item->child(i)->text(0) == name) child = item->child(i);
      }
      if (child == nullptr) return nullptr;
      item = child;
    }
    // The item must be chosen before the page is looked up, because the sheet follows the tree.
    // Tests ask for a page again after choosing another item instead of keeping the old pointer.
    vexo_->mainWindow()->tree()->setCurrentItem(item);
    return dynamic_cast<Page*>(vexo_->mainWindow()->sheet()->page(title));
  }

  // Declared before vexo_ and so destroyed after it: the store and its scales outlive the program
  // that uses them.
  DemoStore demo_;
  std::unique_ptr<configurator::VexoApplication> vexo_;
  QStringList messages_;
  int engineRuns_ = 0;
  // Until a test sets its own answer, each dialog counts as cancelled.
  std::function<bool(QDialog&)> fillDialog_ = [](QDialog&) { return false; };
};

TEST_F(VexoGuiDemoTest, ClerksReachEveryScale) {
  ASSERT_TRUE(demo_.ready());
  auto* page = storePage<configurator::CPropStoreClerks>("Store clerks");
  ASSERT_NE(page, nullptr) << messages_.join("\n").toStdString();
  // The click returns only after the engine's dialog has ended, so the files can be checked
  // straight away.
  QTest::mouseClick(page->sendButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(engineRuns_, 1);
  // One run serves all three sub-drivers, with one log line for each.
  EXPECT_EQ(demo_.crLfLines("vexogui_log.txt"), (Lines{"SOK,net,0", "SOK,lq30,0", "SOK,skapc,0"}));
  // Each network scale's clerks were deleted, then ANN (1) and BOB (2) written.
  Lines trace = demo_.lfLines("net-trace.txt");
  for (const char* scale : {"11", "12", "13"}) {
    // In the trace " > " marks a request and " < " a reply, so "11 > " leaves out what scale 11
    // answered.
    Lines requests = linesWith(trace, std::string(scale) + " > ");
    ASSERT_EQ(requests.size(), 3u) << demo_.read("net-trace.txt");
    EXPECT_EQ(requests[0], std::string(scale) + " > F2 27");
    // rfind(..., 0) == 0 means "starts with". F1 writes to file 27, 00 00 00 01 is the key,
    // big-endian, and 41 4E 4E 20 is "ANN " in ASCII. The rest of the record is left unchecked.
    EXPECT_EQ(requests[1].rfind(std::string(scale) + " > F1 27 00 00 00 01 41 4E 4E 20", 0), 0u);
    EXPECT_EQ(requests[2].rfind(std::string(scale) + " > F1 27 00 00 00 02 42 4F 42 20", 0), 0u);
  }
  // What these two sub-drivers send is not in the network trace, so it is looked for as plain text
  // in their own files.
  EXPECT_NE(demo_.read("lq30-received.txt").find("ANN"), std::string::npos)
      << demo_.read("lq30-received.txt");
  EXPECT_NE(demo_.read("skapc-received.txt").find("BOB"), std::string::npos)
      << demo_.read("skapc-received.txt");
}

// A back-office run while the program is open rewrites the PLU preset
// database. Closing the program must not undo it; the program's own sends
// bring it into what the program shows, and a preset key set there goes on
// top of it.
class VexoGuiBesideTheEngineTest : public VexoGuiDemoTest {
 protected:
  // Starts the program, then runs the back office's engine: what the
  // engine wrote to the database.
  std::string startAndRunTheBackOffice() {
    // The program has to start first, so that the engine changes the database behind its back. A
    // failed start returns an empty text, which the callers' search for PLU 4444 then reports.
    if (!vexo_->start()) return "";
    demo_.store().write("bo.txt", "01N4444;NEW PRODUCT;199;1;\r\n");
    // The bo- names keep this run's files apart from those of the program's own sends.
    int code = demo_.runEngine(
        {"-i", "bo.txt", "-o", "bo-out.txt", "-l", "bo-log.txt", "-p", "bo-progress.txt"});
    EXPECT_EQ(code, 0) << demo_.read("bo-log.txt");
    return demo_.read("plupresets.dat");
  }
  // Closing is the moment when the program could write its own data over the engine's, so tests
  // read the database after this.
  void close() {
    vexo_->mainWindow()->show();
    vexo_->mainWindow()->close();
  }
};

TEST_F(VexoGuiBesideTheEngineTest, ClosingKeepsWhatTheEngineWrote) {
  ASSERT_TRUE(demo_.ready());
  std::string written = startAndRunTheBackOffice();
  ASSERT_NE(written.find("\"11\",\"4444\",\"NEW PRODUCT\""), std::string::npos) << written;
  close();
  // The whole file is compared, not just PLU 4444: a program that wrote back what it had loaded at
  // its start would lose that record.
  EXPECT_EQ(demo_.read("plupresets.dat"), written);
  EXPECT_EQ(messages_, QStringList{});
}

TEST_F(VexoGuiBesideTheEngineTest, ASendBringsInTheEnginesRecordsAndAKeyGoesOnTop) {
  ASSERT_TRUE(demo_.ready());
  std::string written = startAndRunTheBackOffice();
  ASSERT_NE(written.find("\"11\",\"4444\",\"NEW PRODUCT\""), std::string::npos) << written;
  auto* page = dynamic_cast<configurator::CPropStoreClerks*>(
      vexo_->mainWindow()->sheet()->page("Store clerks"));
  ASSERT_NE(page, nullptr);
  // Only clerks are sent here, yet the send must also bring the engine's PLU records into the
  // program's data.
  QTest::mouseClick(page->sendButton(), Qt::LeftButton);
  // Must hold before a key is set: it shows that the record came in by the send and not by the
  // close.
  ASSERT_TRUE(vexo_->data().pluPreset(11, 4444).has_value());
  vexo_->context().data.setPresetKey(11, 4444, 5, "NEW");
  close();
  std::string database = demo_.read("plupresets.dat");
  EXPECT_NE(database.find("\"11\",\"4444\",\"NEW PRODUCT\",\"5\",\"NEW\""), std::string::npos)
      << database;
  // The PLU went to department 1 and so to scales 11 and 12. Scale 12's record must survive
  // although only scale 11 got a key.
  EXPECT_NE(database.find("\"12\",\"4444\",\"NEW PRODUCT\""), std::string::npos) << database;
  EXPECT_EQ(messages_, QStringList{});
}

// Scale 13, Deli, is not there: the send's message names it, and its
// information page tells of its last send, both by the real engine's
// delivery journal.
class VexoGuiScaleDownTest : public VexoGuiDemoTest {
 protected:
  // Nothing listens at scale 13's address, while the store still lists the scale.
  VexoGuiScaleDownTest() : VexoGuiDemoTest({"--scale", "11", "--scale", "12"}) {}
};

TEST_F(VexoGuiScaleDownTest, TheSendNamesTheScaleNotReachedAndItsPageTellsOfIt) {
  ASSERT_TRUE(demo_.ready());
  auto* clerks = storePage<configurator::CPropStoreClerks>("Store clerks");
  ASSERT_NE(clerks, nullptr) << messages_.join("\n").toStdString();
  auto* deli = pageOf<configurator::CPropScaleInformation>({"Deli", "Deli"}, "Scale information");
  ASSERT_NE(deli, nullptr);
  // The text for a scale before its first send; the same label is read again after the send.
  EXPECT_EQ(deli->lastSend()->text(), configurator::vexoString(245));

  // Back to the store's item, since choosing Deli has changed the sheet.
  clerks = pageOf<configurator::CPropStoreClerks>({}, "Store clerks");
  ASSERT_NE(clerks, nullptr);
  QTest::mouseClick(clerks->sendButton(), Qt::LeftButton);
  // The list is compared whole: there is one message, and it names neither scale 11 nor 12, which
  // were reached.
  EXPECT_EQ(messages_, QStringList{"Fresh Market: " + configurator::vexoString(192) +
                                   "\nNot delivered: 13 Deli (unreachable)"});

  // Its clerks were deleted, then ANN and BOB written: three lines not taken.
  deli = pageOf<configurator::CPropScaleInformation>({"Deli", "Deli"}, "Scale information");
  ASSERT_NE(deli, nullptr);
  // The time is that of the test run, so only its form is matched; the reason and the count must
  // be exact.
  EXPECT_TRUE(QRegularExpression(R"(^Last send: unreachable, \d{4}-\d\d-\d\d \d\d:\d\d )"
                                 R"(\(3 lines not taken\)$)")
                  .match(deli->lastSend()->text())
                  .hasMatch())
      << deli->lastSend()->text().toStdString();
  auto* fresh =
      pageOf<configurator::CPropScaleInformation>({"Fresh", "Fresh 1"}, "Scale information");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->lastSend()->text().startsWith("Last send: delivered, "))
      << fresh->lastSend()->text().toStdString();
}

TEST_F(VexoGuiDemoTest, TheDateAndTimeTurnEveryLineGreen) {
  ASSERT_TRUE(demo_.ready());
  auto* page = storePage<configurator::CPropStoreDateTime>("Store date and time");
  ASSERT_NE(page, nullptr) << messages_.join("\n").toStdString();
  // A fixed clock makes the bytes below predictable: Tuesday (2), 15 December 2026, 07:30.
  page->clock = [] { return platform::LocalTime{2026, 12, 15, 7, 30, 0, 2}; };
  page->checkAll(true);
  QTest::mouseClick(page->sendButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{});
  ASSERT_EQ(page->checkList()->count(), 5);
  // Each line of the list takes an engine run of its own, whereas the clerks went out in a single
  // one.
  EXPECT_EQ(engineRuns_, 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(page->lineColour(row), configurator::CPropStoreDateTime::kSent)
        << page->checkList()->item(row)->text().toStdString();
  }
  // Day, month, year, day of the week, hour and minute, in BCD.
  EXPECT_EQ(linesWith(demo_.lfLines("net-trace.txt"), " > "),
            (Lines{"11 > F1 2A 00 00 00 01 15 12 20 26 02 07 30",
                   "12 > F1 2A 00 00 00 01 15 12 20 26 02 07 30",
                   "13 > F1 2A 00 00 00 01 15 12 20 26 02 07 30"}));
  EXPECT_NE(demo_.read("lq30-received.txt").find("15-12-2026;02;07:30"), std::string::npos)
      << demo_.read("lq30-received.txt");
}

}  // namespace

// The demo store with a fourth network scale waiting to be set up.
class VexoGuiNewScaleTest : public VexoGuiDemoTest {
 protected:
  // Scale 14 listens but is not yet in the store's configuration. No -STANDARDUSER is given, so
  // the program asks for a login, which logIn answers below.
  VexoGuiNewScaleTest()
      : VexoGuiDemoTest({"--scale", "11", "--scale", "12", "--scale", "13", "--scale", "14"}, {}) {
    vexo_->logIn = [](configurator::CUserManager& users, bool) {
      return users.logIn(configurator::UserLevel::SystemOperator, KELVRA_FACTORY_PASSWORD);
    };
  }
};

// A text not in the box fails the test, but ASSERT leaves only this function: the caller goes on
// with the box unchanged.
void choose(QComboBox* box, const QString& text) {
  ASSERT_GE(box->findText(text), 0) << text.toStdString();
  box->setCurrentIndex(box->findText(text));
}

TEST_F(VexoGuiNewScaleTest, ANewScaleGetsItsTextsAndPresetsReachTheirScale) {
  ASSERT_TRUE(demo_.ready());
  // The back office has sent three PLUs to department 1 overnight.
  demo_.store().write("plus.txt",
                      "01N1001;BANANAS;199;1;\r\n01N1002;APPLES JONAGOLD;249;1;\r\n"
                      "01N1003;PEARS CONFERENCE;229;1;\r\n");
  ASSERT_EQ(demo_.runEngine({"-i", "plus.txt"}), 0) << demo_.read("log.txt");
  ASSERT_TRUE(vexo_->start()) << messages_.join("\n").toStdString();

  auto* department =
      pageOf<configurator::CPropDepartmentConfiguration>({"Fresh"}, "Department configuration");
  ASSERT_NE(department, nullptr);
  // Set before the click, because the dialog is run and answered within it. The cast to a
  // reference throws if another kind of dialog comes up.
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<configurator::CScaleDialog&>(shown);
    choose(dialog.whatBox(), configurator::vexoString(225));
    dialog.nameEdit()->setText("Fresh 3");
    choose(dialog.typeBox(), "SKAP");
    choose(dialog.keysBox(), "084");
    choose(dialog.mapBox(), "A");
    choose(dialog.roleBox(), "Master");
    dialog.addressEdit()->setText(QString::fromStdString(loopbackAddress(14)));
    choose(dialog.protocolBox(), "1");
    dialog.accept();
    // The dialog's own result is passed on, so entries it does not accept count as a cancel and
    // the scale is not found below.
    return dialog.result() == QDialog::Accepted;
  };
  department->addButton()->click();
  ASSERT_TRUE(vexo_->data().scaleNamed("Fresh 3").has_value())
      << messages_.join("\n").toStdString();
  EXPECT_EQ(vexo_->data().scaleNamed("Fresh 3")->number, 1);  // the lowest free number
  // The rebuilding waits in the event queue; without this call pageOf() would search the tree from
  // before the new scale.
  QCoreApplication::processEvents();                          // the tree is built again

  auto* presets = pageOf<configurator::CPropScalePreset>({"Fresh", "Fresh 1"}, "Scale presets");
  ASSERT_NE(presets, nullptr);
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<configurator::PresetKeyDialog&>(shown);
    // BANANAS is on key 1 already; the other two go on the next keys.
    for (const char* plu : {"1002 - APPLES JONAGOLD", "1003 - PEARS CONFERENCE"}) {
      choose(dialog.pluBox(), plu);
      // Stores the chosen PLU on the current key and moves on, so the two PLUs land on keys 2 and
      // 3.
      dialog.nextButton()->click();
    }
    return false;  // the keys were stored one by one
  };
  presets->addButton()->click();
  EXPECT_EQ(presets->list()->rowCount(), 3);
  presets->sendButton()->click();

  auto* header =
      pageOf<configurator::CPropScaleReceiptHeader>({"Fresh", "Fresh 3"}, "Receipt header");
  ASSERT_NE(header, nullptr);
  header->line(0)->setText("FRESH MARKET");
  header->line(1)->setText("FRUIT CORNER");
  header->sendButton()->click();
  auto* news = pageOf<configurator::CPropScaleNewsTrailer>({"Fresh", "Fresh 3"}, "News trailer");
  ASSERT_NE(news, nullptr);
  news->textEdit()->setText("PEARS ON OFFER");
  news->sendButton()->click();
  EXPECT_EQ(messages_, QStringList{});
  // One run each for the presets, the receipt header and the news trailer.
  EXPECT_EQ(engineRuns_, 3);

  // Scale 11's keys were all cleared, then its three keys written; the new
  // scale got its header, and its news trailer after the old one was cleared.
  Lines trace = demo_.lfLines("net-trace.txt");
  // One delete for each of the 84 keys, though only three are in use, so no earlier preset can
  // stay behind on the scale.
  EXPECT_EQ(linesWith(trace, "11 > F3 26 ").size(), 84u);
  EXPECT_EQ(linesWith(trace, "11 > F1 26 ").size(), 3u);
  // The trace names a scale by the last part of its address, so the store's scale 1 appears here
  // as 14.
  Lines newScale = linesWith(trace, "14 > ");
  ASSERT_EQ(newScale.size(), 3u) << demo_.read("net-trace.txt");
  // 0C is 12, the length of "FRESH MARKET", whose letters follow; "FRUIT CORNER" is also 12 long
  // and has its own 0C.
  EXPECT_EQ(newScale[0].rfind("14 > F1 28 00 00 00 01 00 27 02 0C 46 52 45 53 48 20 4D 41 52 4B 45 "
                              "54 0D 01 0C 46 52 55 49 54 20 43 4F 52 4E 45 52",
                              0),
            0u);
  EXPECT_EQ(newScale[1], "14 > F2 29");
  EXPECT_EQ(newScale[2].rfind("14 > F1 29 00 00 00 01 50 45 41 52 53 20 4F 4E", 0), 0u);

  // Closing keeps it all in the store's files.
  vexo_->mainWindow()->show();
  vexo_->mainWindow()->close();
  // The new scale comes first because it has number 1. The keys chosen as "084" are stored as
  // "84".
  EXPECT_EQ(
      demo_.crLfLines("config.cfg").front(),
      R"("1","1","SKAP","84","A","0","1","net","Fresh 3",")" + loopbackAddress(14) + R"(","1")");
  Lines keys = linesWith(demo_.crLfLines("plupresets.dat"), "\"11\",");
  // The two new keys took the PLU's name as their text, while the BANANAS key kept its own,
  // "BANANA".
  EXPECT_EQ(keys, (Lines{R"("11","1001","BANANAS","1","BANANA")",
                         R"("11","1002","APPLES JONAGOLD","2","APPLES JONAGOLD")",
                         R"("11","1003","PEARS CONFERENCE","3","PEARS CONFERENCE")"}));
  // The header has four lines; the two left blank are stored as empty fields.
  EXPECT_EQ(demo_.crLfLines("headfoot.dat"), Lines{R"("1","FRESH MARKET","FRUIT CORNER","","")"});
  EXPECT_EQ(demo_.crLfLines("Newstrailer.dat"), Lines{R"("1","1","PEARS ON OFFER")"});
}
