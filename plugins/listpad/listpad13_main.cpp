// listpad13: pads the colon lists of 13-field lines. Exit code 1 means success.
#include "plugins/listpad/colon_list_padding.h"

int main(int argc, char** argv) {
  return plugins::runPlugIn("listpad13", argc, argv, 1, 0, [](const plugins::PlugInFiles& files) {
    return plugins::padColonLists(files, 13);
  });
}
