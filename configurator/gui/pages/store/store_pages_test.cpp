// The store pages and the send procedure, against a stand-in engine: a
// shell script that records its command line and input file and leaves
// the run log the test chose.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/clerk_dialog.h"
#include "configurator/gui/dialogs/department_dialog.h"
#include "configurator/gui/pages/store/prop_store_clerks.h"
#include "configurator/gui/pages/store/prop_store_configuration.h"
#include "configurator/gui/pages/store/prop_store_date_time.h"
#include "configurator/gui/pages/store/prop_store_font_size.h"
#include "configurator/gui/pages/store/prop_store_information.h"
#include "configurator/gui/send/engine_sender.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "tests/support/qt_print.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"
#include "tests/support/vexo_pages_fixture.h"

namespace configurator {
namespace {

using testing_support::crLf;
using testing_support::splitLines;

using testing_support::kWaitMilliseconds;

// Adds nothing to the fixture; it gives these tests their own suite name.
class StorePagesTest : public testing_support::VexoPagesFixture {};

// --- the send procedure --------------------------------------------------

TEST_F(StorePagesTest, TheEngineRunsInTheProgramFolderOnTheFilesOfTheSettings) {
  bool sent = CEngineSender(context_).send(nullptr, "Fruit 1", [](CEngineInputFile& input) {
    input.write("D", "CLERK", {"11"});
    return true;
  });
  EXPECT_TRUE(sent);
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(runs(), 1);
  // The script numbers its records by run, so "cwd-1.txt" belongs to the first run. It holds the
  // folder the engine was started in, with a line end.
  EXPECT_EQ(folder_.read("cwd-1.txt"), folder_.path() + "\n");
  // The file names are passed as the settings give them, relative, which works only because the
  // engine starts in the program folder.
  EXPECT_EQ(splitLines(folder_.read("args-1.txt"), "\n"),
            (std::vector<std::string>{"-G", "-i", "in.txt", "-o", "out.txt", "-l", "log.txt", "-p",
                                      "progress.txt"}));
  // Each record is one line of quoted fields parted by commas, ending in CR LF.
  EXPECT_EQ(folder_.read("input-1.txt"), "\"D\",\"CLERK\",\"11\"\r\n");
}

TEST_F(StorePagesTest, EachResultOfTheLogGivesItsMessage) {
  struct Case {
    const char* log;  // nullptr: the engine leaves no log
    bool success;
    int text;
  };
  // The status line decides: a DBG line ahead of it is passed over, so the second case is judged
  // by UD3. UD12 gives the same text as an empty or absent log, and in the last case the SNOS line
  // wins over the SOK after it.
  const std::vector<Case> cases = {
      {"SOK,net,0\r\n", true, 0},
      {"14-12-2026 08:05:09 DBG: KLV - start\r\nUD3,net,1\r\n", false, 178},
      {"UD12,net\r\n", false, 204},
      {"", false, 204},
      {nullptr, false, 204},
      {"SNOS,net,0\r\nSOK,lq30,0\r\n", false, 192},
  };
  for (const Case& c : cases) {
    messages_.clear();
    // A success left from before. In the case without a log, a sender that read this old file
    // would wrongly report that the send worked.
    folder_.write("log.txt", "SOK,from an earlier send\r\n");
    // The marker from the case without a log has to go, or the last case would get no log either.
    std::filesystem::remove(folder_.file("nolog"));
    if (c.log == nullptr) {
      folder_.write("nolog", "");
    } else {
      folder_.write("answer", c.log);
    }
    bool sent = CEngineSender(context_).send(nullptr, "Fruit 1", [](CEngineInputFile& input) {
      input.write("D", "CLERK", {"11"});
      return true;
    });
    EXPECT_EQ(sent, c.success) << (c.log ? c.log : "no log");
    EXPECT_EQ(messages_, c.success ? QStringList{} : QStringList{failure("Fruit 1", c.text)})
        << (c.log ? c.log : "no log");
  }
}

// The scales a send's run did not deliver are named below its result, by
// the run the engine added to the store's delivery journal: never by an
// earlier run, nor by a run of another input file that came after it.
TEST_F(StorePagesTest, ASendNamesEachScaleItsRunDidNotDeliver) {
  // The two helpers build journal lines. The run number in the second field ties a scale's record
  // to its run, and the input file's name tells whose run it was.
  auto runRecord = [](int number, const char* input) {
    return crLf({"\"run\",\"" + std::to_string(number) + "\",\"2026-12-18 08:24:51\",\"" + input +
                 "\",\"2\""});
  };
  auto scaleRecord = [](int run, int number, const char* result) {
    return crLf({"\"scale\",\"" + std::to_string(run) + "\",\"" + std::to_string(number) +
                 "\",\"net\",\"3\",\"\",\"" + result + "\""});
  };
  // Run 1 is there before any send and used the same input file. The first case adds no run, so
  // naming scale 11 there would mean an old run was taken for the new one.
  std::string journal = runRecord(1, "in.txt") + scaleRecord(1, 11, "unreachable");
  folder_.write("journal.txt", journal);
  struct Case {
    const char* log;
    std::string added;  // the records of the runs the engine adds; empty: none
    QStringList messages;
  };
  // Delivered scales are left out and the others come in journal order. Scale 99 has no name in
  // the data and is given by number alone. The list stands below a failure text, or alone when the
  // status is SOK. In the fourth case run 5 comes last but belongs to "bo.txt", so scale 12 is not
  // named.
  const std::vector<Case> cases = {
      {"UD3,net,1\r\n", "", {failure("Fruit 1", 178)}},
      {"SNOS,net,0\r\n",
       runRecord(2, "in.txt") + scaleRecord(2, 11, "delivered") +
           scaleRecord(2, 12, "unreachable") + scaleRecord(2, 13, "refused"),
       {failure("Fruit 1", 192) + "\nNot delivered: 12 Deli 1 (unreachable), 13 Deli 2 (refused)"}},
      {"SOK,net,0\r\n",
       runRecord(3, "in.txt") + scaleRecord(3, 99, "stopped") + scaleRecord(3, 13, "not sent"),
       {"Not delivered: 99 (stopped), 13 Deli 2 (not sent)"}},
      {"SNOS,net,0\r\n",
       runRecord(4, "in.txt") + scaleRecord(4, 11, "unreachable") + runRecord(5, "bo.txt") +
           scaleRecord(5, 12, "refused"),
       {failure("Fruit 1", 192) + "\nNot delivered: 11 Fruit 1 (unreachable)"}},
      {"SOK,net,0\r\n", runRecord(6, "in.txt") + scaleRecord(6, 11, "delivered"), {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    messages_.clear();
    folder_.write("answer", c.log);
    // The journal grows from case to case, as a file that is only added to.
    journal += c.added;
    // Numbered by the run that is to leave it: case index 1 is the second run and gets
    // "journal-2". The first case adds nothing and so writes no file.
    if (!c.added.empty()) folder_.write("journal-" + std::to_string(i + 1), journal);
    bool sent = CEngineSender(context_).send(nullptr, "Fruit 1", [](CEngineInputFile& input) {
      input.write("D", "CLERK", {"11"});
      return true;
    });
    EXPECT_EQ(sent, std::string_view(c.log).starts_with("SOK")) << i;  // by the status line still
    EXPECT_EQ(messages_, c.messages) << i;
  }
  // One run for each case, which the numbering of the journal files relies on.
  EXPECT_EQ(runs(), static_cast<int>(cases.size()));
}

TEST_F(StorePagesTest, NothingIsReportedButWhyWhenTheEngineDidNotRun) {
  // An old failure: if it were read after a send that never started, its text would be reported
  // besides the real reason.
  folder_.write("log.txt", "SNOS,from an earlier send\r\n");
  auto send = [this] {
    return CEngineSender(context_).send(nullptr, "Fruit 1", [](CEngineInputFile& input) {
      input.write("D", "CLERK", {"11"});
      return true;
    });
  };
  // With the engine's program gone the start itself fails, and the only message is the one for
  // that.
  std::filesystem::remove(folder_.file("kelvra"));
  EXPECT_FALSE(send());
  EXPECT_EQ(messages_, QStringList{vexoString(195)});

  messages_.clear();
  // The folder "missing" does not exist, so the input file cannot be written. The message names
  // its full path, and the send stops before the engine is started.
  folder_.write("VexoGui.ini", "[files]\r\ninputfile=missing/in.txt\r\nlogfile=log.txt\r\n");
  EXPECT_FALSE(send());
  EXPECT_EQ(messages_, QStringList{vexoString(142) + " " +
                                   QString::fromStdString(folder_.file("missing/in.txt"))});
  // Neither failed send left a recorded run.
  EXPECT_EQ(runs(), 0);
}

// Cancel closes the window and hands control back at once; the engine,
// broken off in its group, ends its step meanwhile, and its result comes
// when it has ended. A send before then is refused and says why.
TEST_F(StorePagesTest, CancelBreaksTheEngineInItsGroupAndClosesAtOnce) {
  // While this file is there the script does not end by itself after a break; "let-go" releases it
  // further down.
  folder_.write("hang", "");
  bool closedAtOnce = false;
  int barReached = 0;
  // The hook takes over the showing of the progress window, so the test can act on it while the
  // engine runs.
  whileEngineRuns_ = [&](CRunEngineDialog& dialog) {
    // Queued before exec, which does not return until the window closes; the timer fires inside
    // exec's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
      // The three dots the engine wrote move the bar, one a tick.
      EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.bar()->value() == 3; }, kWaitMilliseconds));
      barReached = dialog.bar()->value();
      QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
      // Read straight after the click, before exec returns, so it shows that Cancel itself closes
      // the window without waiting for the engine.
      closedAtOnce = !dialog.isVisible();
    });
    return dialog.exec() == QDialog::Accepted;
  };
  auto send = [this] {
    return CEngineSender(context_).send(nullptr, "Fruit 1", [](CEngineInputFile& input) {
      input.write("D", "CLERK", {"11"});
      return true;
    });
  };
  EXPECT_FALSE(send());  // back while the engine still waits to end
  EXPECT_EQ(barReached, 3);
  EXPECT_TRUE(closedAtOnce);
  EXPECT_TRUE(QTest::qWaitFor([&] { return folder_.exists("interrupted"); }, kWaitMilliseconds))
      << "the break reaches the script's group";
  // The engine has not finished its step, so there is no log yet and the cancelled send has
  // nothing to report.
  EXPECT_FALSE(folder_.exists("log.txt"));
  EXPECT_TRUE(messages_.isEmpty());

  // The second send is turned away while the first engine still runs; the run count stays at 1
  // because no other engine was started.
  EXPECT_FALSE(send());
  EXPECT_EQ(messages_, QStringList{vexoString(236)});
  EXPECT_EQ(runs(), 1);

  messages_.clear();
  // Lets the first engine end. Its result arrives through the event loop after send has long
  // returned, so the test has to wait for the message.
  folder_.write("let-go", "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !messages_.isEmpty(); }, kWaitMilliseconds));
  // The engine's break status is none the configuration program knows.
  EXPECT_EQ(messages_, QStringList{failure("Fruit 1", 204)});

  // Once it has ended, sending works again.
  std::filesystem::remove(folder_.file("hang"));
  // Later sends go without the hook; the local variables it captured are not touched again.
  whileEngineRuns_ = nullptr;
  messages_.clear();
  EXPECT_TRUE(send());
  // Two and not three: the refused send is not among the runs.
  EXPECT_EQ(runs(), 2);
}

// --- store date and time -------------------------------------------------

TEST_F(StorePagesTest, DateAndTimeRowsHaveRoomForTheirCheckBoxes) {
  logIn(UserLevel::Standard);
  CPropStoreDateTime page(context_, nullptr);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QListWidget* list = page.checkList();
  ASSERT_GT(list->count(), 0);
  // At least eight pixels more than the text needs, measured on the shown page since the list lays
  // out its rows there.
  EXPECT_GE(list->visualItemRect(list->item(0)).height(), list->fontMetrics().height() + 8);
}

TEST_F(StorePagesTest, DateAndTimeGoToEachCheckedScaleInARunOfItsOwn) {
  logIn(UserLevel::Standard);
  CPropStoreDateTime page(context_, nullptr);
  // A fixed clock makes the records predictable. 7 March 2026, 9:05 goes out as day, month, year,
  // then the final 6 as "06", then hour and minute, each padded to two figures; the 30 seconds are
  // not sent.
  page.clock = [] { return platform::LocalTime{2026, 3, 7, 9, 5, 30, 6}; };
  QListWidget* list = page.checkList();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "Deli 1");
  page.checkAll(true);
  page.send();
  // Three checked scales make three runs, so each can succeed or fail by itself. The scale number,
  // 11 to 13, is the only field that differs between their inputs.
  EXPECT_EQ(runs(), 3);
  EXPECT_EQ(folder_.read("input-1.txt"),
            crLf({R"("W","DATETIME","11","07","03","2026","06","09","05")"}));
  EXPECT_EQ(folder_.read("input-3.txt"),
            crLf({R"("W","DATETIME","13","07","03","2026","06","09","05")"}));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(page.lineColour(row), CPropStoreDateTime::kSent);
  }
  EXPECT_EQ(list->item(0)->foreground().color(), QColor(0, 0x96, 0));

  // Two checked, one of them unreachable; the unchecked line loses its colour.
  list->item(2)->setCheckState(Qt::Unchecked);
  // Answers are chosen by run number. Runs 1 to 3 are used up, so with the last line unchecked the
  // first scale is run 4 and "Deli 1" is run 5, the one that fails.
  folder_.write("answer-5", "SNOS,net,0\r\n");
  page.send();
  EXPECT_EQ(runs(), 5);
  EXPECT_EQ(page.lineColour(0), CPropStoreDateTime::kSent);
  EXPECT_EQ(page.lineColour(1), CPropStoreDateTime::kFailed);
  EXPECT_EQ(list->item(1)->foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(page.lineColour(2), CPropStoreDateTime::kNormal);
  // The only message of both sends is the failure, and it names its own scale.
  EXPECT_EQ(messages_, QStringList{failure("Deli 1", 192)});
}

TEST_F(StorePagesTest, DateAndTimeAreNotSentWhenTheDataCannotBeSaved) {
  logIn(UserLevel::Standard);
  CPropStoreDateTime page(context_, nullptr);
  page.checkAll(true);
  // Makes the save that precedes the send fail; the checked scales must then get nothing, and one
  // message says why.
  saveAllWorks_ = false;
  page.send();
  EXPECT_EQ(messages_, QStringList{vexoString(162)});
  EXPECT_EQ(runs(), 0);
}

// --- store clerks --------------------------------------------------------

// The clerks are on disk before they go to the scales, as for every send.
TEST_F(StorePagesTest, ClerksAreSavedBeforeTheyAreSent) {
  logIn(UserLevel::Standard);
  CPropStoreClerks page(context_, nullptr);
  // The same failing save as for date and time, here reached through the page's button.
  saveAllWorks_ = false;
  QTest::mouseClick(page.sendButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{vexoString(162)});
  EXPECT_EQ(runs(), 0);
}

// The list pages: Add, Edit, Delete in that order, and Tab leaves the list
// for the next control.
TEST_F(StorePagesTest, ListPagesShareTheirButtonOrderAndTabLeavesTheList) {
  logIn(UserLevel::SystemOperator);
  CPropStoreClerks clerks(context_, nullptr);
  CPropStoreConfiguration departments(context_, nullptr);
  for (QWidget* page : std::initializer_list<QWidget*>{&clerks, &departments}) {
    // Shown first because the buttons get their places from the layout, and their x positions are
    // compared below.
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
  }
  EXPECT_LT(clerks.addButton()->x(), clerks.editButton()->x());
  EXPECT_LT(clerks.editButton()->x(), clerks.deleteButton()->x());
  EXPECT_LT(departments.addButton()->x(), departments.editButton()->x());
  EXPECT_LT(departments.editButton()->x(), departments.deleteButton()->x());
  clerks.list()->setFocus();
  QTest::keyClick(clerks.list(), Qt::Key_Tab);
  // By default a table keeps Tab to move between its cells, so the page has to turn that off for
  // the focus to get out.
  EXPECT_NE(clerks.focusWidget(), clerks.list());
}

TEST_F(StorePagesTest, ClerksReplaceTheClerksOfEveryScaleInOneRun) {
  logIn(UserLevel::Standard);
  CPropStoreClerks page(context_, nullptr);
  ASSERT_EQ(page.list()->rowCount(), 2);
  QTest::mouseClick(page.sendButton(), Qt::LeftButton);
  EXPECT_EQ(runs(), 1);
  // For each scale its clerks are deleted and then written anew, so clerks no longer in the store
  // vanish from the scale too. All three scales share one input file and one run.
  EXPECT_EQ(
      folder_.read("input-1.txt"),
      crLf({R"("D","CLERK","11")", R"("W","CLERK","11","1","ANN")", R"("W","CLERK","11","2","BOB")",
            R"("D","CLERK","12")", R"("W","CLERK","12","1","ANN")", R"("W","CLERK","12","2","BOB")",
            R"("D","CLERK","13")", R"("W","CLERK","13","1","ANN")",
            R"("W","CLERK","13","2","BOB")"}));
  EXPECT_EQ(messages_, QStringList{});

  // No clerks: only the deletes are written, and the engine is not run.
  data_.removeClerk(1);
  data_.removeClerk(2);
  // The clerks were removed from the data directly, behind the page's back, so the page has to
  // read them again.
  page.reload();
  QTest::mouseClick(page.sendButton(), Qt::LeftButton);
  // Still the one run from before. The records are therefore read from "in.txt", the input file
  // itself, as the script copied nothing this time.
  EXPECT_EQ(runs(), 1);
  EXPECT_EQ(folder_.read("in.txt"),
            crLf({R"("D","CLERK","11")", R"("D","CLERK","12")", R"("D","CLERK","13")"}));
  EXPECT_EQ(messages_, QStringList{});
}

// Typed figures stay as typed: a taken "1" is not completed to a free
// "10", and OK refuses it.
TEST_F(StorePagesTest, ATypedClerkNumberStaysAsTyped) {
  logIn(UserLevel::Standard);
  CPropStoreClerks page(context_, nullptr);
  // Called in place of running the dialog; its return value tells the page whether the dialog was
  // accepted.
  fillDialog_ = [&](QDialog& dialog) {
    auto& clerk = dynamic_cast<ClerkDialog&>(dialog);
    clerk.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&clerk));
    clerk.numberBox()->lineEdit()->setFocus();
    // Real key presses, because setting the text from code would not set off the completion this
    // test is about.
    QTest::keyClicks(clerk.numberBox()->lineEdit(), "1");
    EXPECT_EQ(clerk.numberBox()->currentText(), "1");
    clerk.nameEdit()->setText("EVE");
    clerk.accept();
    // accept() refuses the taken number and leaves the dialog open, so the result is not Accepted
    // and the page adds nothing.
    return clerk.result() == QDialog::Accepted;
  };
  QTest::mouseClick(page.addButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{vexoString(215)});
  // Clerk 10 would exist if the typed "1" had been completed to the free number.
  EXPECT_FALSE(data_.clerk(10).has_value());
}

TEST_F(StorePagesTest, TheClerkDialogSaysWhatIsMissing) {
  logIn(UserLevel::Standard);
  CPropStoreClerks page(context_, nullptr);
  struct Case {
    const char* number;
    const char* name;
    QStringList messages;
  };
  // An empty number or name gives text 214. A number that is no figure, is taken or is 10000 gives
  // text 215. Only the last case goes through, and the checks after the loop build on the clerk it
  // adds.
  const std::vector<Case> cases = {
      {"", "EVE", {vexoString(214)}},      {"5", "", {vexoString(214)}},
      {"abc", "EVE", {vexoString(215)}},   {"1", "EVE", {vexoString(215)}},  // taken: not offered
      {"10000", "EVE", {vexoString(215)}}, {"5", "EVE", {}},
  };
  for (const Case& c : cases) {
    messages_.clear();
    bool accepted = false;
    fillDialog_ = [&](QDialog& dialog) {
      auto& clerk = dynamic_cast<ClerkDialog&>(dialog);
      EXPECT_EQ(clerk.windowTitle(), vexoString(211));
      // The edit text is set rather than an item chosen, so numbers that are not offered can be
      // tried as well.
      clerk.numberBox()->setEditText(c.number);
      clerk.nameEdit()->setText(c.name);
      clerk.accept();
      accepted = clerk.result() == QDialog::Accepted;
      return accepted;
    };
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    EXPECT_EQ(messages_, c.messages) << c.number << " " << c.name;
    EXPECT_EQ(accepted, c.messages.isEmpty());
  }
  EXPECT_EQ(data_.clerk(5)->name, "EVE");
  ASSERT_EQ(page.list()->rowCount(), 3);
  EXPECT_EQ(page.list()->item(2, 1)->text(), "EVE");
  // The new clerk's row is selected after the add. Edit and Delete below work on that selection,
  // so they get clerk 5 without a click in the list.
  EXPECT_TRUE(page.list()->item(2, 0)->isSelected());

  // Changing and deleting start from the selected clerk.
  fillDialog_ = [](QDialog& dialog) {
    auto& clerk = dynamic_cast<ClerkDialog&>(dialog);
    EXPECT_EQ(clerk.nameEdit()->text(), "EVE");
    clerk.nameEdit()->setText("EVA");
    return true;
  };
  QTest::mouseClick(page.editButton(), Qt::LeftButton);
  EXPECT_EQ(data_.clerk(5)->name, "EVA");
  // Delete shows the same dialog with the name locked. Returning true confirms it, and only if the
  // dialog holds clerk 5.
  fillDialog_ = [](QDialog& dialog) {
    auto& clerk = dynamic_cast<ClerkDialog&>(dialog);
    EXPECT_FALSE(clerk.nameEdit()->isEnabled());
    return clerk.number() == 5;
  };
  QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
  EXPECT_FALSE(data_.clerk(5).has_value());
  EXPECT_EQ(page.list()->rowCount(), 2);
}

// --- store configuration -------------------------------------------------

TEST_F(StorePagesTest, DepartmentsAreNumberedToTheDepartmentSize) {
  logIn(UserLevel::SystemOperator);
  CStoreInfo store = data_.store();
  // Three figures wide, so department 1 reads "001" and the free numbers run up to 999.
  store.departmentSize = 3;
  data_.setStore(store);
  CPropStoreConfiguration page(context_, nullptr);
  EXPECT_EQ(page.list()->item(0, 0)->text(), "001");
  // Nothing is selected yet; the buttons that need a department come alive with the selection
  // after the add.
  EXPECT_FALSE(page.deleteButton()->isEnabled());
  fillDialog_ = [](QDialog& dialog) {
    auto& department = dynamic_cast<DepartmentDialog&>(dialog);
    EXPECT_EQ(department.windowTitle(), vexoString(139));
    QComboBox* numbers = department.numberBox();
    // 999 numbers less the two taken ones leave 997, so "003" is at index 0 and "999" at index
    // 996.
    EXPECT_EQ(numbers->count(), 997);  // 001 to 999 but 001 and 002
    EXPECT_EQ(numbers->itemText(0), "003");
    EXPECT_EQ(numbers->itemText(996), "999");
    department.nameEdit()->setText("Meat");
    department.accept();  // no number yet: the dialog stays
    EXPECT_NE(department.result(), QDialog::Accepted);
    // The boxes show padded text, so 40 has to be looked up as "040"; the page stores it as the
    // plain number 40.
    numbers->setCurrentIndex(numbers->findText("040"));
    return true;
  };
  QTest::mouseClick(page.addButton(), Qt::LeftButton);
  ASSERT_EQ(page.list()->rowCount(), 3);
  EXPECT_EQ(page.list()->item(2, 0)->text(), "040");
  EXPECT_EQ(page.list()->item(2, 1)->text(), "Meat");
  EXPECT_TRUE(page.list()->item(2, 0)->isSelected());
  EXPECT_TRUE(page.editButton()->isEnabled());
  EXPECT_EQ(storeChanges_, 1);

  fillDialog_ = [](QDialog& dialog) {
    auto& department = dynamic_cast<DepartmentDialog&>(dialog);
    // When changing, the box offers the departments that exist, now three, and not the free
    // numbers as when adding.
    EXPECT_EQ(department.numberBox()->count(), 3);
    EXPECT_EQ(department.number(), 40);
    EXPECT_EQ(department.nameEdit()->text(), "Meat");
    department.nameEdit()->setText("Butcher");
    return true;
  };
  QTest::mouseClick(page.editButton(), Qt::LeftButton);
  EXPECT_EQ(data_.department(40)->name, "Butcher");
  fillDialog_ = [](QDialog& dialog) {
    auto& department = dynamic_cast<DepartmentDialog&>(dialog);
    EXPECT_FALSE(department.nameEdit()->isEnabled());
    return department.number() == 40;
  };
  QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
  EXPECT_FALSE(data_.department(40).has_value());
  EXPECT_EQ(page.list()->rowCount(), 2);
  // The add, the change and the delete each reported the store as changed once.
  EXPECT_EQ(storeChanges_, 3);
  EXPECT_EQ(messages_, QStringList{});
}

// --- store information ---------------------------------------------------

TEST_F(StorePagesTest, CombiBackToOneDepartmentAScaleAsksFirst) {
  logIn(UserLevel::SystemOperator);
  CPropStoreInformation page(context_, nullptr);
  ASSERT_EQ(page.combiBox()->currentIndex(), 1);
  // The user says no. The box must go back to 1, and neither the scale's departments nor the
  // stored choice may change.
  answer_ = false;
  page.combiBox()->setCurrentIndex(0);
  EXPECT_EQ(asked_, QStringList{vexoString(228)});
  EXPECT_EQ(page.combiBox()->currentIndex(), 1);
  EXPECT_EQ(data_.scale(12)->departments, (std::vector<int>{2, 1}));
  EXPECT_EQ(data_.store().combi, 1);

  answer_ = true;
  page.combiBox()->setCurrentIndex(0);
  // Of {2, 1} the first department, 2, is the one the scale keeps.
  EXPECT_EQ(data_.scale(12)->departments, std::vector<int>{2});
  EXPECT_EQ(data_.store().combi, 0);
  // Only the confirmed change is reported; the refused one left nothing to show anew.
  EXPECT_EQ(storeChanges_, 1);
}

TEST_F(StorePagesTest, TheStoreKeysAreWrittenWhenThePageGoesAndKeepTheRest) {
  logIn(UserLevel::SystemOperator);
  // Held by pointer so that the test can destroy the page at a chosen moment, as the file is
  // written by its destructor.
  auto page = std::make_unique<CPropStoreInformation>(context_, nullptr);
  EXPECT_EQ(page->edit(0)->text(), "Fresh");
  page->edit(0)->setText("Fresh Market");
  page->edit(2)->setText("Springfield");
  // setText does not emit editingFinished, so the test does it. The slot stores the texts and,
  // since the name differs from the shown one, reports the change.
  emit page->edit(0)->editingFinished();
  EXPECT_EQ(data_.store().storeName, "Fresh Market");
  EXPECT_EQ(storeChanges_, 1);  // the tree shows the store's name
  page.reset();                 // the city was never left: it is stored as the page goes
  // The comment line, [files] and [other] come through unchanged. "combi" stands ahead of
  // "address" though it is set last, so the order in the file is not the order of the calls.
  EXPECT_EQ(folder_.read("VexoGui.ini"),
            crLf({"; the configuration program's settings", "[files]", "inputfile=in.txt",
                  "outputfile=out.txt", "logfile=log.txt", "progressfile=progress.txt",
                  "VexoIniFile=vexo.ini", "[store]", "storename=Fresh Market", "combi=1",
                  "address=", "city=Springfield",
                  "contactperson=", "telephone=", "zipcode=", "[other]", "kept=yes"}));
  EXPECT_EQ(messages_, QStringList{});

  std::filesystem::remove(folder_.file("VexoGui.ini"));
  // A folder under the file's name makes the page unable to load or save its settings, which
  // brings out the failure message.
  std::filesystem::create_directory(folder_.file("VexoGui.ini"));
  // A temporary, destroyed at the end of this statement, so its destructor has tried to write
  // before the next line looks at the messages.
  CPropStoreInformation(context_, nullptr);
  EXPECT_EQ(messages_, QStringList{vexoString(201)});
}

// Tab runs top to bottom: the texts, the departments box, its buttons.
TEST_F(StorePagesTest, TheStoreInformationTabsTopToBottom) {
  logIn(UserLevel::SystemOperator);
  CPropStoreInformation page(context_, nullptr);
  std::vector<QWidget*> order;
  for (int i = 0; i < 6; ++i) order.push_back(page.edit(i));
  for (QWidget* next : std::initializer_list<QWidget*>{page.combiBox(), page.passwordButton(),
                                                       page.settingsButton()}) {
    order.push_back(next);
  }
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    QWidget* next = order[i]->nextInFocusChain();
    // Widgets that take no focus, such as labels, are also in the chain and are stepped over. The
    // loop stops at the expected widget or at the first other one that can take focus, which then
    // fails the check.
    while (next != order[i + 1] && next->focusPolicy() == Qt::NoFocus) {
      next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, order[i + 1]) << i;
  }
}

TEST_F(StorePagesTest, TheEngineSettingsFileOpensInTheDesktopsEditor) {
  logIn(UserLevel::SystemOperator);
  CPropStoreInformation page(context_, nullptr);
  QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
  // "vexo.ini" is named in the settings but not there yet, so the button gives a message and opens
  // nothing.
  EXPECT_EQ(messages_, QStringList{vexoString(227)});
  EXPECT_TRUE(opened_.empty());
  // Only the file's presence is checked before it is opened; its contents play no part.
  folder_.write("vexo.ini", "[STORE]\r\n");
  QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
  EXPECT_EQ(opened_, std::vector<std::string>{folder_.file("vexo.ini")});
}

// --- store font size -----------------------------------------------------

TEST_F(StorePagesTest, WithoutTheEngineSettingsFileTheFontSizePageCannotBeLeft) {
  logIn(UserLevel::SystemOperator);
  // Gives the page a type to show. Without one shownType_ would stay -1 and isValid would go on
  // returning true.
  data_.addScaleType({"SKAP", 84, ConnectionKind::Network, "net"});
  CPropStoreFontSize page(context_, nullptr);
  EXPECT_TRUE(page.isValid());  // nothing to keep until it is looked at
  page.show();
  EXPECT_EQ(messages_, QStringList{vexoString(220).arg("SKAP")});
  // The boxes are filled although the file is missing: this is what FontSizeSettings::read gives
  // for settings without entries.
  EXPECT_EQ(page.edit(0)->text(), "2");
  // The shown values are in range, but there is no file to write them to, so the save fails and
  // adds the second message.
  EXPECT_FALSE(page.isValid());
  EXPECT_EQ(messages_.size(), 2);
  // An empty file is enough, as saving asks only that it exists and then writes the values into
  // it.
  folder_.write("vexo.ini", "");
  EXPECT_TRUE(page.isValid());
}

}  // namespace
}  // namespace configurator
