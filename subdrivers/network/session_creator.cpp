#include "subdrivers/network/session_creator.h"

#include <iostream>
#include <map>
#include <memory>

#include "subdrivers/network/run_input.h"
#include "subdrivers/network/run_output.h"
#include "subdrivers/network/session_manager.h"

namespace network {

namespace {

constexpr std::size_t kLongestInputLine = 19999;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Starts a session per scale with work, keeping at most kMostSessions
// running: the one with the lowest scale number is awaited first.
void serveScales(const ScaleTable& scales, CommandLists& lists, const SessionShared& shared) {
  std::map<int, std::unique_ptr<SessionManager>> running;
  for (int scale = 1; scale < ScaleTable::kScales; ++scale) {
    std::vector<std::string>& lines = lists[scale];
    if (lines.empty()) continue;
    if (!scales[scale].defined()) {
      for (const std::string& line : lines) {
        shared.log.push("\"EN2\"," + std::to_string(scale) + "," + line);
        shared.progress.countOne();
      }
      continue;
    }
    if (running.size() == SessionCreator::kMostSessions) {
      running.begin()->second->wait();
      running.erase(running.begin());
    }
    auto session = std::make_unique<SessionManager>(scale, scales[scale], std::move(lines), shared);
    if (session->start()) {
      running.emplace(scale, std::move(session));
    } else {
      session->run();  // no thread to be had: the scale is served all the same
    }
  }
  for (auto& [scale, session] : running) session->wait();
}

}  // namespace

int SessionCreator::run(const std::vector<std::string>& arguments) {
  Arguments options;
  if (!options.parse(arguments)) {
    std::cout << usageLine(arguments.empty() ? "" : arguments[0]) << "\n";
    return -2;
  }
  QueueFileWriter log;
  if (!log.start(options.log)) return -3;
  if (options.debug) log.queue().push("# SKAP ethernet driver version v1.10 (for Windows)");

  ScaleTable scales;
  if (!scales.read(options.configuration)) {
    log.queue().push("\"ED2\"," + quoted(options.configuration));
    return -4;
  }
  std::optional<std::vector<std::string>> input = readTextLines(options.input, kLongestInputLine);
  if (!input) {
    log.queue().push("\"ED2\"," + quoted(options.input));
    return -5;
  }
  CommandLists lists;
  lists.sort(*input);
  input.reset();
  lists.spread(scales);
  ProgressCounter progress;
  progress.setTotal(lists.total());

  QueueFileWriter output;
  if (!output.start(options.output)) {
    log.queue().push("\"ED3\"," + quoted(options.output));
    return -6;
  }
  ProgressWriter progressWriter;
  if (!progressWriter.start(options.progress, progress)) {
    log.queue().push("\"ED3\"," + quoted(options.progress));
    return -7;
  }

  for (const std::string& line : lists[CommandLists::kInvalid]) {
    log.queue().push("\"EP5\",\"-1\"," + line);
    progress.countOne();
  }
  SessionShared shared{log.queue(),   output.queue(),           progress,
                       options.debug, options.programDirectory, replyWaitMilliseconds_};
  serveScales(scales, lists, shared);

  // The writers are stopped in this order by their destructors as well;
  // done here so that the files are complete when the run returns. An
  // output file that could not be written to its end (a full disk) is
  // said in the log, so that the run does not pass for a success.
  output.stop();
  progressWriter.stop();
  if (output.failed()) log.queue().push("\"ED3\"," + quoted(options.output));
  log.stop();
  if (output.failed()) return -6;
  return log.failed() ? -3 : 0;
}

}  // namespace network
