#include "platform/file_replacement.h"

// Making, committing and abandoning the temporary file are the system's.

namespace platform {

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::write(std::string_view data) {
  return !temporary_.empty() && file_.write(data);
}

}  // namespace platform
