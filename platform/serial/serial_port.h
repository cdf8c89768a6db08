#pragma once
// A serial port on POSIX termios, with the operations of the Windows serial
// calls the board link is written against. The port is opened exclusively; the
// line settings found at open are put back at close. The time-outs stay with the
// port name from one open to the next, as a device driver keeps them.
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "serial/comm_timeouts.h"
#include "serial/outcome.h"

namespace serial {

/// The port's line settings.
using PortSettings = struct termios;

/// Purge flags: end a pending read; discard the bytes received and not yet read.
inline constexpr unsigned kPurgeRxAbort = 0x2;
inline constexpr unsigned kPurgeRxClear = 0x8;

/// The longest a write waits for the device to take its bytes.
inline constexpr std::chrono::milliseconds kWriteBound{500};

/// Applies a definition "baud,parity,data bits,stop bits" (e.g. "115200,N,8,1";
/// parity N, E or O) to `settings` as a raw binary line; false and `settings`
/// untouched when the text is not such a definition.
bool BuildPortSettings(std::string_view definition, PortSettings& settings);

/// Test seam: `settle` runs once in a read whose total time-out has passed short of its n bytes,
/// given the port's descriptor, and the bytes that have come by its return are still read. A
/// test's in-process device uses it to answer what it was sent first, so that a thread that got
/// the processor late costs no answer. Empty (as in the program): the read ends at its time-out.
/// Returns the settle it replaces.
std::function<void(int fd)> SetReadTimeOutSettle(std::function<void(int fd)> settle);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();  // closes the port as Close does
  SerialPort(SerialPort&& other) noexcept;
  SerialPort& operator=(SerialPort&& other) noexcept;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  /// Opens "COM1".."COM16" (see PortDevicePath) for reading and writing, locked
  /// against every other opener. kNoDevice for other names or a missing device,
  /// kBusy when held elsewhere, kNotATerminal for a non-terminal; the port stays closed then.
  /// An open port is closed first.
  Outcome Open(std::string_view com_name);
  bool IsOpen() const { return fd_ >= 0; }

  /// Current line settings; kNotOpen without a port.
  Outcome GetSettings(PortSettings& settings) const;
  /// Sets the line settings at once.
  Outcome SetSettings(const PortSettings& settings);
  /// Current time-outs; kNotOpen without a port.
  Outcome GetTimeouts(CommTimeouts& timeouts) const;
  /// Sets the time-outs used by Read and Write from now on.
  Outcome SetTimeouts(const CommTimeouts& timeouts);
  /// kPurgeRxClear discards received bytes; kPurgeRxAbort has nothing to end (reads are synchronous).
  Outcome Purge(unsigned flags);
  /// Sends one character.
  Outcome SendChar(char c);
  /// Writes every byte, waiting while the device is full: up to the write total
  /// time-out, and never longer than kWriteBound (also when no time-out is set).
  /// kTimedOut when the bytes were not all taken in that time; from then on until
  /// the port is closed, a write does not wait and fails at once when the device is
  /// full. kIoError when the device fails or goes away before all are written.
  Outcome Write(std::string_view bytes);
  /// Reads up to n bytes into the start of `buffer`; ends at n bytes, at the read
  /// total time-out, or when the device goes away. `received` counts the bytes read;
  /// the rest of the buffer is left as it was.
  Outcome Read(char* buffer, std::size_t n, std::size_t& received);
  /// Puts back the line settings found at open, releases the lock and closes; after
  /// a write time-out the bytes still queued are discarded, so the close does not
  /// wait for them. Does nothing when no port is open.
  void Close();

 private:
  int fd_ = -1;
  std::string name_;
  PortSettings opened_settings_{};
  bool write_stalled_ = false;  // a write timed out since the open
  CommTimeouts timeouts_;
};

}  // namespace serial
