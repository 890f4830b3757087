/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, so that
 * a reader finds either the old content or the new. begin() creates the temporary file, commit()
 * syncs, closes and renames it, and abandon() deletes it. A non-empty temporary_ marks a
 * replacement as under way.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/unpredictable_name.h"

namespace platform {

bool FileReplacement::begin(std::string_view target, OpenMode mode, unsigned newFileMode) {
  abandon();
  target_ = toOsPath(target);
  struct stat existing;
  bool exists = ::lstat(target_.c_str(), &existing) == 0;
  // lstat() does not follow links, so a symbolic link is refused here just as a folder or FIFO is.
  if (exists && !S_ISREG(existing.st_mode)) return false;
  if (!exists && errno != ENOENT) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target_ + unpredictableSuffix();
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(newFileMode));
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (exists) {
      // Ownership can only be handed on by a privileged process; the mode
      // always is.
      [[maybe_unused]] int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
      if (::fchmod(fd, existing.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(name.c_str());
        return false;
      }
    }
    if (!file_.adopt(fd, mode)) {
      ::unlink(name.c_str());
      // adopt() has closed fd on failure, so only the name is left to remove.
      return false;
    }
    temporary_ = std::move(name);
    return true;
  }
  return false;
}

bool FileReplacement::commit() {
  if (temporary_.empty()) return false;
  bool written = file_.sync();
  // close() stands first so that it runs even after a failed sync.
  written = file_.close() && written;
  if (!written || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    abandon();
    return false;
  }
  temporary_.clear();
  // Until the folder is on the disk, a crash may still bring back the old file.
  return syncFolder(folderOf(target_));
}

void FileReplacement::abandon() {
  if (temporary_.empty()) return;
  file_.close();
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace platform
