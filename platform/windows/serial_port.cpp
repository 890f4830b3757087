#include "platform/serial_port.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/break_signal.h"
#include "platform/serial_read_clock.h"

// PseudoTerminal has no Windows side: the scale simulators and the tests that
// hold one run on Linux only.

namespace platform {

struct SerialPort::Kept {
  DCB state;
  COMMTIMEOUTS timeouts;
};

namespace {

// The longest a single ReadFile waits. The break flag is set by the console
// handler on a thread of its own and cannot end a ReadFile under way, so a
// break is seen at the end of the slice at the latest; bytes end a ReadFile
// at once, so the slice costs nothing else.
constexpr DWORD kSliceMs = 50;

// A write that moves no byte for this long has met a driver that stopped
// (a USB adapter pulled out); the Linux side gives up after the same pause.
constexpr DWORD kWriteStallMs = 2000;

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD speedOf(int baudRate) {
  switch (baudRate) {
    case 4800:
      return CBR_4800;
    case 19200:
      return CBR_19200;
    case 38400:
      return CBR_38400;
    default:
      return CBR_9600;
  }
}

// The port's own time-outs only ever bound one wait: a ReadFile for n bytes
// ends when they have come or after `waitMs`. The time-outs of a whole read
// are kept by read() itself, as on Linux, because the driver's interval
// time-out would cost its full length after the last byte of every reply,
// and could not be ended by `complete` or the break flag. The setting that
// returns with whatever is queued (MAXDWORD, MAXDWORD, n) is not used: Wine
// waits out its whole constant even with bytes queued.
bool setWait(HANDLE port, DWORD waitMs) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadTotalTimeoutConstant = waitMs;
  timeouts.WriteTotalTimeoutConstant = kWriteStallMs;
  return SetCommTimeouts(port, &timeouts) != 0;
}

// The bytes waiting in the input queue, -1 when the driver cannot tell.
// ClearCommError also clears the line's error flags; they are not kept, as
// Linux in raw mode does not report them either.
long queuedBytes(HANDLE port) {
  DWORD errors = 0;
  COMSTAT status{};
  if (!ClearCommError(port, &errors, &status)) return -1;
  return static_cast<long>(status.cbInQue);
}

bool startsWithCom(std::string_view name) {
  if (name.size() <= 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return false;
  }
  return true;
}

}  // namespace

std::string serialDeviceName(std::string_view configuredName) {
  // Only COM1 to COM9 are found by their bare names; the device namespace
  // reaches every port. Windows names ignore case, so "com3" is a port too.
  if (startsWithCom(configuredName)) {
    int number = 0;
    for (char c : configuredName.substr(3)) {
      if (c < '0' || c > '9') return std::string(configuredName);
      number = number * 10 + (c - '0');
      if (number > 9999) return std::string(configuredName);
    }
    if (number >= 1) return "\\\\.\\COM" + std::to_string(number);
  }
  return std::string(configuredName);
}

SerialPort::SerialPort() = default;
SerialPort::~SerialPort() { release(0); }

bool SerialPort::open(const std::string& device) {
  release(0);
  // No sharing: a second program opening the port fails, as TIOCEXCL makes
  // it fail on Linux.
  HANDLE port = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(port);
  purge();
  return true;
}

bool SerialPort::keepSettings() {
  if (!isOpen()) return false;
  HANDLE port = asHandle(handle_);
  auto kept = std::make_unique<Kept>();
  kept->state.DCBlength = sizeof(DCB);
  if (!GetCommState(port, &kept->state) || !GetCommTimeouts(port, &kept->timeouts)) return false;
  kept_ = std::move(kept);
  return true;
}

bool SerialPort::apply(const SerialSettings& settings, const SerialTimeouts& timeouts) {
  if (!isOpen()) return false;
  HANDLE port = asHandle(handle_);
  DCB state{};
  state.DCBlength = sizeof state;
  if (!GetCommState(port, &state)) return false;
  state.BaudRate = speedOf(settings.baudRate);
  state.ByteSize = settings.dataBits == 7 ? 7 : 8;
  state.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
  state.Parity = settings.parity == SerialSettings::Parity::Even  ? EVENPARITY
                 : settings.parity == SerialSettings::Parity::Odd ? ODDPARITY
                                                                  : NOPARITY;
  state.fParity = settings.parity != SerialSettings::Parity::None;
  state.fBinary = TRUE;
  // No handshake of any kind. DTR and RTS stay raised, as a Linux open leaves
  // them: a device that watches them must not take the port for switched off.
  state.fOutxCtsFlow = FALSE;
  state.fOutxDsrFlow = FALSE;
  state.fDsrSensitivity = FALSE;
  state.fDtrControl = DTR_CONTROL_ENABLE;
  state.fRtsControl = RTS_CONTROL_ENABLE;
  state.fOutX = FALSE;
  state.fInX = FALSE;
  state.fTXContinueOnXoff = TRUE;
  // Raw: every byte as it came, NULs and bytes with a parity error included,
  // and a line error does not stop reading and writing until it is cleared.
  state.fErrorChar = FALSE;
  state.fNull = FALSE;
  state.fAbortOnError = FALSE;
  if (!SetCommState(port, &state) || !setWait(port, kSliceMs)) return false;
  timeouts_ = timeouts;
  return true;
}

SerialPort::Read SerialPort::read(std::size_t most, std::string& buffer,
                                  const std::function<bool(std::string_view)>& complete) {
  if (!isOpen()) return Read::Failed;
  // A ReadFile for a first byte would take one more than was asked for.
  if (most == 0) return Read::Nothing;
  HANDLE port = asHandle(handle_);
  SerialReadClock readClock(timeouts_, most);
  std::size_t got = 0;
  DWORD waitSet = 0;  // the wait this read has set; another read may have left a shorter one
  for (;;) {
    if (breakRequested()) return got > 0 ? Read::Bytes : Read::Interrupted;
    long left = readClock.leftMs();
    if (left <= 0) return got > 0 ? Read::Bytes : Read::Nothing;
    long queued = queuedBytes(port);
    if (queued < 0) return got > 0 ? Read::Bytes : Read::Failed;
    char chunk[256];
    DWORD wanted = 1;
    if (queued > 0) {
      // Bytes already queued come back at once, whatever the wait.
      wanted = static_cast<DWORD>(
          std::min({sizeof chunk, most - got, static_cast<std::size_t>(queued)}));
    } else {
      // Waiting for a single byte ends the wait as soon as anything comes,
      // so `complete` sees each piece of a reply as it arrives.
      DWORD wait = std::min<DWORD>(static_cast<DWORD>(left), kSliceMs);
      if (wait != waitSet) {
        if (!setWait(port, wait)) return got > 0 ? Read::Bytes : Read::Failed;
        waitSet = wait;
      }
    }
    DWORD count = 0;
    if (!ReadFile(port, chunk, wanted, &count, nullptr)) {
      return got > 0 ? Read::Bytes : Read::Failed;
    }
    if (count == 0) continue;  // the wait passed without a byte
    buffer.append(chunk, count);
    got += count;
    readClock.bytesCame();
    if (got >= most || (complete && complete(buffer))) return Read::Bytes;
  }
}

bool SerialPort::write(std::string_view bytes) {
  if (!isOpen()) return false;
  HANDLE port = asHandle(handle_);
  while (!bytes.empty()) {
    DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    DWORD count = 0;
    // A write's time-out passing returns what went out; only no progress at all is a failure.
    if (!WriteFile(port, bytes.data(), size, &count, nullptr) || count == 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

void SerialPort::purge() {
  if (isOpen()) PurgeComm(asHandle(handle_), PURGE_RXCLEAR | PURGE_TXCLEAR);
}

void SerialPort::release(int pauseMs) {
  if (!isOpen()) return;
  if (pauseMs > 0) Sleep(static_cast<DWORD>(pauseMs));
  purge();
  HANDLE port = asHandle(handle_);
  if (kept_) {
    SetCommState(port, &kept_->state);
    SetCommTimeouts(port, &kept_->timeouts);
  }
  CloseHandle(port);
  handle_ = -1;
  kept_.reset();
}

}  // namespace platform
