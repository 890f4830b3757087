// Test tool: rewrites ".\plupresets.dat" of the current folder again and
// again, one PLU more each time, until it is killed. The crash test kills it
// at random moments and checks that the database is always whole.
#include <string>

#include "engine/store/plu_preset_db.h"

int main() {
  for (;;) {
    engine::PluPresetDb db;
    db.setFileName(".\\plupresets.dat");
    if (!db.load()) return 1;
    std::size_t count = db.entries().size();
    engine::DataRecord record;
    record.setDataType("plu.def");
    record.setCommand("write");
    record.setScale("1");
    record.setPluNumber(std::to_string(count + 1));
    record.setPluName("ARTICLE NAME LONG ENOUGH TO MAKE THE FILE TAKE A WHILE TO WRITE " +
                      std::to_string(count + 1));
    engine::RecordSet records;
    records.add(std::move(record));
    if (!db.update(records) || !db.write()) return 2;
  }
}
