// hourfill: fills the missing hours of an hourly record series.
#include "plugins/hourfill/hour_filling.h"

int main(int argc, char** argv) {
  return plugins::runPlugIn("hourfill", argc, argv, 0, 1, plugins::fillHours);
}
