// tagfill: completes the tagged records of a sub-driver's output file.
#include "plugins/tagfill/tag_filling.h"

int main(int argc, char** argv) {
  return plugins::runPlugIn("tagfill", argc, argv, 0, 1, plugins::fillTags);
}
