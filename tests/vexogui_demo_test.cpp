// The configuration program on the demo store, as a shop's staff uses it:
// the clerks and the date and time sent through the real engine and
// sub-drivers reach the simulated scales.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "configurator/main_window.h"
#include "configurator/run_engine_dialog.h"
#include "configurator/store_clerks_page.h"
#include "configurator/store_date_time_page.h"
#include "configurator/vexo_application.h"
#include "configurator/vexo_sheet.h"
#include "platform/tcp_socket.h"
#include "tests/support/demo_store.h"
#include "tests/support/qt_print.h"

namespace {

using testing_support::DemoStore;
using Lines = std::vector<std::string>;

int freePort() {
  platform::TcpListener listener;
  listener.listenLoopback(0, 1);
  return listener.port();
}

// The lines of `lines` that contain `part`.
Lines linesWith(const Lines& lines, const std::string& part) {
  Lines found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

class VexoGuiDemoTest : public ::testing::Test {
 protected:
  VexoGuiDemoTest() {
    platform::makeLink(testing_support::programPath("kelvra"), demo_.store().file("kelvra"));
    vexo_ = std::make_unique<configurator::VexoApplication>(
        std::vector<std::string>{demo_.store().file("VexoGui"), "-STANDARDUSER"},
        configurator::VexoApplication::Ports{freePort(), freePort()});
    vexo_->prompts().showMessage = [this](const QString& text, bool) { messages_ << text; };
    vexo_->prompts().runDialog = [this](QDialog& dialog) {
      engineRuns_ += qobject_cast<configurator::CRunEngineDialog*>(&dialog) != nullptr;
      return dialog.exec() == QDialog::Accepted;
    };
  }

  template <typename Page>
  Page* storePage(const char* title) {
    if (!vexo_->start()) return nullptr;
    return dynamic_cast<Page*>(vexo_->mainWindow()->sheet()->page(title));
  }

  DemoStore demo_;
  std::unique_ptr<configurator::VexoApplication> vexo_;
  QStringList messages_;
  int engineRuns_ = 0;
};

TEST_F(VexoGuiDemoTest, ClerksReachEveryScale) {
  ASSERT_TRUE(demo_.ready());
  auto* page = storePage<configurator::CPropStoreClerks>("Store clerks");
  ASSERT_NE(page, nullptr) << messages_.join("\n").toStdString();
  QTest::mouseClick(page->sendButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(engineRuns_, 1);
  EXPECT_EQ(demo_.crLfLines("vexogui_log.txt"), (Lines{"SOK,net,0", "SOK,lq30,0", "SOK,skapc,0"}));
  // Each network scale's clerks were deleted, then ANN (1) and BOB (2) written.
  Lines trace = demo_.lfLines("net-trace.txt");
  for (const char* scale : {"11", "12", "13"}) {
    Lines requests = linesWith(trace, std::string(scale) + " > ");
    ASSERT_EQ(requests.size(), 3u) << demo_.read("net-trace.txt");
    EXPECT_EQ(requests[0], std::string(scale) + " > F2 27");
    EXPECT_EQ(requests[1].rfind(std::string(scale) + " > F1 27 00 00 00 01 41 4E 4E 20", 0), 0u);
    EXPECT_EQ(requests[2].rfind(std::string(scale) + " > F1 27 00 00 00 02 42 4F 42 20", 0), 0u);
  }
  EXPECT_NE(demo_.read("lq30-received.txt").find("ANN"), std::string::npos)
      << demo_.read("lq30-received.txt");
  EXPECT_NE(demo_.read("skapc-received.txt").find("BOB"), std::string::npos)
      << demo_.read("skapc-received.txt");
}

TEST_F(VexoGuiDemoTest, TheDateAndTimeTurnEveryLineGreen) {
  ASSERT_TRUE(demo_.ready());
  auto* page = storePage<configurator::CPropStoreDateTime>("Store date and time");
  ASSERT_NE(page, nullptr) << messages_.join("\n").toStdString();
  page->clock = [] { return platform::LocalTime{2026, 12, 15, 7, 30, 0, 2}; };
  page->checkAll(true);
  QTest::mouseClick(page->sendButton(), Qt::LeftButton);
  EXPECT_EQ(messages_, QStringList{});
  ASSERT_EQ(page->checkList()->count(), 5);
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
