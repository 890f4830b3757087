#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The system's names keep their backslashes; the operating system sees slashes.
std::string toOsPath(std::string_view name);

bool fileExists(std::string_view name);
/// Size in bytes of a regular file, or nothing when it does not exist.
std::optional<std::uint64_t> fileSize(std::string_view name);
/// False when the file could not be removed (a missing file included).
bool removeFile(std::string_view name);
/// Removes `name` only when it is a regular file (a link at the name is
/// not followed, and neither it nor a device, FIFO or folder is removed);
/// false when nothing was removed.
bool removeRegularFile(std::string_view name);
/// True when `name` is a regular file itself, not a link to one.
bool isRegularFile(std::string_view name);
/// Renames `from` to `to`, replacing `to` atomically when it exists.
bool renameFile(std::string_view from, std::string_view to);
/// Forces the directory entries of `folder` to the disk (after a rename).
bool syncFolder(std::string_view folder);
bool makeFolder(std::string_view name);

/// Names (without their folder) of the regular files that match `pattern`,
/// a folder followed by a wildcard name ("*" and "?"), e.g. ".\skap\*_skap_*.txt".
/// The folder part is everything up to the last slash or backslash; a pattern
/// without one searches the current folder. Sorted by name.
std::vector<std::string> findFiles(std::string_view pattern);

/// The names of everything in `folder` (files and folders, not "." and
/// ".."), sorted; none when it does not exist or cannot be read.
std::vector<std::string> folderEntries(std::string_view folder);
/// The regular files under `folder` and its subfolders, as paths relative
/// to it with "/" between the parts ("config/config.def"), sorted; none when
/// the folder does not exist or cannot be read.
std::vector<std::string> filesUnder(std::string_view folder);

/// Makes `link` a symbolic link to `target`, replacing a link or file of
/// that name; false when it cannot be made.
bool makeLink(std::string_view target, std::string_view link);

/// Removes the symbolic link `link` when it leads to `target` (as written
/// when it was made); false, leaving it, when it is no link or leads
/// elsewhere. For a link a program made and may no longer own.
bool removeLinkTo(std::string_view link, std::string_view target);

/// True when `path` names a regular file this process may run.
bool isRunnable(std::string_view path);

/// True when `a` and `b` (names as the system writes them) open the same
/// regular file: one existing file under two names (links included), or,
/// where either does not exist yet, the same place once "." and ".." and
/// links of the folders are resolved. Never true for a device, a folder or
/// another file that is not regular (/dev/null may serve two purposes).
bool sameFile(std::string_view a, std::string_view b);

/// The current folder of the process, or empty when it cannot be told.
std::string currentFolder();
/// The file of the running program, links resolved, or empty.
std::string runningProgramFile();

/// True when `path` does not depend on the current folder: "/..." on Linux;
/// on Windows "X:\...", "X:/...", a name rooted on the current drive ("\..."
/// or "/...") or a network name ("\\server\...").
bool isAbsolutePath(std::string_view path);

/// The folder part of a program path: everything before its last "/" or "\",
/// or "." when it holds neither.
std::string folderOf(std::string_view path);

}  // namespace platform
