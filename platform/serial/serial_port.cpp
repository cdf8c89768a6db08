// All termios handling of the serial layer, in one order: open, lock, TIOCEXCL,
// save the settings, change them, and put them back at close.
#include "serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "serial/port_names.h"

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

// The time-outs each port name holds between opens, as a device driver keeps them.
std::mutex timeouts_mutex;
// Use the returned map only while timeouts_mutex is held, as both callers do.
std::map<std::string, CommTimeouts>& KeptTimeouts() {
  // Never destroyed, so a port closed during exit still finds it.
  static auto* kept = new std::map<std::string, CommTimeouts>;
  return *kept;
}

CommTimeouts LoadTimeouts(const std::string& name) {
  std::lock_guard<std::mutex> lock(timeouts_mutex);
  const auto it = KeptTimeouts().find(name);
  // A name without stored values gets all zeros: reads without a limit, writes bounded by
  // kWriteBound.
  return it == KeptTimeouts().end() ? CommTimeouts{} : it->second;
}

void StoreTimeouts(const std::string& name, const CommTimeouts& timeouts) {
  std::lock_guard<std::mutex> lock(timeouts_mutex);
  KeptTimeouts()[name] = timeouts;
}

// The test seam of SetReadTimeOutSettle; never destroyed, as the kept time-outs.
std::mutex settle_mutex;
std::function<void(int)>& ReadTimeOutSettle() {
  static auto* settle = new std::function<void(int)>;
  return *settle;
}

std::function<void(int)> CurrentReadTimeOutSettle() {
  const std::lock_guard<std::mutex> lock(settle_mutex);
  return ReadTimeOutSettle();
}

// Call it straight after the failed call, before anything else can overwrite errno.
Outcome LastError() {
  return OutcomeFromErrno(errno);
}

// Milliseconds to wait in poll() until `deadline`, rounded up; -1 without a deadline.
int PollWait(bool limited, Clock::time_point deadline) {
  if (!limited) return -1;
  // With 0.4 ms left this gives 1; rounding down would give 0 and end the wait early.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

bool SplitField(std::string_view& rest, std::string_view& field) {
  // A null data pointer marks the end. An empty `rest` that still points into the text is one
  // more, empty field, so "115200,N,8,1," has five fields and is rejected.
  if (rest.data() == nullptr) return false;
  const std::size_t comma = rest.find(',');
  field = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return true;
}

bool ParseSmallNumber(std::string_view text, unsigned& value) {
  // Seven digits reach at most 9999999, so the sum cannot overflow a 32-bit unsigned. Signs are
  // refused, leading zeros pass.
  if (text.empty() || text.size() > 7) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

// The B constants need not equal the rates they stand for, so only an exact match in the table
// counts: 14400 is refused.
bool BaudConstant(unsigned baud, speed_t& speed) {
  static const std::pair<unsigned, speed_t> kRates[] = {
      {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
      {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
      {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (const auto& [rate, constant] : kRates) {
    if (rate == baud) {
      speed = constant;
      return true;
    }
  }
  return false;
}

}  // namespace

bool BuildPortSettings(std::string_view definition, PortSettings& settings) {
  std::string_view rest = definition, baud_text, parity_text, data_text, stop_text, extra;
  if (!SplitField(rest, baud_text) || !SplitField(rest, parity_text) || !SplitField(rest, data_text) ||
      !SplitField(rest, stop_text) || SplitField(rest, extra)) {
    return false;
  }
  unsigned baud = 0, data = 0, stop = 0;
  speed_t speed{};
  if (!ParseSmallNumber(baud_text, baud) || !BaudConstant(baud, speed)) return false;
  if (!ParseSmallNumber(data_text, data) || data < 5 || data > 8) return false;
  if (!ParseSmallNumber(stop_text, stop) || (stop != 1 && stop != 2)) return false;
  if (parity_text.size() != 1) return false;
  const char parity = parity_text.front();
  if (parity != 'N' && parity != 'n' && parity != 'E' && parity != 'e' && parity != 'O' && parity != 'o') {
    return false;
  }

  // Work on a copy so a later failure leaves the caller's settings alone. Flags and control
  // characters not touched below carry over, so pass in settings read from the port.
  PortSettings s = settings;
  // A raw binary line: no line editing, echo, signals or character translation.
  s.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                      IXOFF | IXANY | INPCK);
  s.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  s.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The old size bits must go before a new size is ORed in, or the two would mix.
  s.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  s.c_cflag |= CLOCAL | CREAD;
  static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  s.c_cflag |= kSizes[data - 5];
  if (stop == 2) s.c_cflag |= CSTOPB;
  if (parity != 'N' && parity != 'n') {
    s.c_cflag |= PARENB;
    s.c_iflag |= INPCK;
    if (parity == 'O' || parity == 'o') s.c_cflag |= PARODD;
  }
  // Both zero: read() returns at once with what has arrived. The waiting is done with poll() in
  // Read.
  s.c_cc[VMIN] = 0;
  s.c_cc[VTIME] = 0;
  if (cfsetispeed(&s, speed) != 0 || cfsetospeed(&s, speed) != 0) return false;
  settings = s;
  return true;
}

SerialPort::~SerialPort() {
  Close();
}

// The member initialisers have already set fd_ to -1, so the assignment's Close finds nothing to
// close.
SerialPort::SerialPort(SerialPort&& other) noexcept {
  *this = std::move(other);
}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
  if (this != &other) {
    Close();
    // The source becomes a closed port, so its destructor does not close the descriptor taken over
    // here.
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    opened_settings_ = other.opened_settings_;
    write_stalled_ = std::exchange(other.write_stalled_, false);
    timeouts_ = other.timeouts_;
  }
  return *this;
}

Outcome SerialPort::Open(std::string_view com_name) {
  Close();
  const std::string path = PortDevicePath(com_name);
  if (path.empty()) return Outcome::kNoDevice;
  // O_NOCTTY keeps the port from becoming the controlling terminal. O_NONBLOCK stays set, so Read
  // and Write must wait with poll(). O_CLOEXEC keeps started programs from inheriting the
  // descriptor and, with it, the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return LastError();
  // Exclusive: an advisory lock against every other opener (root included), and
  // TIOCEXCL against other programs that do not lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
      ::tcgetattr(fd, &opened_settings_) != 0) {
    // Taken before close(), which may change errno. A lock held elsewhere ends as kBusy, a
    // non-terminal as kNotATerminal.
    const Outcome outcome = LastError();
    ::close(fd);
    return outcome == Outcome::kOk ? Outcome::kIoError : outcome;
  }
  fd_ = fd;
  write_stalled_ = false;
  name_ = std::string(com_name);
  timeouts_ = LoadTimeouts(name_);
  return Outcome::kOk;
}

// The settings go back while the lock is still held, so that the next opener finds them restored.
// Results are ignored, as the device may already be gone.
void SerialPort::Close() {
  if (fd_ < 0) return;
  // A device that stopped taking bytes would hold the close until its queue drains.
  if (write_stalled_) ::tcflush(fd_, TCOFLUSH);
  ::tcsetattr(fd_, TCSANOW, &opened_settings_);
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);  // also releases the lock
  fd_ = -1;
  write_stalled_ = false;
  name_.clear();
}

Outcome SerialPort::GetSettings(PortSettings& settings) const {
  if (fd_ < 0) return Outcome::kNotOpen;
  return ::tcgetattr(fd_, &settings) == 0 ? Outcome::kOk : LastError();
}

Outcome SerialPort::SetSettings(const PortSettings& settings) {
  if (fd_ < 0) return Outcome::kNotOpen;
  return ::tcsetattr(fd_, TCSANOW, &settings) == 0 ? Outcome::kOk : LastError();
}

Outcome SerialPort::GetTimeouts(CommTimeouts& timeouts) const {
  if (fd_ < 0) return Outcome::kNotOpen;
  timeouts = timeouts_;
  return Outcome::kOk;
}

// Updates both this port's copy, which Read and Write use, and the kept one, which the next Open
// of the name loads.
Outcome SerialPort::SetTimeouts(const CommTimeouts& timeouts) {
  if (fd_ < 0) return Outcome::kNotOpen;
  timeouts_ = timeouts;
  StoreTimeouts(name_, timeouts);
  return Outcome::kOk;
}

std::function<void(int fd)> SetReadTimeOutSettle(std::function<void(int fd)> settle) {
  const std::lock_guard<std::mutex> lock(settle_mutex);
  std::swap(ReadTimeOutSettle(), settle);
  return settle;
}

Outcome SerialPort::Purge(unsigned flags) {
  if (fd_ < 0) return Outcome::kNotOpen;
  if ((flags & kPurgeRxClear) != 0 && ::tcflush(fd_, TCIFLUSH) != 0) return LastError();
  return Outcome::kOk;
}

Outcome SerialPort::SendChar(char c) {
  return Write(std::string_view(&c, 1));
}

Outcome SerialPort::Write(std::string_view bytes) {
  if (fd_ < 0) return Outcome::kNotOpen;
  // Widened to 64 bits before multiplying. With multiplier 2 and constant 100, 50 bytes give 200
  // ms.
  const std::uint64_t total_ms = std::uint64_t{timeouts_.WriteTotalTimeoutMultiplier} * bytes.size() +
                                 timeouts_.WriteTotalTimeoutConstant;
  const auto bound = static_cast<std::uint64_t>(kWriteBound.count());
  // A total of 200 stays 200, while 0 and 3000 both become 500. A stalled port gets 0.
  const std::uint64_t wait_ms = write_stalled_ ? 0 : (total_ms == 0 || total_ms > bound ? bound : total_ms);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // Writing comes before waiting, so even with a wait of 0 the device gets what it has room for.
    const ssize_t r = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (r > 0) {
      sent += static_cast<std::size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return LastError();
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, PollWait(true, deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return LastError();
    if (ready == 0) {
      // Later writes stop waiting and Close discards the queue. Some bytes may already have been
      // taken; the caller is not told how many.
      write_stalled_ = true;
      return Outcome::kTimedOut;
    }
    // poll() reports these without being asked; retrying would only spin.
    if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Outcome::kIoError;
  }
  return Outcome::kOk;
}

Outcome SerialPort::Read(char* buffer, std::size_t n, std::size_t& received) {
  received = 0;
  if (fd_ < 0) return Outcome::kNotOpen;
  if (n == 0) return Outcome::kOk;
  if (buffer == nullptr) return Outcome::kInvalid;
  const std::uint64_t total_ms =
      std::uint64_t{timeouts_.ReadTotalTimeoutMultiplier} * n + timeouts_.ReadTotalTimeoutConstant;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(total_ms);
  bool settled = false;
  while (received < n) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, PollWait(total_ms > 0, deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return LastError();
    if (ready == 0) {  // the total time-out
      if (settled) break;
      settled = true;
      const std::function<void(int)> settle = CurrentReadTimeOutSettle();
      if (!settle) break;
      // The polls from here on do not wait; a poll of a terminal with no byte in its buffer first
      // takes in the bytes the kernel is still moving to it, so all that was sent is read.
      settle(fd_);
      continue;
    }
    if ((p.revents & POLLIN) == 0) return Outcome::kIoError;  // hung up or failed
    const ssize_t r = ::read(fd_, buffer + received, n - received);
    if (r > 0) {
      received += static_cast<std::size_t>(r);
    } else if (r == 0) {
      return Outcome::kIoError;  // the other end went away
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return LastError();
    }
  }
  return Outcome::kOk;
}

}  // namespace serial
