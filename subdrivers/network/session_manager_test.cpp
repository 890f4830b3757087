#include "subdrivers/network/session_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/break_signal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace network {
namespace {

using Lines = std::vector<std::string>;

using testing_support::bytes;

// A scale on a loopback port that serves its connections one after the
// other and answers their requests from a script: reply n goes to the nth
// request over all connections, nothing for an unset reply, an empty reply
// closes the connection, and the scale stays silent once the script is
// used up.
class ScriptedScale {
 public:
  explicit ScriptedScale(std::vector<std::optional<std::string>> replies)
      : replies_(std::move(replies)) {
    listener_.listenLoopback(0, 1);
    thread_.start([this] { serve(); });
  }
  ~ScriptedScale() { finish(); }
  int port() const { return listener_.port(); }
  /// The requests received, once the session has ended (and so closed its
  /// connection, which ends the scale's thread).
  const Lines& requests() {
    finish();
    return requests_;
  }

 private:
  void serve() {
    std::string buffer(65536, '\0');
    while (listener_.waitForConnection() == platform::TcpListener::WaitResult::Connection) {
      platform::TcpSocket connection = listener_.accept();
      for (long got; (got = connection.receive(buffer.data(), buffer.size())) > 0;) {
        std::size_t n = requests_.size();
        requests_.push_back(buffer.substr(0, static_cast<std::size_t>(got)));
        if (n >= replies_.size() || !replies_[n]) continue;
        if (replies_[n]->empty()) break;  // an empty reply: the scale hangs up
        connection.sendAll(*replies_[n]);
      }
    }
  }

  void finish() {
    if (finished_) return;
    listener_.wake();
    thread_.wait();
    finished_ = true;
  }

  std::vector<std::optional<std::string>> replies_;
  bool finished_ = false;
  Lines requests_;
  platform::TcpListener listener_;
  platform::KVThread thread_;
};

// A session of scale 4 run on the test's thread; its log and output lines.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    folder_.write("protocol/S_1/25.def", "1,\"PLU\",1,4,,,3,\r\n2,\"NAME\",4,2,,,4,\r\n");
    progress_.setTotal(100);
  }
  ~SessionTest() override { platform::clearBreakRequest(); }

  void run(int port, const Lines& lines, bool debug = false) {
    ScaleEntry entry{"127.0.0.1", port, "S", "1"};
    SessionShared shared{log_, output_, progress_, debug, folder_.path() + "/", 100};
    SessionManager(4, entry, lines, shared).run();
    logLines_ = log_.takeAll();
    outputLines_ = output_.takeAll();
  }

  testing_support::TempFolder folder_;
  LineQueue log_, output_;
  ProgressCounter progress_;
  Lines logLines_, outputLines_;
};

struct AnswerCase {
  const char* line;
  std::string reply;
  Lines log;  ///< without debug lines
};

TEST_F(SessionTest, EachReplyGivesItsResultLine) {
  const AnswerCase cases[] = {
      {"4,\"W\",25,1,\"AB\"", bytes({0x06}), {}},
      {"4,\"W\",25,1,\"AB\"", bytes({0xE0}), {"\"ES0\",4,4,\"W\",25,1,\"AB\" "}},
      {"4,\"W\",25,1,\"AB\"", bytes({0xE3}), {"\"ES3\",4,4,\"W\",25,1,\"AB\" "}},
      {"4,\"W\",25,1,\"AB\"",
       bytes({0x15}),
       {"4,\"Received unknown byte\",15,4,\"W\",25,1,\"AB\" "}},
      {"4,\"W\",25,1,\"AB\"", bytes({0x06, 0x06}), {"4,\"unknown reply\",4,\"W\",25,1,\"AB\" "}},
      {"4,\"W\",25,1,\"AB\"", "", {"4,\"unknown reply\",4,\"W\",25,1,\"AB\" "}},
      {"4,D,25,1", bytes({0xE2}), {}},
      {"4,D,25,1", bytes({0xE0}), {"\"ES0\",4,4,D,25,1 "}},
      {"4,D,25,1", bytes({0xE3}), {"4,\"Received unknown byte\",E3,4,D,25,1 "}},
      {"4,D,25,0", bytes({0x06, 0x00}), {"4,unknown reply,4,D,25,0 "}},
      {"4,\"R\",25,1", bytes({0xE2}), {}},
      {"4,\"R\",25,1", bytes({0xE0}), {"\"ES0\",4,4,\"R\",25,1 "}},
      // A scale that hangs up instead of answering a read gives the
      // decoding error of a record without bytes.
      {"4,\"R\",25,1", "", {"\"EP3\",4,\"\",2,4,\"R\",25,1"}},
      {"4,\"R\",25,1",
       bytes({0, 0, 0, 1, 'A'}),
       {"\"EP3\",4,\"" + std::string() + "\",2,4,\"R\",25,1"}},
  };
  for (const AnswerCase& c : cases) {
    ScriptedScale scale({c.reply});
    run(scale.port(), {c.line});
    Lines expected = c.log;
    // The definition path appears in the decoding error.
    for (std::string& line : expected) {
      std::size_t at = line.find("\"\",");
      if (at != std::string::npos) line.insert(at + 1, folder_.file("protocol/S_1/25.def"));
    }
    EXPECT_EQ(logLines_, expected) << c.line;
  }
}

TEST_F(SessionTest, DebugShowsTheBytesBothWaysAndTheSuccess) {
  ScriptedScale scale({bytes({0x06})});
  run(scale.port(), {"4,\"W\",25,1,\"AB\""}, true);
  EXPECT_EQ(logLines_,
            (Lines{"4,\"Successfully opened connection.\"",
                   "4,\"send bytes\",\"F1 25 00 00 00 01 41 42 \"", "4,\"received bytes\",\"06 \"",
                   "4,\"success\",4,\"W\",25,1,\"AB\" ", "4,\"Communication port closed\""}));
}

TEST_F(SessionTest, ReadingAFileAsksForTheRecordAfterEachKey) {
  ScriptedScale scale({bytes({0, 0, 0, 7, 'A', 'B'}), bytes({0, 0, 1, 2, 'C', 0}), bytes({0xE2})});
  run(scale.port(), {"4,\"R\",25,0"});
  EXPECT_EQ(outputLines_, (Lines{"4,25,7,\"AB\"", "4,25,102,\"C \""}));
  EXPECT_EQ(logLines_, Lines{});
  EXPECT_EQ(scale.requests(),
            (Lines{bytes({0xF7, 0x25, 0, 0, 0, 0}), bytes({0xF7, 0x25, 0, 0, 0, 7}),
                   bytes({0xF7, 0x25, 0, 0, 1, 2})}));
}

TEST_F(SessionTest, ThreeRequestsWithoutReplyEndTheSession) {
  ScriptedScale scale({bytes({0x06})});
  run(scale.port(), {"4,D,25,1", "4,D,25,2", "4,D,25,3"});
  EXPECT_EQ(logLines_, (Lines{"\"EN9\",4", "\"EN6\",4,4,D,25,2", "\"EN6\",4,4,D,25,3"}));
  // The first line is sent once, the second three times.
  EXPECT_EQ(scale.requests().size(), 4u);
  // One line and two lost attempts, then the two lines given up.
  EXPECT_EQ(progress_.percent(), 5);
}

TEST_F(SessionTest, AReadThatStopsAnsweringIsAskedAgainForTheSameRecord) {
  ScriptedScale scale({bytes({0, 0, 0, 7, 'A', 'B'})});
  run(scale.port(), {"4,\"R\",25,0", "4,D,25,1"});
  EXPECT_EQ(outputLines_, Lines{"4,25,7,\"AB\""});
  EXPECT_EQ(logLines_, (Lines{"\"EN9\",4", "\"EN6\",4,4,\"R\",25,0", "\"EN6\",4,4,D,25,1"}));
  Lines expected(4, bytes({0xF7, 0x25, 0, 0, 0, 7}));
  expected[0] = bytes({0xF7, 0x25, 0, 0, 0, 0});
  EXPECT_EQ(scale.requests(), expected);
}

TEST_F(SessionTest, AScaleThatCannotBeReachedGetsEveryLineWithTheCode) {
  platform::TcpListener closed;
  closed.listenLoopback(0, 1);
  int port = closed.port();
  closed.close();
  run(port, {"4,D,25,1", "4,\"R\",25,2"});
  EXPECT_EQ(logLines_, (Lines{"\"EN5\",4", "\"EN5\",4,4,D,25,1", "\"EN5\",4,4,\"R\",25,2"}));
  EXPECT_EQ(progress_.percent(), 2);
}

TEST_F(SessionTest, ABreakLeavesEveryLineNotDoneWithEN6) {
  ScriptedScale scale({bytes({0x06}), bytes({0x06})});
  platform::requestBreak();
  run(scale.port(), {"4,D,25,1", "4,D,25,2", "4,D,25,3"});
  EXPECT_EQ(logLines_, (Lines{"\"EN6\",4,4,D,25,2", "\"EN6\",4,4,D,25,3"}));
  EXPECT_EQ(scale.requests().size(), 1u);
}

TEST_F(SessionTest, AReplyThatNeverEndsIsCutAndTheConnectionGivenUp) {
  ScriptedScale scale({std::string(Communicator::kLongestReply + 1024, '\x41')});
  run(scale.port(), {"4,\"R\",25,1", "4,D,25,1"});
  // Read in full pieces, the reply is cut at the limit and the session
  // given up. When a piece comes in short (the machine busy), the driver
  // takes it for the end of the reply (a record, or one too short) and the
  // rest answers the next line: the read gets at most one result line or
  // output line, the next line its result line.
  const Lines cut = {"4,\"unknown reply\",4,\"R\",25,1 ", "\"EN6\",4,4,D,25,1"};
  if (logLines_ != cut) {
    ASSERT_FALSE(logLines_.empty());
    ASSERT_LE(logLines_.size() + outputLines_.size(), 2u) << ::testing::PrintToString(logLines_);
    if (logLines_.size() == 2) {
      EXPECT_NE(logLines_[0].find("4,\"R\",25,1"), std::string::npos) << logLines_[0];
    }
    EXPECT_NE(logLines_.back().find("4,D,25,1"), std::string::npos) << logLines_.back();
  } else {
    EXPECT_EQ(outputLines_, Lines{});
  }
}

TEST_F(SessionTest, LinesThatCannotBeSentGetTheirLineAndTheNextOneIsTried) {
  ScriptedScale scale({bytes({0x06})});
  run(scale.port(), {"4,\"R\",25", "4,R,25,1", "4,\"S\",25,1", "4,D,25,1"});
  EXPECT_EQ(logLines_, (Lines{"\"EP5\",4,4,\"R\",25", "\"EP5\",4,4,R,25,1",
                              "\"S mode not implemented.\",4,4,\"S\",25,1"}));
  EXPECT_EQ(scale.requests(), Lines{bytes({0xF3, 0x25, 0, 0, 0, 1})});
}

}  // namespace
}  // namespace network
