// tagdept: completes the tagged records of a sub-driver's output file and
// adds the department of the scale it served.
#include "plugins/tagdept/tag_department.h"

int main(int argc, char** argv) {
  return plugins::runPlugIn("tagdept", argc, argv, 0, 1, plugins::addDepartment);
}
