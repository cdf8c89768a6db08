// A program killed while it holds the simulated board's port: the next program, not root,
// opens the port and reaches the board.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "boardsim/pty_device.h"
#include "serial/serial_port.h"

namespace {

using serial::Outcome;
using serial::SerialPort;

constexpr uid_t kNobody = 65534;

// In a child: become a user other than root (when root), then `body`, whose result is the exit status.
pid_t RunAsOtherUser(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
    _exit(100);
  _exit(body());
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens COM3 in a child of another user: the open's outcome; with `talk`, after a good open
// the probe is sent and 100 if the "?" comes back.
int OpenAsOtherUser(bool talk) {
  return ExitStatus(RunAsOtherUser([talk] {
    SerialPort port;
    const Outcome outcome = port.Open("COM3");
    if (outcome != Outcome::kOk || !talk) return static_cast<int>(outcome);
    port.SetTimeouts({0, 0, 10000, 0, 0});  // a bound for the answer of the parent's device thread
    port.Purge(serial::kPurgeRxClear);  // what an earlier program left unread
    char answer = 0;
    std::size_t received = 0;
    if (port.SendChar('\r') != Outcome::kOk || port.Read(&answer, 1, received) != Outcome::kOk) return 101;
    return received == 1 && answer == '?' ? 100 : 102;
  }));
}

struct KilledHolder : ::testing::Test {
  KilledHolder() {
    char pattern[] = "/tmp/qv-killed-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir = pattern;
    chmod(dir.c_str(), 0755);
    setenv("QV71401_PORTS_DIR", dir.c_str(), 1);
    device =
        std::make_unique<boardsim::PtyDevice>(dir, 3, [](std::string_view) { return std::string("?\r"); });
    chmod(device->SlavePath().c_str(), 0666);  // the other user may use it
  }
  ~KilledHolder() override {
    device.reset();
    unsetenv("QV71401_PORTS_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  std::unique_ptr<boardsim::PtyDevice> device;
};

TEST_F(KilledHolder, NextProgramOpensThePortAndReachesTheBoard) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = RunAsOtherUser([&] {
    close(ready[0]);
    SerialPort port;
    const char outcome = static_cast<char>(port.Open("COM3"));
    if (write(ready[1], &outcome, 1) != 1) return 1;
    for (;;) pause();  // holds the port until killed
  });
  ASSERT_GT(holder, 0);
  close(ready[1]);
  char outcome = -1;
  ASSERT_EQ(read(ready[0], &outcome, 1), 1);
  close(ready[0]);
  ASSERT_EQ(outcome, static_cast<char>(Outcome::kOk));

  // While it lives, the port is its own.
  EXPECT_EQ(OpenAsOtherUser(false), static_cast<int>(Outcome::kBusy));

  ASSERT_EQ(kill(holder, SIGKILL), 0);
  EXPECT_EQ(ExitStatus(holder), -1);

  // The device lets the port go a moment after the holder's end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = -1;
  do {
    status = OpenAsOtherUser(true);
  } while (status != 100 && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(status, 100) << "outcome " << status << " (kBusy is " << static_cast<int>(Outcome::kBusy) << ")";

  // And the one after it, which keeps the port to itself again while it holds it.
  EXPECT_EQ(OpenAsOtherUser(true), 100);
}

}  // namespace
