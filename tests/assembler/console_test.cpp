// The console of the built corvac on a terminal: a real pseudo-terminal as its standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "corvac_run.h"

namespace corvac_test {
namespace {

// Bounds a wait that ends as soon as its condition holds; reached only when corvac misbehaves.
constexpr auto kDeadline = std::chrono::seconds(60);

// A pseudo-terminal in raw mode, so that the bytes read are the bytes written.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name == nullptr) return;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (slave_ >= 0 && tcgetattr(slave_, &settings) == 0) {
      cfmakeraw(&settings);
      tcsetattr(slave_, TCSANOW, &settings);
    }
  }
  ~Terminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }

  // Reads what the terminal shows until it ends with `end`, or the deadline passes.
  // The test keeps the slave open, so the master never reports the end of the terminal.
  bool ReadUntilEnding(const std::string& end) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (shown_.size() < end.size() || shown_.compare(shown_.size() - end.size(), end.size(), end) != 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  const std::string& shown() const { return shown_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string shown_;
};

// Reads a FIFO to its end: opening it lets the writer that waits in its open go on.
std::string ReadFifo(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<cannot open>";
  std::string content;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

// True while the process `pid` has not ended (an ended one is reaped).
bool StillRuns(int pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

// The listing is a FIFO that nobody reads yet, so corvac waits in its open. The lines it wrote
// before show on the terminal all the same; the totals follow once the FIFO is read.
TEST(CorvacConsole, OnATerminalEachLineShowsAsItIsWritten) {
  const std::string head = "QV7140 Corvel compiler v.0.8\nsource file p.src\noutput code file p.hex\n";
  const std::string totals = "Free memory: 94\nErrors: 0\n";
  TempDir dir;
  WriteFile(dir / "p.src", "\tset_pwm 255\n\tend\n");
  ASSERT_EQ(mkfifo((dir / "p.lst").c_str(), 0600), 0);
  Terminal terminal;
  ASSERT_TRUE(terminal.ok());
  ASSERT_TRUE(isatty(terminal.slave()));

  const int pid = StartCorvac(dir.path(), {"p.src"}, terminal.slave());
  ASSERT_GT(pid, 0);
  const bool head_shown = terminal.ReadUntilEnding(head);
  EXPECT_TRUE(head_shown) << "shown before the listing FIFO was opened: \"" << terminal.shown() << "\"";
  EXPECT_EQ(terminal.shown(), head);
  const bool waits = StillRuns(pid);
  ASSERT_TRUE(waits) << "corvac ended without waiting for a reader of the listing";

  const std::string listing = ReadFifo(dir / "p.lst");
  EXPECT_EQ(WaitForCorvac(pid), 0);
  EXPECT_TRUE(terminal.ReadUntilEnding(totals)) << "\"" << terminal.shown() << "\"";
  EXPECT_EQ(terminal.shown(), head + totals);
  EXPECT_EQ(listing.substr(0, 4), "  1 ");
  EXPECT_EQ(listing.substr(listing.size() > 28 ? listing.size() - 28 : 0),
            "Free memory: 94\r\nErrors: 0\r\n");
}

}  // namespace
}  // namespace corvac_test
