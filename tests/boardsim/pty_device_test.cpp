#include "boardsim/pty_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "pty_client.h"

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using boardsim_test::PtyClient;

// Answers "<" + command + ">" so the test sees which command was framed.
std::string Echo(std::string_view command) {
  return "<" + std::string(command) + ">";
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

// True once nothing is at `path`; false at the deadline.
bool GoneWithin(const std::string& path, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Exists(path)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct PtyDeviceTest : ::testing::Test {
  // The folder belongs to the fixture, so it outlives the devices and clients that the tests
  // create in it.
  boardsim_test::TempDir dir;
};

TEST_F(PtyDeviceTest, LinksAsComNAndAnswersFramedCommands) {
  PtyDevice device(dir.path(), 5, Echo);
  EXPECT_EQ(device.LinkPath(), dir.path() + "/COM5");
  char target[256] = {};
  // readlink adds no terminator, so the buffer is zeroed and its last byte is kept free.
  ASSERT_GT(::readlink(device.LinkPath().c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), device.SlavePath());

  PtyClient client(device.LinkPath());
  ASSERT_TRUE(client.ok());
  EXPECT_EQ(client.Exchange("I322A", 7), "<I322A>");
  EXPECT_EQ(client.Exchange("O322A1F", 9), "<O322A1F>");
  EXPECT_EQ(client.Exchange("\r", 3), "<\r>");
  // An answer can be read before the test knows that its log entry exists, so the wait comes
  // before the log is inspected.
  ASSERT_TRUE(device.WaitForCommands(3, 2000ms));
  std::vector<Exchange> log = device.Exchanges();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].command, "O322A1F");
  EXPECT_EQ(log[1].answer, "<O322A1F>");
  EXPECT_EQ(device.Commands(), (std::vector<std::string>{"I322A", "O322A1F", "\r"}));
}

TEST_F(PtyDeviceTest, CommandsWrittenTogetherAreAnsweredInOrder) {
  PtyDevice device(dir.path(), 3, Echo);
  PtyClient client(device.LinkPath());
  ASSERT_TRUE(client.Write("zS0101V01A"));
  // The stray z is dropped, and the three echoes have 7 + 5 + 3 = 15 characters.
  EXPECT_EQ(client.Read(15, 2000ms), "<S0101><V01><A>");
}

TEST_F(PtyDeviceTest, SilentResponderSendsNothingButLogsTheCommand) {
  PtyDevice device(dir.path(), 3, [](std::string_view) { return std::string(); });
  PtyClient client(device.LinkPath());
  ASSERT_TRUE(client.Write("I322A"));
  // Once the command is logged, an empty read means that the responder was silent and not that the
  // device had yet to see the command.
  ASSERT_TRUE(device.WaitForCommands(1, 2000ms));
  EXPECT_EQ(client.Read(1, 150ms), "");
  EXPECT_EQ(device.Exchanges()[0].answer, "");
}

TEST_F(PtyDeviceTest, ClientMayCloseAndOpenAgain) {
  PtyDevice device(dir.path(), 3, Echo);
  for (int round = 0; round < 3; ++round) {
    // The client is closed at the end of each round, so the device must survive three hang-ups and
    // keep the same link usable.
    PtyClient client(device.LinkPath());
    ASSERT_TRUE(client.ok()) << round;
    EXPECT_EQ(client.Exchange("A", 3), "<A>") << round;
  }
  EXPECT_EQ(device.Commands().size(), 3u);
}

TEST_F(PtyDeviceTest, ClearLogForgetsAndWaitCountsAfresh) {
  PtyDevice device(dir.path(), 3, Echo);
  PtyClient client(device.LinkPath());
  EXPECT_EQ(client.Exchange("A", 3), "<A>");
  device.ClearLog();
  EXPECT_TRUE(device.Exchanges().empty());
  // The earlier command no longer counts, so this wait has to run out; its short timeout keeps the
  // test quick.
  EXPECT_FALSE(device.WaitForCommands(1, 20ms));
  EXPECT_EQ(client.Exchange("V01", 5), "<V01>");
  EXPECT_TRUE(device.WaitForCommands(1, 2000ms));
}

TEST_F(PtyDeviceTest, UnplugRemovesTheLinkAndHangsUpTheClient) {
  PtyDevice device(dir.path(), 4, Echo);
  PtyClient client(device.LinkPath());
  ASSERT_EQ(client.Exchange("A", 3), "<A>");
  device.Unplug();
  // LinkPath still returns the name after the unplug, which allows checking that nothing is left
  // there.
  EXPECT_FALSE(Exists(device.LinkPath()));
  EXPECT_TRUE(client.WaitForHangup(2000ms));
  EXPECT_FALSE(PtyClient(device.LinkPath()).ok());
  device.Unplug();                          // a second pull does nothing
  EXPECT_EQ(device.Commands().size(), 1u);  // the log stays readable
}

// The device pulls its own cable as the chosen command arrives, counted from the call: the
// commands before it are answered, that one is logged unanswered, and nothing after it is read.
TEST_F(PtyDeviceTest, UnplugAtPullsTheCableAsTheChosenCommandArrives) {
  for (const char* rest : {"V01", "V01A"}) {
    PtyDevice device(dir.path(), 4, Echo);
    PtyClient client(device.LinkPath());
    ASSERT_EQ(client.Exchange("A", 3), "<A>");
    device.UnplugAt(2);
    EXPECT_EQ(client.Exchange("A", 3), "<A>") << rest;
    EXPECT_EQ(client.Exchange(rest, 16), "") << rest;  // the hang-up ends the read at once
    EXPECT_TRUE(client.WaitForHangup(2000ms)) << rest;
    EXPECT_FALSE(Exists(device.LinkPath())) << rest;
    // The lock goes last, just after the hang-up.
    EXPECT_TRUE(GoneWithin(dir.path() + "/.COM4.lock", 10000ms)) << rest << ": the lock file goes with the link";
    const std::vector<Exchange> log = device.Exchanges();
    ASSERT_EQ(log.size(), 3u) << rest;
    EXPECT_EQ(log[2].command, "V01");
    EXPECT_EQ(log[2].answer, "");
    device.Unplug();  // pulled already: nothing more
  }
}

TEST_F(PtyDeviceTest, DestructorRemovesTheLink) {
  std::string link;
  {
    PtyDevice device(dir.path(), 7, Echo);
    link = device.LinkPath();
    EXPECT_TRUE(Exists(link));
  }
  EXPECT_FALSE(Exists(link));
}

TEST_F(PtyDeviceTest, StaleLinkIsReplaced) {
  std::string link = dir.path() + "/COM3";
  // symlink fails when the name is already taken, so the device can only start if it removes this
  // dangling link first.
  ASSERT_EQ(::symlink("/nonexistent", link.c_str()), 0);
  PtyDevice device(dir.path(), 3, Echo);
  EXPECT_EQ(PtyClient(link).Exchange("A", 3), "<A>");
}

TEST_F(PtyDeviceTest, LinkThatCannotBeMadeThrows) {
  std::string file = dir.path() + "/plain";
  std::ofstream(file) << "x";
  EXPECT_THROW(PtyDevice(file, 3, Echo), NoPortsFolder);  // its "folder" is a regular file
  EXPECT_THROW(PtyDevice(dir.path() + "/missing", 3, Echo), NoPortsFolder);
}

TEST_F(PtyDeviceTest, StopsWhileAClientIgnoresItsAnswers) {
  // The client never reads: answers pile up in the pty until its queue is full.
  auto device =
      std::make_unique<PtyDevice>(dir.path(), 3, [](std::string_view) { return std::string(4096, 'x'); });
  PtyClient client(device->LinkPath());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(client.Write("A"));
  ASSERT_TRUE(device->WaitForCommands(1, 2000ms));
  auto stopped = std::async(std::launch::async, [&] { device.reset(); });
  if (stopped.wait_for(10s) != std::future_status::ready) {
    ADD_FAILURE() << "stopping waited for the client to read";
    // Read the answers away so that the device can end; a device that does not end even so
    // would hold the test for ever (the future waits for it), so the test program ends.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (stopped.wait_for(10ms) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() >= deadline) {
        std::fprintf(stderr, "the device did not stop while its answers were read away\n");
        std::abort();
      }
      client.Read(65536, 10ms);
    }
  }
  stopped.get();
}

}  // namespace
}  // namespace boardsim
