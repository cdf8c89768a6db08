#pragma once
// A device that stopped reading: a pseudo-terminal linked as a port whose other
// side is held open and never read, its queue filled and the port's output stopped.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

struct DeafPty {
  /// Makes the pty and links it as `link_path`; throws when it cannot.
  explicit DeafPty(const std::string& link_path) : link(link_path) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0)
      throw std::runtime_error("pty");
    ::unlink(link.c_str());
    if (::symlink(name, link.c_str()) != 0) throw std::runtime_error("symlink");
    filler = Fill(name);
  }
  ~DeafPty() {
    ::unlink(link.c_str());
    if (filler >= 0) ::close(filler);
    if (master >= 0) ::close(master);
  }
  DeafPty(const DeafPty&) = delete;
  DeafPty& operator=(const DeafPty&) = delete;

  /// Reads what is queued and lets the output go again, so that a writer waiting for room can go
  /// on; returns the bytes read.
  std::size_t Drain() const {
    char buffer[4096];
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(n);
    ::tcflow(filler, TCOON);
    return total;
  }

  std::string link;
  int master = -1;
  int filler = -1;  // the device's own side, kept open: its last close would empty the queue

 private:
  // Writes from the port's side until the queue takes no more, then stops the port's output;
  // returns that side. The kernel moves queued bytes on to the other side's line buffer on a
  // worker of its own, which makes room again whenever that worker gets the processor: the
  // stopped output (as after an XOFF) is what refuses every later byte, at once and for good.
  static int Fill(const char* slave) {
    const int fd = ::open(slave, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open slave");
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    const std::string chunk(4096, 'x');
    while (::write(fd, chunk.data(), chunk.size()) > 0 || errno == EINTR) {
    }
    if (::tcflow(fd, TCOOFF) != 0) throw std::runtime_error("tcflow");
    return fd;
  }
};
