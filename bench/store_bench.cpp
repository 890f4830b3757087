// Store-scale costs: the PLU preset database under 100,000 write commands
// and a delete-all, and department-to-scale conversion of 100,000 records.
#include <benchmark/benchmark.h>

#include "bench/scratch_store.h"
#include "engine/store/department_to_scale.h"
#include "engine/store/plu_preset_db.h"

namespace {

constexpr int kRecords = 100000;

// A database of kRecords entries spread over 20 scales, PLUs 1..5000 each.
void writeDatabase(bench_support::ScratchStore& store) {
  std::string bytes;
  // Entry 0 is scale 1, PLU 1 and entry 99,999 is scale 20, PLU 5000, so no pair of scale and PLU
  // occurs twice.
  for (int i = 0; i < kRecords; ++i) {
    bytes += "\"" + std::to_string(i % 20 + 1) + "\",\"" + std::to_string(i / 20 + 1) +
             "\",\"ARTICLE\",\"" + std::to_string(i % 84) + "\",\"KEY\"\r\n";
  }
  store.write("plupresets.dat", bytes);
}

// Applies `commands` to a freshly loaded copy of the database, timing only the update.
void timeUpdates(benchmark::State& state, const engine::RecordSet& commands) {
  for (auto _ : state) {
    // An update changes the database, so each iteration loads the file again, with the clock
    // stopped, and meets the same entries.
    state.PauseTiming();
    engine::PluPresetDb db;
    db.setFileName(".\\plupresets.dat");
    db.load();
    state.ResumeTiming();
    db.update(commands);
  }
}

engine::DataRecord pluCommand(const char* command, int scale, int plu) {
  engine::DataRecord record;
  record.setDataType("plu.def");
  record.setCommand(command);
  record.setScale(std::to_string(scale));
  record.setPluNumber(std::to_string(plu));
  record.setPluName("NEW NAME");
  return record;
}

void presetDbWrites(benchmark::State& state) {
  bench_support::ScratchStore store;
  writeDatabase(store);
  engine::RecordSet commands;
  // Each command hits an entry that writeDatabase() made. The pairs repeat every 5000 commands,
  // since 5000 is a multiple of 20: commands 0 and 5000 both address scale 1, PLU 1. So 5000
  // different entries are written, 20 times each.
  for (int i = 0; i < kRecords; ++i)
    commands.add(pluCommand("write", i % 20 + 1, (i * 7) % 5000 + 1));
  timeUpdates(state, commands);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(presetDbWrites)->Unit(benchmark::kMillisecond);

void presetDbDeleteAll(benchmark::State& state) {
  bench_support::ScratchStore store;
  writeDatabase(store);
  engine::RecordSet commands;
  // PLU 0 makes the command a delete-all. One command for each of the 20 scales covers the whole
  // database.
  for (int scale = 1; scale <= 20; ++scale) commands.add(pluCommand("delete", scale, 0));
  timeUpdates(state, commands);
}
BENCHMARK(presetDbDeleteAll)->Unit(benchmark::kMillisecond);

void presetDbLoadAndWrite(benchmark::State& state) {
  bench_support::ScratchStore store;
  writeDatabase(store);
  // Nothing is paused here: creating the database, loading and writing all count.
  for (auto _ : state) {
    engine::PluPresetDb db;
    db.setFileName(".\\plupresets.dat");
    db.load();
    db.write();
  }
}
BENCHMARK(presetDbLoadAndWrite)->Unit(benchmark::kMillisecond);

// 50 scales, each serving its own department and the shared department 100.
void departmentToScale(benchmark::State& state) {
  bench_support::ScratchStore store;
  store.write("protocol/skap/config/config.def", "");
  std::string scales;
  for (int scale = 1; scale <= 50; ++scale) {
    // Scales 1 to 3 list department 100 beside their own, as in "1;100"; scales 4 to 50 list only
    // their own number. A record for department 100 therefore matches three scales.
    std::string departments = std::to_string(scale) + (scale <= 3 ? ";100" : "");
    scales +=
        std::to_string(scale) + ",\"" + departments + "\",\"T\",84,\"A\",0,0,\"skap\",\"s\"\r\n";
  }
  store.write("config.cfg", scales);
  store.write("subdrivs.cfg", "");
  engine::ConfigurationManager configuration;
  configuration.load(".\\config.cfg", ".\\subdrivs.cfg");
  engine::RecordSet input;
  for (int i = 0; i < kRecords; ++i) {
    engine::DataRecord record = pluCommand("write", 0, i + 1);
    // The scale set by pluCommand() is emptied again, which leaves department 100 as the record's
    // only address.
    record.setScale("");
    record.insertDepartment(0, "100");
    input.add(std::move(record));
  }
  engine::DepartmentToScale converter(configuration);
  for (auto _ : state) {
    state.PauseTiming();
    // convert() works on the set it is given, so each iteration gets a fresh copy of the input,
    // made with the clock stopped.
    engine::RecordSet records = input;
    state.ResumeTiming();
    converter.convert(records);
    benchmark::DoNotOptimize(records.size());
    state.PauseTiming();
    // Emptied while the clock is stopped, so that freeing the records is not charged to the
    // conversion.
    records.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(departmentToScale)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
