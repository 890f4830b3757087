#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// The seven ways a file can be opened. Text modes keep CR LF line ends on
/// disk: a "\n" written becomes CR LF, a CR LF read becomes "\n". Binary
/// modes are byte for byte.
enum class OpenMode {
  ReadText = 0,
  ReadBinary = 1,
  WriteText = 2,  ///< empties the file, creates it when missing
  WriteBinary = 3,
  AppendText = 4,  ///< keeps the file, writes go to its end, creates it when missing
  AppendBinary = 5,
  UpdateBinary = 6,  ///< an existing file, read and written from its start, kept as it is
};

/// A buffered file handle. Names are the system's own: backslashes are
/// turned into slashes only when the file is opened. Not copyable.
class OsFile {
 public:
  OsFile() = default;
  ~OsFile();
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  /// Opens `name`; false when it cannot be opened (an already open file is closed first).
  bool open(std::string_view name, OpenMode mode);
  /// Opens `name` for writing in `mode` without following a link at that
  /// name: a fixed name that another user could have planted a link at.
  /// False when the name is a link or cannot be opened.
  bool openNotFollowingLinks(std::string_view name, OpenMode mode);
  /// Takes over an open descriptor of this process (closed with the file,
  /// or at once when it cannot be taken over); false then.
  bool adopt(int descriptor, OpenMode mode);
  bool isOpen() const { return stream_ != nullptr; }

  /// Next byte (after text-mode translation), or -1 at the end or on error.
  int readByte();
  /// The same for a file another process is still writing: bytes appended
  /// after a read found the end are read too.
  int readAppendedByte();
  /// Appends up to `most` of the next bytes (binary modes: as they are) to
  /// `bytes`: the number appended, 0 at the end of the file, -1 when a read
  /// failed (what was read before it is kept).
  long readSome(std::string& bytes, std::size_t most);
  /// True when the last readByte stopped at an error rather than at the end.
  bool readFailed() const;

  /// Writes all of `data`; false when not open or the write failed.
  bool write(std::string_view data);
  bool flush();
  /// Forgets what is buffered and not yet written, cuts the file back to
  /// `size` bytes and goes on writing there; for a file opened to write
  /// from its start, whose last write could reach the disk only in part.
  bool cutBackTo(std::uint64_t size);
  /// Flushes and forces the contents to the disk.
  bool sync();
  /// False when the file was not open or the final flush failed.
  bool close();

 private:
  std::FILE* stream_ = nullptr;
  bool text_ = false;
};

}  // namespace platform
