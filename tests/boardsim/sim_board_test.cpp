/*
 * Plays the PC against a simulated board, first built inside the test as a SimBoard, then run as a
 * separate program with command-line arguments. Each exchange writes one command to the board's
 * pty link and reads a stated number of bytes, so that number decides whether the read ends at
 * once or waits for its deadline. The answers are compared with the wire text, and the in-process
 * tests also look at the device's log and the board model behind it. A board or program has to be
 * up before its link is opened.
 */
#include "boardsim/sim_board.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "boardsim_process.h"
#include "pty_client.h"

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using boardsim_test::PtyClient;

const std::string kRegmap = std::string(QV_SOURCE_DIR) + "/evalkit/regmap.ini";

// Each test gets its own folder, so the COM3 links of different tests never meet. The folder
// outlives the boards made in a test body, which are destroyed first.
struct SimBoardTest : ::testing::Test {
  boardsim_test::TempDir dir;
};

TEST_F(SimBoardTest, PaddedAnswersEndTheReadAtOnce) {
  SimBoard board(dir.path(), 3, kRegmap);
  PtyClient client(board.Device().LinkPath());
  struct Case {
    const char* command;
    std::size_t read;
    const char* answer;
  } cases[] = {{"\r", 2, "?\r"},           {"I3226", 9, "00 AF  \r\n"},
               {"O322610", 6, "00  \r\n"}, {"I3226", 9, "00 10  \r\n"},
               {"V01", 6, "01  \r\n"},     {"A", 7, "800  \r\n"},
               {"S0101", 3, " \r\n"}};
  // The order of the cases matters: all run on one board, and O322610 stores 10 in register 26,
  // which turns the second I3226 answer from AF into 10. Each read count is the full length of its
  // answer ("00 AF  \r\n" is 9 bytes), so no read has to wait for its deadline.
  for (const Case& c : cases) EXPECT_EQ(client.Exchange(c.command, c.read), c.answer) << c.command;
  // The log holds the whole answer, so bytes sent beyond the 3 that were read would show up here.
  EXPECT_EQ(board.Device().Exchanges().back().answer, " \r\n");
}

TEST_F(SimBoardTest, ShortAnswersAreBare) {
  SimBoard board(dir.path(), 3, kRegmap, /*short_answers=*/true);
  PtyClient client(board.Device().LinkPath());
  // The PC reads 9 bytes and gets 7: it waits out its time-out.
  EXPECT_EQ(client.Exchange("I3226", 9, 200ms), "00 AF\r\n");
  EXPECT_EQ(client.Exchange("O322610", 6, 200ms), "00\r\n");
  // The address byte is 33 instead of 32: the answer is 01 alone, without a register value.
  EXPECT_EQ(client.Exchange("I3326", 9, 200ms), "01\r\n");
}

// 14 bytes are 140 bits, and 140 / 115200 s is 1215277.8 ns; the two bounds accept that figure
// rounded down or up. A rate of zero or below has to give exactly 0.
TEST(SimBoardWireTime, TenBitsAByteAtTheRate) {
  const struct {
    std::size_t bytes;
    long baud;
    long long at_least_ns;
    long long below_ns;
  } cases[] = {{14, 115200, 1215277, 1215279},  // a register read: 5 command + 9 answer bytes
               {13, 115200, 1128472, 1128474},  // a register write: 7 + 6
               {3, 1200, 25000000, 25000002},  {0, 9600, 0, 2}, {14, 0, 0, 1}, {14, -9600, 0, 1}};
  for (const auto& c : cases) {
    const long long ns = SimBoard::WireTime(c.bytes, c.baud).count();
    EXPECT_GE(ns, c.at_least_ns) << c.bytes << " bytes at " << c.baud;
    EXPECT_LT(ns, c.below_ns) << c.bytes << " bytes at " << c.baud;
  }
}

// At a baud rate each answer comes no earlier than its command and itself would take on a
// wire; what is answered stays the same.
TEST_F(SimBoardTest, AnswersKeepTheWiresPace) {
  // At this rate the 14 bytes of a register read need 140 / 2400 s, about 58 ms. Only the lower
  // bound is checked, since a busy machine can make an answer later but not earlier.
  constexpr long kBaud = 2400;
  SimBoard board(dir.path(), 3, kRegmap, /*short_answers=*/false, /*verbose=*/false, kBaud);
  PtyClient client(board.Device().LinkPath());
  const struct {
    const char* command;
    std::size_t read;
    const char* answer;
  } cases[] = {
      {"\r", 2, "?\r"}, {"I3226", 9, "00 AF  \r\n"}, {"O322610", 6, "00  \r\n"}, {"A", 7, "800  \r\n"}};
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Exchange(c.command, c.read), c.answer) << c.command;
    const auto took = std::chrono::steady_clock::now() - start;
    const std::size_t bytes = std::string_view(c.command).size() + std::string_view(c.answer).size();
    EXPECT_GE(took, SimBoard::WireTime(bytes, kBaud)) << c.command;
  }
}

TEST_F(SimBoardTest, ModelAndLogFollowTheExchanges) {
  SimBoard board(dir.path(), 9, kRegmap);
  PtyClient client(board.Device().LinkPath());
  // The two writes move the chip address to 34. From then on a command to 34 is answered 00 and
  // one to 32 gets 01, so the rest of the test depends on both.
  ASSERT_EQ(client.Exchange("R0160", 3), " \r\n");
  ASSERT_EQ(client.Exchange("S0140", 3), " \r\n");
  EXPECT_EQ(client.Exchange("O342A1F", 6), "00  \r\n");
  EXPECT_EQ(client.Exchange("O322A1F", 6), "01  \r\n");
  EXPECT_EQ(board.Model().ChipAddress(), 0x34);
  EXPECT_EQ(board.Model().Register(0x2A), 0x1F);
  board.Model().SetIntLine(true);
  EXPECT_EQ(client.Exchange("V01", 6), "49  \r\n");
  // Setting the interrupt line went through the model and not over the link, so it leaves no entry
  // here.
  EXPECT_EQ(board.Device().Commands(),
            (std::vector<std::string>{"R0160", "S0140", "O342A1F", "O322A1F", "V01"}));
}

TEST_F(SimBoardTest, UnpluggedBoardCannotBeOpened) {
  SimBoard board(dir.path(), 3, kRegmap);
  std::string link = board.Device().LinkPath();
  {
    PtyClient client(link);
    EXPECT_EQ(client.Exchange("\r", 2), "?\r");
  }
  board.Device().Unplug();
  EXPECT_FALSE(PtyClient(link).ok());
}

// The program, run as the main job runs it: ready line on stdout, answers, link gone after SIGTERM.
using Program = boardsim_test::BoardsimProcess;

TEST_F(SimBoardTest, ProgramServesTheLinkUntilSigterm) {
  Program program({"--ports-dir", dir.path(), "--com", "12", "--verbose"});
  ASSERT_TRUE(program.started());
  std::string link = dir.path() + "/COM12";
  ASSERT_TRUE(program.WaitForOutput(link, 5000ms));
  {
    PtyClient client(link);
    EXPECT_EQ(client.Exchange("I3226", 9), "00 AF  \r\n");
  }
  EXPECT_TRUE(program.WaitForOutput("I3226 -> 00 AF  \\r\\n\n", 5000ms));
  int status = program.Stop();
  // WIFEXITED matters: a program killed by the signal, instead of ending itself with status 0,
  // fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat st {};
  // lstat looks at the link itself, so a dangling link left behind would still be found.
  EXPECT_NE(::lstat(link.c_str(), &st), 0);
}

TEST_F(SimBoardTest, ProgramAnswersAtItsBaudRate) {
  Program program({"--ports-dir", dir.path(), "--baud", "1200"});
  ASSERT_TRUE(program.started());
  std::string link = dir.path() + "/COM3";
  ASSERT_TRUE(program.WaitForOutput("(answers at the pace of 1200 baud)", 5000ms));
  PtyClient client(link);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Exchange("I3226", 9), "00 AF  \r\n");
  EXPECT_GE(std::chrono::steady_clock::now() - start, SimBoard::WireTime(14, 1200));
}

TEST_F(SimBoardTest, ProgramRefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--com", "3"},
      {"--ports-dir", dir.path(), "--com", "17"},
      {"--ports-dir", dir.path(), "--bogus"},
      {"--ports-dir", dir.path(), "--baud"},
      {"--ports-dir", dir.path(), "--baud", "-1"},
      {"--ports-dir", dir.path(), "--baud", "fast"},
      {"--ports-dir", dir.path(), "--baud", "9600x"},
      {"--ports-dir", dir.path(), "--baud", "100000001"},
      {"--ports-dir", dir.path(), "--baud", "99999999999999999999"}};
  // Accepted arguments would leave the program serving its link: the wait would then run its full
  // 5 s and Stop would end it with a status other than 2.
  for (const auto& args : cases) {
    Program program(args);
    ASSERT_TRUE(program.started());
    int status = 0;
    // The program exits by itself; Stop's SIGTERM then finds it gone or ends it.
    program.WaitForOutput("\x01", 5000ms);  // until stdout closes
    status = program.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args.size();
  }
}

}  // namespace
}  // namespace boardsim
