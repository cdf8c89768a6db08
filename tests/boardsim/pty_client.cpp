/*
 * Gives tests a raw, non-blocking terminal client whose reads are limited by deadlines. Reading
 * and waiting for a hang-up both poll for the time left and then read, going round again after an
 * interruption. The temporary folder class holds the device links used with it.
 */
#include "pty_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace boardsim_test {

using Clock = std::chrono::steady_clock;

PtyClient::PtyClient(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  termios tio{};
  // Without raw mode the terminal could hold input back until a line end and translate carriage
  // returns, which are commands here.
  if (::tcgetattr(fd_, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(fd_, TCSANOW, &tio);
  }
}

PtyClient::~PtyClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool PtyClient::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A full queue counts as a reason to try again, so Write has no time limit of its own.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string PtyClient::Read(std::size_t n, std::chrono::milliseconds timeout) {
  std::string data;
  // One deadline covers the whole read, so bytes that trickle in do not extend it.
  auto deadline = Clock::now() + timeout;
  while (data.size() < n) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[64];
    // At most the missing bytes are taken, which leaves any surplus for the next Read.
    ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, n - data.size()));
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // hang-up or error
    data.append(buffer, static_cast<std::size_t>(got));
  }
  return data;
}

std::string PtyClient::Exchange(std::string_view command, std::size_t n, std::chrono::milliseconds timeout) {
  if (!Write(command)) return "<write failed>";
  return Read(n, timeout);
}

bool PtyClient::WaitForHangup(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    char c;
    ssize_t got = ::read(fd_, &c, 1);
    // A byte that arrives is dropped and the wait goes on; end of file or a real error counts as
    // the link being gone.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return true;
  }
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "boardsim-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so pattern holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code does not report a failed removal by throwing, which matters in
  // a destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace boardsim_test
