// The engine's per-line costs: splitting a file into lines, and a command
// through the whole back-office side of a run (pre-translation, inspection,
// department-to-scale, preset database, translation) on the definitions of
// bench/engine_road.sh.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/scratch_store.h"
#include "common/text_line_list.h"
#include "engine/base/record_set.h"
#include "engine/run/processor.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"

namespace {

constexpr int kCommands = 10000;

std::string commandLines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += "01N" + std::to_string(i) + ";ARTICLE " + std::to_string(i) + ";" +
             std::to_string(i % 9999) + ";" + std::to_string(i % 2 + 1) + "\r\n";
  }
  return bytes;
}

void BM_SplitLines(benchmark::State& state) {
  const std::string bytes = commandLines(40000);  // about 1 MiB, one read block
  for (auto _ : state) {
    // Built anew for each iteration, so that growing and freeing the list counts as part of the
    // split.
    common::TextLineList lines;
    common::TextLineList::splitLines(bytes, lines);
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SplitLines);

// Names are relative, so `store` must still be the current folder's owner when this runs. The
// definitions fit the lines of commandLines(): "01" leads to plu.def and "N" to WRITE, whose
// section lists number, text, price and scale in the order in which the lines hold them.
void writeRoadStore(bench_support::ScratchStore& store) {
  store.write("protocol/bo/header.def",
              "1,type,DATATYPE,2,1,2,2,2,,,,,\r\n2,command,CMD,2,1,1,1,1,,,,,\r\n"
              "[DATATYPE]\r\n01=plu.def\r\n[CMD]\r\nN=WRITE\r\n");
  store.write("protocol/bo/plu.def",
              "[WRITE, r]\r\n1,number,PLUNR,1,2,;,1,999999,,,,,\r\n"
              "2,text,PLUNAME,2,2,;,0,30,,,,,\r\n3,price,PRICE,1,2,;,0,9999,,,,,\r\n"
              "4,scale,SCALE,1,2,;,1,99,,,,,\r\n");
  // These are the two tags that config.cfg gives to scale 2 and scale 1, so every command finds a
  // definition for its scale.
  for (const char* tag : {"lq", "skap"}) {
    store.write(std::string("protocol/") + tag + "/plu.def",
                "[WRITE, w]\r\n1,kind,KIND,2,1,1,1,1,,P,,,\r\n"
                "2,plu,PLUNR,1,2,,1,999999,,,,,\"acl(0,6)\"\r\n"
                "3,text,PLUNAME,2,2,;,0,20,,,,,\r\n4,price,PRICE,1,2,\\r\\n,0,9999,,,,,\r\n");
    store.write(std::string("protocol/") + tag + "/config/config.def", "");
    store.write(std::string("protocol/") + tag + "/config/confgen.def",
                "1,s,SCALE,2,2,;,,,S=,,,,\r\n");
  }
  store.write("config.cfg",
              "1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"\r\n2,\"2\",\"T\",0,\"A\",0,0,\"lq\","
              "\"two\"\r\n");
  store.write("subdrivs.cfg",
              "\"Serial\",\"lq\",\".\\\\lq\\\\\",\"fake.sh\",1,1000000,60\r\n"
              "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"fake.sh\",1,1000000,60\r\n");
  store.write("input.txt", commandLines(kCommands));
}

void BM_CommandThroughTheProcessor(benchmark::State& state) {
  bench_support::ScratchStore store;
  writeRoadStore(store);
  for (auto _ : state) {
    // Loading the configuration is kept out of the time. The record set is new in each iteration,
    // so the count checked after run() is that of this run alone.
    state.PauseTiming();
    engine::ConfigurationManager configuration;
    configuration.load(".\\config.cfg", ".\\subdrivs.cfg");
    engine::PluPresetDb presets;  // starts empty, as in a new store
    engine::RecordSet records;
    state.ResumeTiming();
    engine::Processor processor(records, configuration, presets, 1, ".\\", "bo", "");
    // A run that fails or yields another number of records ends the benchmark with an error, so no
    // time is reported for part of the work. SkipWithError() does not leave the loop by itself,
    // hence the break.
    if (!processor.run(".\\input.txt", "header.def", "", "") || records.size() != kCommands) {
      state.SkipWithError("the commands did not go through");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_CommandThroughTheProcessor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
