// netscale: simulated network scales for the network sub-driver's tests and
// benchmarks. Each --scale D listens on 127.0.0.D (or on another loopback
// network, --network), port 2000 + D, keeps the records of its files in
// memory (from --records at start, then as the driver writes them) and
// answers the scale protocol's requests; --behave and --reply make a scale
// a bad peer (see --help). It runs until a signal (SIGTERM, SIGINT) ends it.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_info.h"
#include "platform/os_file.h"
#include "platform/threads.h"
#include "tools/net_scale/options.h"
#include "tools/net_scale/record_loader.h"
#include "tools/net_scale/record_store.h"
#include "tools/net_scale/scale_server.h"
#include "tools/net_scale/trace_log.h"

namespace {

constexpr const char* kUsage =
    "usage: netscale --scale D [--scale D]... [--network A.B.C] [--records DIR]\n"
    "                [--trace FILE] [--ready FILE] [--capacity N]\n"
    "                [--behave D:KIND[:N]]... [--reply D:N:HEX]...\n"
    "  --scale D           a simulated scale (D from 1 to 254) on 127.0.0.D, port 2000 + D\n"
    "  --network A.B.C     the scales listen on A.B.C.D instead (another loopback\n"
    "                      network such as 127.1.2, so that two runs do not meet)\n"
    "  --records DIR       scale D starts with the records of DIR/D/F.hex, F the file\n"
    "                      number in lowercase hex (DIR/5/25.hex: file 0x25 of scale 5),\n"
    "                      one record a line in hex figures; lines starting with # skipped\n"
    "  --trace FILE        appends every request (D > HH ..), reply (D < HH ..),\n"
    "                      connection (D open) and its end (D closed), one a line\n"
    "  --ready FILE        written once every scale listens\n"
    "  --capacity N        a file that holds N records takes no record with a new key\n"
    "  --behave D:silent   scale D reads requests and never answers\n"
    "  --behave D:drop:N   scale D closes the connection when request N arrives\n"
    "  --behave D:flood:N  scale D answers request N with bytes AA without end\n"
    "  --behave D:flood:N:COUNT  ... with COUNT bytes AA, then serves on\n"
    "  --behave D:cut:N    scale D sends half its answer to request N, then closes\n"
    "  --behave D:pause:N:MS  scale D sends half its answer to request N, the rest\n"
    "                      MS milliseconds later\n"
    "  --behave D:late:N:MS  scale D answers the Nth request it gets (counted over\n"
    "                      all its connections) MS milliseconds late, whole\n"
    "  --behave D:refuse   scale D does not listen: connections are refused\n"
    "  --reply D:N:HEX     scale D answers request N of each connection (the first\n"
    "                      is 1) with these bytes instead (empty: no answer); the\n"
    "                      request is not carried out\n"
    "Requests (byte 0 the opcode, byte 1 the file, keys 4 bytes big-endian):\n"
    "  F0 file key  read     F7 file key  the next record (key 0: the first)\n"
    "  F1 file rec  write    F2 file      empty the file   F3 file key  delete\n"
    "Replies: the record, 06 done, E0 bad request, E2 no such record, E3 file full.\n";

bool writeReadyFile(const std::string& name) {
  platform::OsFile ready;
  return ready.open(name, platform::OpenMode::WriteBinary) && ready.write("ready\n") &&
         ready.close();
}

}  // namespace

int main(int argc, char** argv) {
  // Installed, the simulator carries a name that says what it is: it
  // answers to the name it was started by.
  std::string_view self = common::programNameOf(argv[0]);
  if (common::answerAboutRequest({argv, argv + argc}, self, kUsage, std::cout)) return 0;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  net_scale::Options options;
  std::string error;
  if (!net_scale::parseOptions(arguments, options, error)) {
    std::cerr << "netscale: " << error << "\n" << kUsage;
    return 2;
  }
  auto trace = std::make_shared<net_scale::TraceLog>();
  if (!options.traceFile.empty() && !trace->open(options.traceFile)) {
    std::cerr << "netscale: cannot open the trace " << options.traceFile << "\n";
    return 1;
  }
  // Every scale listens before any thread starts, so a failure ends the
  // program before it serves anyone.
  std::vector<std::shared_ptr<net_scale::ScaleServer>> servers;
  for (auto& [number, behaviour] : options.scales) {
    net_scale::RecordStore store(options.capacity);
    if (!options.recordsFolder.empty() &&
        !net_scale::loadRecords(options.recordsFolder, number, store, error)) {
      std::cerr << "netscale: " << error << "\n";
      return 1;
    }
    if (behaviour.refuse) continue;
    auto server = std::make_shared<net_scale::ScaleServer>(
        options.network, number, std::move(behaviour), std::move(store), trace);
    if (!server->listen()) {
      std::cerr << "netscale: cannot listen on " << server->address() << " port " << server->port()
                << "\n";
      return 1;
    }
    servers.push_back(std::move(server));
  }
  // Each thread holds its scale, so returning from main never leaves one
  // serving a scale that is gone.
  std::vector<std::unique_ptr<platform::KVThread>> threads;
  for (const auto& server : servers) {
    threads.push_back(std::make_unique<platform::KVThread>());
    if (threads.back()->start([server] { server->run(); }) != 0) {
      std::cerr << "netscale: cannot start the thread of scale " << server->number() << "\n";
      return 1;
    }
  }
  if (!options.readyFile.empty() && !writeReadyFile(options.readyFile)) {
    std::cerr << "netscale: cannot write " << options.readyFile << "\n";
    return 1;
  }
  // The scales serve until a signal ends the process. A scale's thread ends
  // only when its listener fails; when every scale refuses, there is
  // nothing to wait for but the signal.
  for (const auto& thread : threads) thread->wait();
  if (threads.empty()) platform::KVThreadEvent().wait();
  return 1;
}
