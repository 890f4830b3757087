/*
 * These tests run the progress dialog against a small shell script that takes the engine's place.
 * The script and the test steer each other through files in a temporary folder: the script leaves
 * a file to show how far it has come, and ends once the test creates "let-go". What the dialog
 * shows and returns can so be checked at a known point, without relying on timing.
 */
#include "indicator/progress_dialog.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace indicator {
namespace {

constexpr int kWaitMilliseconds = 30000;

// A program folder with a stand-in engine: a shell script.
class ProgressDialogTest : public ::testing::Test {
 protected:
  // Writes the script under the name the dialog starts, with the execute permission it needs to be
  // run. Call it before startEngine().
  void writeEngine(const std::string& body) {
    folder_.write("kelvra", "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(folder_.file("kelvra"), std::filesystem::perms::owner_all);
  }
  IndicatorRun run(std::vector<std::string> arguments = {}) const {
    return {folder_.path() + "/", std::move(arguments), ".\\progress.txt"};
  }
  bool waitForFile(const std::string& name) const {
    return QTest::qWaitFor([&] { return folder_.exists(name); }, kWaitMilliseconds);
  }

  // GoogleTest builds a new fixture for each test, so a "let-go" left by one test cannot release
  // the engine of another.
  testing_support::TempFolder folder_;
};

TEST_F(ProgressDialogTest, TheBarFollowsTheDotsAndStartsOverAfterTwenty) {
  // 25 dots with other bytes among them, then the engine waits to be let go.
  writeEngine(
      "printf '.x..' > progress.txt\n"
      "printf '......................' >> progress.txt\n"
      "while [ ! -f let-go ]; do sleep 0.05; done\nexit 3");
  ProgressDialog dialog(run());
  std::vector<int> values;
  // Connected before the engine starts, so that the first value is not missed. The signal comes
  // only when the value changes, so the list also shows that the bar goes from 20 straight to 1,
  // with no 0 between.
  QObject::connect(dialog.bar(), &QProgressBar::valueChanged,
                   [&values](int value) { values.push_back(value); });
  ASSERT_TRUE(dialog.startEngine());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return values.size() == 25; }, kWaitMilliseconds));
  std::vector<int> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(i);
  for (int i = 1; i <= 5; ++i) expected.push_back(i);
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(dialog.isVisible());
  folder_.write("let-go", "");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMilliseconds));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.exitCode(), 3);
}

TEST_F(ProgressDialogTest, AbortSendsTheBreakAndTheWindowStaysUntilTheEngineEnds) {
  // The engine runs in the folder, in a group of its own, with our arguments.
  writeEngine(
      "trap 'touch got-break; while [ ! -f let-go ]; do sleep 0.05; done; exit 7' INT\n"
      "echo \"$PWD $*\" > seen.tmp && mv seen.tmp seen.txt\n"
      "while :; do sleep 0.05; done");
  // The script moves seen.txt into place only when it is fully written, so waiting for the name is
  // enough to read whole contents. Its trap answers SIGINT with got-break and then holds on until
  // let-go, which keeps the engine alive after the break.
  ProgressDialog dialog(run({"-i", "in put.txt"}));
  ASSERT_TRUE(dialog.startEngine());
  dialog.show();
  ASSERT_TRUE(waitForFile("seen.txt"));
  EXPECT_EQ(folder_.read("seen.txt"), folder_.path() + " -i in put.txt\n");
  QTest::mouseClick(dialog.abortButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForFile("got-break"));
  dialog.close();  // the close box asks again, and does not close either
  // Gives the event loop time to carry out a close, so that a window still visible afterwards
  // means the request was refused.
  QTest::qWait(300);
  EXPECT_TRUE(dialog.isVisible());
  folder_.write("let-go", "");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMilliseconds));
  EXPECT_EQ(dialog.exitCode(), 7);
}

TEST_F(ProgressDialogTest, AMissingEngineGivesTheErrorBoxWithTheTexts) {
  QString caption, text;
  {
    // No script was written, so the start must fail. Replacing showError catches the texts instead
    // of opening a box.
    ProgressDialog dialog(run());
    dialog.showError = [&](const QString& c, const QString& t) { caption = c, text = t; };
    EXPECT_FALSE(dialog.startEngine());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.abortButton()->text(), "Abort");
  }
  EXPECT_EQ(caption, "VEXO Kelvra - Progress Indicator");
  EXPECT_EQ(text, "Can't start the VEXO Kelvra. Probably the file 'kelvra.exe' is missing.");

  // The shop's own texts, a caption cut to 79 characters.
  folder_.write("kelvra_ind.ini", "[Strings]\r\nAbortButton=Stop\r\nWindowCaption=" +
                                      std::string(90, 'c') + "\r\nCannotStart=No engine\r\n");
  // A second dialog is needed: the button already has its new text before startEngine(), so the
  // ini file must be there when the dialog is built.
  ProgressDialog dialog(run());
  dialog.showError = [&](const QString& c, const QString& t) { caption = c, text = t; };
  EXPECT_EQ(dialog.abortButton()->text(), "Stop");
  EXPECT_FALSE(dialog.startEngine());
  EXPECT_EQ(caption, QString(79, 'c'));
  EXPECT_EQ(dialog.windowTitle(), QString(79, 'c'));
  EXPECT_EQ(text, "No engine");
}

}  // namespace
}  // namespace indicator
