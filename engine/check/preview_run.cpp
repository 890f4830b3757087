#include "engine/check/preview_run.h"

#include <vector>

#include "common/ini_settings.h"
#include "common/text_line_list.h"
#include "engine/check/finding.h"
#include "engine/check/report_collector.h"
#include "engine/macro/macro_environment.h"
#include "engine/run/processor.h"
#include "engine/run/sub_driver_batch.h"
#include "engine/run/sub_driver_run.h"
#include "platform/file_system.h"

namespace engine {

namespace {

// A sub-driver run that shows each batch instead of sending it: the records
// are split, ordered and batched by the run's own code.
class PreviewSubDriverRun : public SubDriverRun {
 public:
  PreviewSubDriverRun(ConfigurationManager& configuration, PluPresetDb& presets,
                      PlugInManager& plugIns, const std::string& callerMode, std::ostream& out)
      : SubDriverRun(configuration, presets, plugIns, {".", callerMode, ""}), out_(out) {}

 protected:
  void startSubDriver(const std::string& /*folder*/, const std::string& /*tag*/) override {}

  bool runBatch(const std::string& tag, int number, RecordSet& batch) override {
    SubDriver* entry = configuration_.subDriver(tag);
    std::string folder = entry != nullptr ? entry->workFolder : "";
    out_ << "== " << storePath(folder + workFileName('i', tag, number)) << "\n";
    // Target lines are sent exactly as made: a line that is to end holds its CR LF.
    for (const DataRecord& record : batch) out_ << record.targetLine().text;
    out_ << "== " << storePath(folder + workFileName('c', tag, number));
    std::vector<std::string> lines;
    if (!configuration_.configurationLines(scalesOfBatch(batch), lines)) {
      out_ << " (the configuration lines cannot be made: the file stays empty)";
    }
    out_ << "\n";
    // Written as a text file: every line end, and any LF inside a line, is CR LF.
    for (const std::string& line : lines) {
      for (char c : line + "\n") {
        if (c == '\n') {
          out_ << "\r\n";
        } else {
          out_ << c;
        }
      }
    }
    return true;
  }

 private:
  std::ostream& out_;
};

}  // namespace

int previewRun(const std::string& inputFile, const std::string& callerMode, std::ostream& out) {
  ReportCollector status;  // the status lines the run would write
  // What stops a run at start-up stops the preview.
  PlugInManager plugIns;
  ConfigurationManager configuration;
  common::IniSettings settings;
  common::TextLineList ini;
  const char* stop = nullptr;
  if (!plugIns.load(".\\plugins.cfg")) {
    stop = "plugins.cfg cannot be used";
  } else if (configuration.load(".\\config.cfg", ".\\subdrivs.cfg") != 0) {
    stop = "config.cfg or subdrivs.cfg cannot be read";
  } else if (!common::TextLineList::readFile(".\\vexo.ini", ini)) {
    stop = "vexo.ini cannot be read";
  }
  if (stop != nullptr) {
    out << "== status lines\n(the run stops at start-up: " << stop << ")\n";
    return 1;
  }
  if (plugIns.find(0, callerMode) != nullptr) {
    out << "(the caller mode's pre plug-in runs first in a real run and may change the file)\n";
  }
  settings.parse(ini);
  macroEnvironment().settings = &settings;
  PluPresetDb presets;  // read for the translation, never written
  presets.setFileName(".\\plupresets.dat");
  if (platform::fileExists(".\\plupresets.dat")) presets.load();

  RecordSet records;
  runStatus().setDirection(1);
  bool translated = Processor(records, configuration, presets, 1, ".", callerMode, "")
                        .run(inputFile, "header.def", "", "");
  if (translated) {
    runStatus().setDirection(0);
    PlugInManager noPlugIns;  // none runs in a preview
    PreviewSubDriverRun(configuration, presets, noPlugIns, callerMode, out).runAll(records);
  }
  macroEnvironment().settings = nullptr;
  out << "== status lines\n";
  for (const std::string& line : status.statusLines()) out << line << "\n";
  if (!translated) out << "(the translation stopped: no sub-driver would be started)\n";
  return translated ? 0 : 1;
}

}  // namespace engine
