/*
 * Tests how a register set finds its board among simulated COM ports and exchanges commands with
 * it. Discovery writes "\r" to the ports that open and keeps the index of the first whose answer
 * starts with "?"; later exchanges go to that index until a failed open clears it. A single
 * exchange opens and releases the port by itself, while the bulk forms need OpenLink before and
 * CloseLink after. The checks combine return values, the devices' command logs, the texts written
 * to two panels, and whether the port is free with its former settings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "link_fixture.h"
#include "serial/serial_port.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

struct BoardLink : LinkFixture {};

TEST_F(BoardLink, DiscoveryWithNoDeviceGivesMinusOneAndNoPanel) {
  EXPECT_EQ(set.FindBoard(), -1);
  EXPECT_EQ(set.GetPortIndex(), -1);
  EXPECT_TRUE(panel_writes.empty());
}

TEST_F(BoardLink, DiscoveryFindsTheFirstPortAnsweringQuestionMark) {
  struct Device {
    int com;
    const char* probe_answer;
  };
  struct Case {
    const char* name;
    std::vector<Device> devices;
    int found;
  };
  // The expected index is the COM number minus one, so COM5 gives 4. Only the first byte of the
  // answer counts: "?" alone is enough, " ?" is not.
  const Case cases[] = {
      {"other device on COM2, board on COM5", {{2, "OK\r\n"}, {5, "?\r"}}, 4},
      {"boards on COM4 and COM7", {{4, "?\r"}, {7, "?\r"}}, 3},
      {"board on COM12", {{12, "?\r"}}, 11},
      {"board on COM16", {{16, "?\r"}}, 15},
      {"one byte ?", {{3, "?"}}, 2},
      {"empty answer", {{3, ""}}, -1},
      {"? as second byte", {{3, " ?"}}, -1},
  };
  for (const Case& c : cases) {
    // Takes away the ports of the case before, so that only this case's devices can be found.
    devices.clear();
    for (const Device& d : c.devices) AddDevice(d.com, Always(d.probe_answer));
    EXPECT_EQ(set.FindBoard(), c.found) << c.name;
    // The last two cases follow a successful one, so a failed discovery must also clear the index
    // kept from before.
    EXPECT_EQ(set.GetPortIndex(), c.found) << c.name;
    // Ports that were probed and rejected have to be released too, not just the one that was
    // found.
    for (const auto& device : devices) EXPECT_TRUE(PortFree(device->LinkPath())) << c.name;
  }
  EXPECT_TRUE(panel_writes.empty());
}

TEST_F(BoardLink, EveryPortThatOpensIsProbedUpToTheBoard) {
  auto& other = AddDevice(2, Always("OK\r\n"));
  auto& board = AddDevice(5, Always("?\r"));
  auto& after = AddDevice(7, Always("?\r"));
  ASSERT_EQ(set.FindBoard(), 4);
  EXPECT_EQ(other.Commands(), std::vector<std::string>{"\r"});
  EXPECT_EQ(board.Commands(), std::vector<std::string>{"\r"});
  // The search stops at the first board: COM7 would answer just as well but receives no byte.
  EXPECT_TRUE(after.Commands().empty());
}

TEST_F(BoardLink, PortHeldByAnotherProgramIsSkippedByDiscovery) {
  auto& board = AddDevice(3, ProbeThen("?\r"));
  PortHolder holder(board.LinkPath());
  ASSERT_TRUE(holder.locked);
  EXPECT_EQ(set.FindBoard(), -1);
  // Skipped means that not even the probe is written to a port in use.
  EXPECT_TRUE(board.Commands().empty());
}

TEST_F(BoardLink, NoBoardKnownSendsNothing) {
  char buffer[6];
  std::memset(buffer, 'x', sizeof buffer);
  ASSERT_EQ(set.FindBoard(), -1);
  EXPECT_EQ(set.SendCommand("V01", buffer, 6), 0);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);
  // The buffer keeps its filling, so a caller must go by the returned 0 and not by the contents.
  EXPECT_EQ(std::string(buffer, 6), "xxxxxx");
  // Cleared so that the next message can only come from OpenLink.
  ClearPanels();
  set.OpenLink();
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(set.SendCommandBulk("V01", buffer, 6), 0);
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);
}

TEST_F(BoardLink, ExchangeWritesTheCommandAndReturnsTheBytesReceived) {
  auto& board = AddDevice(3, ProbeThen("0A    \r\n"));
  ASSERT_EQ(set.FindBoard(), 2);
  // Drops the "\r" of the discovery, leaving only the exchange in the log.
  board.ClearLog();
  char buffer[10];
  std::memset(buffer, 'x', sizeof buffer);
  // The board sends 8 bytes and 6 are asked for: "0A" and four spaces arrive, the "\r\n" does not.
  EXPECT_EQ(set.SendCommand("V01", buffer, 6), 6);
  EXPECT_EQ(std::string(buffer, 10), "0A    xxxx");  // only n bytes, at the start
  EXPECT_EQ(board.Commands(), std::vector<std::string>{"V01"});
  EXPECT_EQ(Last(kCommandPanel), "V01");
  EXPECT_EQ(Last(kReplyPanel), std::nullopt);
  EXPECT_TRUE(PortFree(board.LinkPath()));
}

TEST_F(BoardLink, SilentBoardEndsTheExchangeAtTheReadTimeOut) {
  auto& board = AddDevice(3, ProbeThen(""));
  ASSERT_EQ(set.FindBoard(), 2);
  char buffer[6];
  const auto start = Clock::now();
  EXPECT_EQ(set.SendCommand("V01", buffer, 6), 0);
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  // The lower bound shows that the read waited for an answer instead of returning at once.
  EXPECT_GE(took.count(), 90);
  EXPECT_LT(took.count(), 10000) << "a read that waits for good";  // a bound, no measure of the time-out
  EXPECT_EQ(Last(kCommandPanel), "V01");
  EXPECT_EQ(set.GetPortIndex(), 2);  // a board that stops answering stays known
  // Two commands: the probe of the discovery and V01, which was delivered although nothing came
  // back.
  EXPECT_TRUE(board.WaitForCommands(2, milliseconds(1000)));
}

TEST_F(BoardLink, UnpluggedBoardGivesNoBoard2ThenNoBoard1) {
  auto& board = AddDevice(3, ProbeThen("0A    \r\n"));
  ASSERT_EQ(set.FindBoard(), 2);
  board.Unplug();
  char buffer[6];
  // The index is still known here, so the failure comes from opening the port. It clears the
  // index, and the next call therefore stops earlier, with the other message.
  EXPECT_EQ(set.SendCommand("V01", buffer, 6), 0);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 2");
  EXPECT_EQ(set.GetPortIndex(), -1);
  ClearPanels();
  EXPECT_EQ(set.SendCommand("V01", buffer, 6), 0);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);
}

TEST_F(BoardLink, PortHeldByAnotherProgramGivesNoBoard2) {
  auto& board = AddDevice(3, ProbeThen("0A    \r\n"));
  ASSERT_EQ(set.FindBoard(), 2);
  board.ClearLog();
  {
    PortHolder holder(board.LinkPath());
    ASSERT_TRUE(holder.locked);
    char buffer[6];
    EXPECT_EQ(set.SendCommand("V01", buffer, 6), 0);
    EXPECT_EQ(Last(kReplyPanel), "USB - no board 2");
    // A port in use is treated like an unplugged one: the index is dropped, and a new discovery is
    // needed even after the holder has gone.
    EXPECT_EQ(set.GetPortIndex(), -1);
  }
  EXPECT_TRUE(board.Commands().empty());
  EXPECT_EQ(set.FindBoard(), 2);  // found again once the other program lets go
}

// The port's own settings and time-outs, as any program opening it finds them.
struct PortState {
  termios tio{};
  serial::CommTimeouts timeouts;
};

// Needs the port to be free, since it opens it twice, first plainly for the termios and then as a
// SerialPort for the time-outs. The checks are EXPECT because gtest's ASSERT macros cannot be used
// in a function that returns a value.
PortState ReadPortState(const std::string& link, const char* com) {
  PortState state;
  const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::tcgetattr(fd, &state.tio), 0);
  ::close(fd);
  serial::SerialPort port;
  EXPECT_EQ(port.Open(com), serial::Outcome::kOk);
  port.GetTimeouts(state.timeouts);
  return state;
}

// Compares field by field so that a failure names the setting that changed; `after` tells which
// step changed it.
void ExpectSameState(const PortState& a, const PortState& b, const char* after) {
  EXPECT_EQ(a.tio.c_iflag, b.tio.c_iflag) << after;
  EXPECT_EQ(a.tio.c_oflag, b.tio.c_oflag) << after;
  EXPECT_EQ(a.tio.c_cflag, b.tio.c_cflag) << after;
  EXPECT_EQ(a.tio.c_lflag, b.tio.c_lflag) << after;
  EXPECT_EQ(std::memcmp(a.tio.c_cc, b.tio.c_cc, sizeof a.tio.c_cc), 0) << after;
  EXPECT_EQ(cfgetospeed(&a.tio), cfgetospeed(&b.tio)) << after;
  EXPECT_EQ(cfgetispeed(&a.tio), cfgetispeed(&b.tio)) << after;
  EXPECT_EQ(a.timeouts, b.timeouts) << after;
}

TEST_F(BoardLink, SettingsAndTimeOutsAreRestoredAfterEveryExchange) {
  // During the exchange the device sees the link's own line settings.
  // (The device opens the port beside the link, which TIOCEXCL allows only to root.)
  std::atomic<bool> seen = false;
  // Atomic because the responder runs on the device's thread. The starting values B0 and all bits
  // set would fail the checks below if they were never replaced.
  std::atomic<speed_t> speed_during = B0;
  std::atomic<tcflag_t> lflag_during = ~tcflag_t{0};
  // Filled in only after AddDevice has returned. That is early enough, as the responder first runs
  // when discovery sends its probe.
  std::string slave;
  auto& board = AddDevice(3, [&](std::string_view command) -> std::string {
    termios tio{};
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Where this open is refused, `seen` stays false and the checks of the settings during an
    // exchange are left out.
    if (fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
      seen = true;
      speed_during = cfgetospeed(&tio);
      lflag_during = tio.c_lflag & (ICANON | ECHO);
    }
    if (fd >= 0) ::close(fd);
    return command == "\r" ? "?\r" : "00 1F    ";
  });
  slave = board.SlavePath();

  // Give the port settings and time-outs of its own first: 9600 baud, 2 stop bits, line editing.
  {
    const int fd = ::open(board.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag |= CSTOPB;
    tio.c_lflag |= ICANON;
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &tio), 0);
    ::close(fd);
    serial::SerialPort port;
    ASSERT_EQ(port.Open("COM3"), serial::Outcome::kOk);
    // Five different values, so that two of them swapped on restoring would be noticed.
    port.SetTimeouts({7, 6, 5, 4, 3});
  }
  const PortState before = ReadPortState(board.LinkPath(), "COM3");
  // Makes sure that the settings outlasted the close; without them the comparisons below could
  // pass on plain defaults.
  ASSERT_EQ(cfgetospeed(&before.tio), B9600);
  ASSERT_EQ(before.timeouts, (serial::CommTimeouts{7, 6, 5, 4, 3}));

  ASSERT_EQ(set.FindBoard(), 2);
  ExpectSameState(before, ReadPortState(board.LinkPath(), "COM3"), "discovery");
  if (seen) {
    EXPECT_EQ(speed_during, B115200);
    EXPECT_EQ(lflag_during, tcflag_t{0});
  }

  // Reset so that the speed seen during discovery cannot satisfy the check for the single read.
  speed_during = B0;
  EXPECT_EQ(set.ReadRegister(0), 0x1F);
  ExpectSameState(before, ReadPortState(board.LinkPath(), "COM3"), "single read");
  if (seen) {
    EXPECT_EQ(speed_during, B115200);
  }

  set.OpenLink();
  EXPECT_EQ(set.ReadRegisterBulk(0), 0x1F);
  EXPECT_EQ(set.ReadRegisterBulk(1), 0x1F);
  // The settings come back only here: between OpenLink and CloseLink the port stays held across
  // both reads.
  set.CloseLink();
  ExpectSameState(before, ReadPortState(board.LinkPath(), "COM3"), "bulk sequence");
}

TEST_F(BoardLink, BulkSequenceHoldsThePortFromOpenToClose) {
  auto& board = AddDevice(3, ProbeThen("00 1F    "));
  ASSERT_EQ(set.FindBoard(), 2);
  board.ClearLog();
  set.CloseLink();  // nothing held: nothing happens
  EXPECT_TRUE(PortFree(board.LinkPath()));

  set.OpenLink();
  EXPECT_FALSE(PortFree(board.LinkPath()));
  char buffer[9];
  EXPECT_EQ(set.SendCommandBulk("I322A", buffer, 9), 9);
  EXPECT_EQ(Last(kCommandPanel), "I322A");
  EXPECT_EQ(set.ReadRegisterBulk(1), 0x1F);
  // The device answers 1F to every command but the probe, so the 33 returned is the value written
  // and not one taken from the answer.
  EXPECT_EQ(set.WriteRegisterBulk(1, 0x33), 0x33);
  EXPECT_FALSE(PortFree(board.LinkPath()));
  set.CloseLink();
  EXPECT_TRUE(PortFree(board.LinkPath()));
  // Row 1 of the map is register 05: the read becomes I3205 and the write of 33 becomes O320533.
  EXPECT_EQ(board.Commands(), (std::vector<std::string>{"I322A", "I3205", "O320533"}));
  EXPECT_EQ(Last(kReplyPanel), "");

  // Without a held port the bulk forms send nothing and write no panel.
  ClearPanels();
  board.ClearLog();
  EXPECT_EQ(set.SendCommandBulk("V01", buffer, 6), 0);
  EXPECT_EQ(set.ReadRegisterBulk(0), -1);
  EXPECT_TRUE(panel_writes.empty());
  EXPECT_TRUE(board.Commands().empty());
}

TEST_F(BoardLink, BrokenBulkRulesKeepTheHeldPortSafe) {
  auto& board = AddDevice(3, ProbeThen("00 1F    "));
  ASSERT_EQ(set.FindBoard(), 2);
  // Taken before OpenLink, as reading the state needs a free port.
  const PortState before = ReadPortState(board.LinkPath(), "COM3");

  // A second OpenLink keeps the held port and its saved settings.
  set.OpenLink();
  // Saving the settings again here would record the link's own ones, and CloseLink would then
  // restore those; the "doubled open" comparison would show it.
  set.OpenLink();
  // A single exchange runs on the held port and leaves it held.
  char buffer[9];
  EXPECT_EQ(set.SendCommand("I322A", buffer, 9), 9);
  EXPECT_EQ(Last(kCommandPanel), "I322A");
  EXPECT_EQ(set.ReadRegister(0), 0x1F);
  EXPECT_FALSE(PortFree(board.LinkPath()));
  EXPECT_EQ(set.GetPortIndex(), 2);
  // One CloseLink ends both OpenLink calls: they are not counted.
  set.CloseLink();
  EXPECT_TRUE(PortFree(board.LinkPath()));
  ExpectSameState(before, ReadPortState(board.LinkPath(), "COM3"), "doubled open");

  // Discovery closes a held port first, then finds the board again.
  set.OpenLink();
  EXPECT_EQ(set.FindBoard(), 2);
  // No CloseLink was called, so it was the discovery that released the held port and restored its
  // settings.
  EXPECT_TRUE(PortFree(board.LinkPath()));
  ExpectSameState(before, ReadPortState(board.LinkPath(), "COM3"), "discovery while held");
}

TEST_F(BoardLink, DestroyingTheSetClosesAHeldPort) {
  auto& board = AddDevice(3, ProbeThen("00 1F    "));
  {
    // A set of its own in an inner scope, so that its destructor runs before the last check.
    // CloseLink is left out on purpose: the destructor alone has to release the port.
    TRegSet other(files.Write("other.ini", kTwoRowMap));
    ASSERT_EQ(other.FindBoard(), 2);
    other.OpenLink();
    EXPECT_FALSE(PortFree(board.LinkPath()));
  }
  EXPECT_TRUE(PortFree(board.LinkPath()));
}

}  // namespace
