// kelvra-check: checks the definitions of the store in the current folder,
// or previews a run of a back-office file.
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "engine/base/run_log.h"
#include "engine/check/check_options.h"
#include "engine/check/preview_run.h"
#include "engine/check/store_check.h"

namespace {

int check(const engine::CheckOptions& options) {
  engine::Findings findings;
  engine::StoreCheck(findings).run();
  for (const engine::Finding& finding : findings.sorted()) {
    if (options.quiet && finding.severity == engine::Severity::Note) continue;
    std::cout << engine::formatFinding(finding);
  }
  std::size_t errors = findings.count(engine::Severity::Error);
  std::size_t warnings = findings.count(engine::Severity::Warning);
  if (!options.quiet) {
    std::cout << errors << " error(s), " << warnings << " warning(s), "
              << findings.count(engine::Severity::Note) << " note(s)\n";
  }
  return errors > 0 || (options.werror && warnings > 0) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (common::answerAboutRequest({argv, argv + argc}, "kelvra-check", engine::checkUsage(),
                                 std::cout))
    return 0;
  // The readers' "open error" lines go where their other reports go, never
  // among the findings or the previewed files.
  engine::routeFileErrorsToRunLog();
  engine::CheckOptions options;
  if (!engine::parseCheckOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::cerr << "kelvra-check: invalid command line\n\n" << engine::checkUsage();
    return 2;
  }
  if (options.help) {
    std::cout << engine::checkUsage();
    return 0;
  }
  if (!options.preview.empty())
    return engine::previewRun(options.preview, options.callerMode, std::cout);
  return check(options);
}
