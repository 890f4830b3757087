#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// The line settings of a serial port.
struct SerialSettings {
  enum class Parity { None, Even, Odd };
  int baudRate = 9600;  ///< 4800, 9600, 19200 or 38400; any other speed is 9600
  int dataBits = 8;     ///< 7 or 8
  int stopBits = 1;     ///< 1 or 2
  Parity parity = Parity::None;
};

/// The read time-outs of the old platform. A read asking for n bytes ends
/// when n bytes have come, when `intervalMs` passes between two bytes after
/// the first, or when `constantMs` + `perByteMs` x n passes in all.
struct SerialTimeouts {
  int intervalMs = 0;
  int perByteMs = 0;
  int constantMs = 0;
};

/// The device a configured name stands for. On Linux "COMn" is
/// /dev/ttyS(n-1) and a name that begins with "/" is used as it is; on
/// Windows "COMn" (any case) is the port itself, \\.\COMn, and a name
/// that begins with \\.\ is used as it is. Any other name is taken as it
/// is too (and will usually not open).
std::string serialDeviceName(std::string_view configuredName);

/// A serial port held for exclusive use in raw mode. The settings it found
/// are kept and restored when it is released. Not copyable.
class SerialPort {
 public:
  enum class Read {
    Bytes,        ///< some bytes came (appended to the buffer)
    Nothing,      ///< the time-outs passed without a byte
    Failed,       ///< the device reported an error
    Interrupted,  ///< the break flag is set (it cuts a wait short)
  };

  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  /// Opens the device for exclusive reading and writing and discards what
  /// its queues hold. False when it cannot be opened or made exclusive.
  bool open(const std::string& device);
  /// Reads the current settings, to be restored on release; false when the
  /// device has none (it is not a terminal or communications port).
  bool keepSettings();
  /// Raw mode with `settings`, no flow control of any kind; false when the
  /// device refuses them.
  bool apply(const SerialSettings& settings, const SerialTimeouts& timeouts);
  bool isOpen() const { return handle_ != -1; }

  /// Reads at most `most` bytes within the time-outs and appends them to
  /// `buffer`. With `complete`, the read also ends as soon as it says the
  /// buffer (what came before this read included) holds a whole frame, so
  /// a reply costs no interval time-out after its last byte.
  Read read(std::size_t most, std::string& buffer,
            const std::function<bool(std::string_view)>& complete = {});
  /// Writes all of `bytes`; false when the device fails.
  bool write(std::string_view bytes);
  /// Discards what the input and output queues hold.
  void purge();
  /// After `pauseMs`, discards the queues, restores the kept settings and
  /// closes the device. Nothing when it is not open.
  void release(int pauseMs);

 private:
  struct Kept;  // the system's own record of the settings, in each implementation

  std::intptr_t handle_ = -1;  // a file descriptor or a Windows HANDLE; -1 when closed
  SerialTimeouts timeouts_;
  std::unique_ptr<Kept> kept_;  // the settings found, when read
};

/// The master side of a pseudo-terminal: what a simulated scale holds while
/// a serial program opens the other side as its port. The slave side is held
/// open too, so the master keeps working between two programs. Not copyable.
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  /// Opens a new pair in raw mode; false when the system has none to give.
  bool open();
  /// The device name a serial program opens ("/dev/pts/N").
  const std::string& slaveName() const { return slaveName_; }
  /// Waits at most `timeoutMs` (-1: without a limit) for bytes and appends
  /// those that came (at most `most`); false when none came in time or the
  /// wait was interrupted.
  bool read(std::size_t most, std::string& buffer, int timeoutMs);
  /// Writes all of `bytes`, waiting while the line takes no more; false
  /// when the line fails, or when a signal that set the break flag cut a
  /// wait short (installStopHandler).
  bool write(std::string_view bytes);

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
};

}  // namespace platform
