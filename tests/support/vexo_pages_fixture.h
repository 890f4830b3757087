#pragma once

// A program folder for the configuration program's pages: a small store
// in memory, the settings file, and a stand-in engine (a shell script)
// that records its command line and input file and leaves the run log the
// test chose. Messages, questions and dialogs are answered by the test.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "configurator/gui/base/vexo_context.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

using configurator::CScale;
using configurator::CStoreData;
using configurator::CStoreInfo;
using configurator::CUserManager;
using configurator::UserLevel;
using configurator::VexoContext;
using configurator::vexoString;

constexpr int kWaitMilliseconds = 30000;

// Run n records its working folder, arguments and input file; its log is
// "answer-n" or "answer" when the test wrote one, one success line
// otherwise; "journal-n", when the test wrote one, becomes the store's
// delivery journal, as the engine's run adds to it. With "hang" it waits
// for the break, and then for "let-go" before it writes its break status;
// with "nolog" it leaves no log at all.
const char* const kStandInEngine = R"(#!/bin/sh
n=$(( $(cat runs 2>/dev/null || echo 0) + 1 ))
echo $n > runs
echo "$PWD" > cwd-$n.txt
for argument in "$@"; do echo "$argument"; done > args-$n.txt
cp "$3" input-$n.txt
printf '...' > "$9"
if [ -f hang ]; then
  trap 'touch interrupted; while [ ! -f let-go ]; do sleep 0.05; done
        printf "US7\r\n" > "$7"; exit 4' INT
  touch started
  while :; do sleep 0.05; done
fi
[ -f journal-$n ] && cp journal-$n journal.txt
[ -f nolog ] && exit 3
if [ -f answer-$n ]; then cp answer-$n "$7"
elif [ -f answer ]; then cp answer "$7"
else printf 'SOK,net,0\r\n' > "$7"; fi
)";

const char* const kSettings =
    "; the configuration program's settings\r\n"
    "[files]\r\ninputfile=in.txt\r\noutputfile=out.txt\r\nlogfile=log.txt\r\n"
    "progressfile=progress.txt\r\nVexoIniFile=vexo.ini\r\n"
    "[store]\r\nstorename=Fresh\r\ncombi=1\r\n"
    "[other]\r\nkept=yes\r\n";

inline CScale testScale(int number, std::vector<int> departments, std::string name,
                        std::vector<std::string> parameters = {}) {
  CScale made;
  made.number = number;
  made.departments = std::move(departments);
  made.typeName = "SKAP";
  made.presetKeys = 84;
  made.presetMap = "A";
  made.subDriverTag = "net";
  made.name = std::move(name);
  made.parameters = std::move(parameters);
  return made;
}

class VexoPagesFixture : public ::testing::Test {
 protected:
  VexoPagesFixture()
      : users_(folder_.file("VexoGui.ini"), "factory", "code"),
        context_{data_,
                 users_,
                 folder_.path() + "/",
                 {},
                 [this] { return saveAllWorks_; },
                 [this] { ++storeChanges_; }} {
    folder_.write("VexoGui.ini", kSettings);
    folder_.write("kelvra", kStandInEngine);
    std::filesystem::permissions(folder_.file("kelvra"), std::filesystem::perms::owner_all);
    context_.prompts.showMessage = [this](const QString& text, bool) { messages_ << text; };
    context_.prompts.ask = [this](const QString& question) {
      asked_ << question;
      return answer_;
    };
    context_.prompts.askKeeping = [this](const QString& question) {
      asked_ << question;
      return answer_;
    };
    context_.prompts.runDialog = [this](QDialog& dialog) {
      if (auto* engine = qobject_cast<configurator::CRunEngineDialog*>(&dialog)) {
        return whileEngineRuns_ ? whileEngineRuns_(*engine) : engine->exec() == QDialog::Accepted;
      }
      return fillDialog_(dialog);
    };
    context_.prompts.openFile = [this](const std::string& path) { opened_.push_back(path); };
    CStoreInfo store;
    store.storeName = "Fresh";
    store.combi = 1;
    data_.setStore(store);
    data_.addDepartment({1, "Fruit"});
    data_.addDepartment({2, "Deli"});
    data_.addScale(testScale(11, {1}, "Fruit 1", {"10.0.0.11", "1"}));
    data_.addScale(testScale(12, {2, 1}, "Deli 1", {"10.0.0.12", "1"}));
    data_.addScale(testScale(13, {2}, "Deli 2", {"10.0.0.13", "1"}));
    data_.addClerk({1, "ANN"});
    data_.addClerk({2, "BOB"});
  }

  void logIn(UserLevel level) {
    ASSERT_TRUE(users_.logIn(level, level == UserLevel::Standard ? "" : "factory"));
  }
  int runs() const { return folder_.exists("runs") ? std::stoi(folder_.read("runs")) : 0; }
  QString failure(const QString& scaleName, int text) const {
    return scaleName + ": " + vexoString(text);
  }

  testing_support::TempFolder folder_;
  CStoreData data_;
  CUserManager users_;
  VexoContext context_;
  QStringList messages_;
  QStringList asked_;
  bool answer_ = true;
  bool saveAllWorks_ = true;
  int storeChanges_ = 0;
  std::vector<std::string> opened_;
  std::function<bool(configurator::CRunEngineDialog&)> whileEngineRuns_;
  std::function<bool(QDialog&)> fillDialog_ = [](QDialog&) { return false; };
};

}  // namespace testing_support
