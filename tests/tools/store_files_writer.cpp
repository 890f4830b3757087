// Test tool: saves the configuration program's data files of the current
// folder again and again, one clerk and one PLU more each time, until it is
// killed. The crash test kills it at random moments and checks that every
// file is always whole.
#include <string>

#include "configurator/data/store_file_keeper.h"

int main() {
  using configurator::DataFile;
  const configurator::StoreFileKeeper::Questions never{
      [](const std::string&, std::int32_t, bool) { return false; },
      [](const std::string&, configurator::StoreFileKeeper::OtherChange, bool) { return false; }};
  for (;;) {
    configurator::StoreFileKeeper keeper("./");
    configurator::CStoreData data;
    for (DataFile file :
         {DataFile::Departments, DataFile::Scales, DataFile::PluPresets, DataFile::Clerks}) {
      if (keeper.load(file, data) != 0) return 1;
    }
    int next = static_cast<int>(data.clerks().size()) + 1;
    data.addClerk({next, "CLERK WITH A NAME LONG ENOUGH TO TAKE A WHILE " + std::to_string(next)});
    data.addPluPreset({1, next, "ARTICLE " + std::to_string(next), std::nullopt, ""});
    if (!keeper.saveAll(data, never).written) return 2;
  }
}
