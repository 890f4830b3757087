#pragma once

#include <string>
#include <vector>

#include "platform/threads.h"
#include "subdrivers/network/communicator.h"
#include "subdrivers/network/record_codec.h"
#include "subdrivers/network/run_input.h"
#include "subdrivers/network/run_output.h"

namespace network {

/// What every session of a run shares: the result queues, the progress
/// counter and the run's settings.
struct SessionShared {
  LineQueue& log;
  LineQueue& output;
  ProgressCounter& progress;
  bool debug = false;
  std::string programDirectory;
  /// How long a request waits for its reply, and each further piece of it.
  long replyWaitMilliseconds = 3000;
};

/// One scale's session: its command lines in order over one connection,
/// every outcome a line in the log or output queue, every line counted in
/// the progress. A request that gets no reply in its wait is sent again on
/// a new connection, so that its late reply is never taken for the answer
/// to a later request (Communicator); three requests of one line without a
/// reply end the session ("EN9"), as does a break or a new connection that
/// cannot be made (its opening code, as at the start); every line left then
/// gets "EN6", so no line of the input goes without a result line.
class SessionManager {
 public:
  SessionManager(int scale, const ScaleEntry& entry, std::vector<std::string> lines,
                 const SessionShared& shared);
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  /// Runs the session on a thread of its own; false when it cannot start.
  bool start();
  void wait() { thread_.wait(); }
  /// Runs the session on the calling thread.
  void run();

 private:
  enum class Pass { Handled, Retry, GaveUp, Abandoned, Interrupted, ConnectionLost };

  bool openConnection();
  /// A new connection after a request went unanswered; false, with the
  /// opening code in the log, when it cannot be made.
  bool reconnect();
  Pass handleLine(const std::string& line);
  Pass exchange(const RecordContext& context, std::string request);
  // The one-byte answer to a write (`write`) or a delete.
  void answerChange(const RecordContext& context, const std::string& reply, bool write);
  bool answerRead(const RecordContext& context, const std::string& reply);
  // "EN6" for every line from `first` on, each counted.
  void giveUpFrom(std::size_t first);
  void logBytes(const char* what, const std::string& bytes);
  void log(std::string line);

  int scale_;
  ScaleEntry entry_;
  std::vector<std::string> lines_;
  const SessionShared& shared_;
  std::string directory_;
  Communicator communicator_;
  std::string file_;  ///< the file number of the line in hand, in hexadecimal
  int attempts_ = 0;
  platform::KVThread thread_;
};

}  // namespace network
