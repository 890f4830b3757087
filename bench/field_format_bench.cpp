// Per-line costs of the definition machinery: cutting a field from a line
// and formatting a value, with and without a macro.
#include <benchmark/benchmark.h>

#include "engine/protocol/source_rule.h"
#include "engine/protocol/target_rule.h"

namespace {

using engine::SourceRule;
using engine::TargetRule;

// The rule is parsed once before the loop, so only parseField() is timed. Offset 5 is the first
// digit of "000042", just after "01N7;". The offset is declared inside the loop, so each iteration
// starts from the same place.
void parseFixedField(benchmark::State& state) {
  SourceRule rule;
  rule.parse({1, "1,nr,PLUNR,1,1,6,0,999999,,,,,"}, true);
  const std::string line = "01N7;000042;APPLES;250;3";
  for (auto _ : state) {
    std::int32_t position = 5;
    benchmark::DoNotOptimize(rule.parseField(line, position));
  }
}
BENCHMARK(parseFixedField);

void parseVariableField(benchmark::State& state) {
  SourceRule rule;
  rule.parse({1, "2,name,PLUNAME,2,2,;,0,30,,,,,"}, true);
  const std::string line = "01N7;000042;  APPLES  ;250;3";
  for (auto _ : state) {
    // Offset 12 is the first of the blanks before APPLES, so the padding belongs to the field
    // being cut.
    std::int32_t position = 12;
    benchmark::DoNotOptimize(rule.parseField(line, position));
  }
}
BENCHMARK(parseVariableField);

void formatPlainValue(benchmark::State& state) {
  TargetRule rule;
  rule.parse({1, "3,name,PLUNAME,2,2,;,0,30,,,,,"}, false);
  // Kept outside the loop, so that constructing the string is not part of each iteration.
  std::string text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rule.formatValue("APPLES", text));
  }
}
BENCHMARK(formatPlainValue);

void formatValueWithMacro(benchmark::State& state) {
  TargetRule rule;
  // The last field is quoted because the macro text holds a comma of its own, in acl(0,3).
  rule.parse({1, "4,nr,PLUNR,2,1,4,,,P,,,,\"scl(0);acl(0,3)\""}, false);
  std::string text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rule.formatValue("000007", text));
  }
}
BENCHMARK(formatValueWithMacro);

}  // namespace

BENCHMARK_MAIN();
