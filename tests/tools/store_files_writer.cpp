// Test tool: saves the configuration program's data files of the current
// folder again and again, one clerk and one PLU more each time, until it is
// killed. The crash test kills it at random moments and checks that every
// file is always whole.
#include <string>

#include "configurator/store_files.h"

int main() {
  configurator::StoreFiles files("./");
  for (;;) {
    configurator::CStoreData data;
    if (files.loadDepartments(data) != 0 || files.loadScales(data) != 0 ||
        files.loadPluPresets(data) != 0 || files.loadClerks(data) != 0) {
      return 1;
    }
    int next = static_cast<int>(data.clerks().size()) + 1;
    data.addClerk({next, "CLERK WITH A NAME LONG ENOUGH TO TAKE A WHILE " + std::to_string(next)});
    data.addPluPreset({1, next, "ARTICLE " + std::to_string(next), std::nullopt, ""});
    if (!files.saveAll(data)) return 2;
  }
}
