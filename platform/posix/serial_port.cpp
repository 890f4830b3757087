/*
 * Drives a serial line through termios on a non-blocking descriptor, and provides a
 * pseudo-terminal pair whose master can act as the other end. A port is opened first;
 * keepSettings() must come before apply() if the device's earlier settings are to return, because
 * release() puts back what was stored. Reads wait in short poll() slices, watching both the
 * time-outs and a requested break.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/break_signal.h"
#include "platform/posix/descriptor.h"
#include "platform/serial_read_clock.h"

namespace platform {

// The settings keepSettings() found on the device, held until release() restores them.
struct SerialPort::Kept {
  termios settings;
};

namespace {

// A wait is cut into slices so that a break set just before a wait began
// is seen soon even when no SIGINT interrupts the wait itself.
constexpr int kSliceMs = 20;

speed_t speedOf(int baudRate) {
  switch (baudRate) {
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    default:
      // Also the answer for a rate not listed above.
      return B9600;
  }
}

void makeRaw(termios& settings) {
  ::cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines, so a cable without them works; CREAD enables the
  // receiver.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  // With software flow control on, the bytes 0x11 and 0x13 would be taken as signals and not
  // arrive as data.
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at 0 a read returns at once with what is there; the waiting is left to poll().
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
}

// Waits for `fd` to become readable for at most `ms`; 1 readable, 0 not
// in time, -1 failed, -2 interrupted by a break.
int waitReadable(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  int result = ::poll(&entry, 1, ms);
  // A signal other than a break counts as a wait without data, so the caller checks its clock and
  // waits again.
  if (result < 0) return errno == EINTR ? (breakRequested() ? -2 : 0) : -1;
  if (result == 0) return 0;
  // Tested before any hang-up, so that data which arrived before it is still read.
  if ((entry.revents & POLLIN) != 0) return 1;
  return -1;  // hung up or an error without data
}

}  // namespace

std::string serialDeviceName(std::string_view configuredName) {
  // "COM12" becomes "/dev/ttyS11", as ttyS counts from 0. "COM0", "COMX" and "COM10000" come back
  // unchanged; checking the limit at each digit also keeps the number from overflowing.
  if (configuredName.size() > 3 && configuredName.substr(0, 3) == "COM") {
    int number = 0;
    for (char c : configuredName.substr(3)) {
      if (c < '0' || c > '9') return std::string(configuredName);
      number = number * 10 + (c - '0');
      if (number > 9999) return std::string(configuredName);
    }
    if (number >= 1) return "/dev/ttyS" + std::to_string(number - 1);
  }
  return std::string(configuredName);
}

SerialPort::SerialPort() = default;
SerialPort::~SerialPort() { release(0); }

bool SerialPort::open(const std::string& device) {
  release(0);
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
  // becoming the controlling terminal.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (::ioctl(fd, TIOCEXCL) != 0) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  // Bytes queued before the opening must not pass for an answer.
  purge();
  return true;
}

bool SerialPort::keepSettings() {
  if (!isOpen()) return false;
  auto kept = std::make_unique<Kept>();
  if (::tcgetattr(descriptor(handle_), &kept->settings) != 0) return false;
  // Replaced only after a successful query, so a failure leaves earlier kept settings in place.
  kept_ = std::move(kept);
  return true;
}

bool SerialPort::apply(const SerialSettings& settings, const SerialTimeouts& timeouts) {
  if (!isOpen()) return false;
  const int fd = descriptor(handle_);
  termios wanted{};
  if (::tcgetattr(fd, &wanted) != 0) return false;
  makeRaw(wanted);
  // Cleared first because the new values are only OR-ed in; leftover bits would mix with them.
  wanted.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD);
  wanted.c_cflag |= settings.dataBits == 7 ? CS7 : CS8;
  if (settings.stopBits == 2) wanted.c_cflag |= CSTOPB;
  if (settings.parity != SerialSettings::Parity::None) wanted.c_cflag |= PARENB;
  if (settings.parity == SerialSettings::Parity::Odd) wanted.c_cflag |= PARODD;
  speed_t speed = speedOf(settings.baudRate);
  if (::cfsetispeed(&wanted, speed) != 0 || ::cfsetospeed(&wanted, speed) != 0) return false;
  if (::tcsetattr(fd, TCSANOW, &wanted) != 0) return false;
  timeouts_ = timeouts;
  return true;
}

// Appends at most `most` bytes to the buffer. Once something has arrived, a time-out, break or
// failure still gives Bytes, so the caller gets to handle what came; Nothing, Interrupted and
// Failed mean that this call added no bytes.
SerialPort::Read SerialPort::read(std::size_t most, std::string& buffer,
                                  const std::function<bool(std::string_view)>& complete) {
  if (!isOpen()) return Read::Failed;
  const int fd = descriptor(handle_);
  SerialReadClock readClock(timeouts_, most);
  std::size_t got = 0;
  for (;;) {
    if (breakRequested()) return got > 0 ? Read::Bytes : Read::Interrupted;
    long left = readClock.leftMs();
    if (left <= 0) return got > 0 ? Read::Bytes : Read::Nothing;
    // With 108 ms left this waits 20 ms, with 5 ms left only 5.
    int waited = waitReadable(fd, std::min<int>(static_cast<int>(left), kSliceMs));
    if (waited == -2) return got > 0 ? Read::Bytes : Read::Interrupted;
    if (waited < 0) return got > 0 ? Read::Bytes : Read::Failed;
    if (waited == 0) continue;
    char chunk[256];
    ssize_t count = ::read(fd, chunk, std::min(sizeof chunk, most - got));
    // Readable a moment ago but empty now: the clock goes on running and the wait is repeated.
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (count <= 0) return got > 0 ? Read::Bytes : Read::Failed;
    buffer.append(chunk, static_cast<std::size_t>(count));
    got += static_cast<std::size_t>(count);
    readClock.bytesCame();
    // complete() sees the whole buffer, including bytes from before this call, and never an empty
    // one.
    if (got >= most || (complete && complete(buffer))) return Read::Bytes;
  }
}

bool SerialPort::write(std::string_view bytes) {
  if (!isOpen()) return false;
  const int fd = descriptor(handle_);
  // The system may accept only part of the bytes, so the rest is offered again until none is left.
  while (!bytes.empty()) {
    ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EAGAIN) {
      pollfd entry{fd, POLLOUT, 0};
      // Each wait for room in the output queue lasts at most 2 seconds. After a false result some
      // bytes may already have been sent.
      if (::poll(&entry, 1, 2000) <= 0) return false;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Discards input not yet read as well as output not yet sent.
void SerialPort::purge() {
  if (isOpen()) ::tcflush(descriptor(handle_), TCIOFLUSH);
}

// The pause comes before the purge, giving queued output time to leave before the rest is dropped.
// The settings need the open descriptor, so they are restored before it is closed. On a closed
// port nothing happens, so open() and the destructor can call this freely.
void SerialPort::release(int pauseMs) {
  if (!isOpen()) return;
  if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  purge();
  const int fd = descriptor(handle_);
  if (kept_) ::tcsetattr(fd, TCSANOW, &kept_->settings);
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
  handle_ = -1;
  kept_.reset();
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ >= 0) ::close(master_);
  // The slave is held open until now, so the master does not see a hang-up when a port on
  // slaveName() closes.
  if (slave_ >= 0) ::close(slave_);
}

bool PseudoTerminal::open() {
  char name[128] = {};
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return false;
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  termios raw{};
  if (::tcgetattr(slave_, &raw) == 0) {
    // Without raw mode the terminal would echo input and translate line ends.
    makeRaw(raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
  }
  slaveName_ = name;
  return true;
}

bool PseudoTerminal::read(std::size_t most, std::string& buffer, int timeoutMs) {
  pollfd entry{master_, POLLIN, 0};
  if (::poll(&entry, 1, timeoutMs) <= 0 || (entry.revents & POLLIN) == 0) return false;
  std::string chunk(most, '\0');
  ssize_t count = ::read(master_, chunk.data(), most);
  if (count <= 0) return false;
  // chunk has room for `most` bytes, but only those received are passed on.
  buffer.append(chunk, 0, static_cast<std::size_t>(count));
  return true;
}

bool PseudoTerminal::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = ::write(master_, bytes.data(), bytes.size());
    // An interrupted write is repeated unless the signal was a break, which ends it with false.
    if (count < 0 && errno == EINTR && !breakRequested()) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace platform
