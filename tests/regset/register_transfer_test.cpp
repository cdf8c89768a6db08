/*
 * Runs register reads and writes against devices on simulated COM ports and checks each result in
 * several places: return value, stored value, panel texts, trace and the commands the device
 * received. A device goes on a port first, then FindBoard makes it known to the set and returns
 * the COM number less one; without that step a transfer fails before sending. Commands carry the
 * chip address, 0x32 unless another is selected, and then the register address, so reading row 0
 * sends I322A. Logs and panels are cleared after the setup so that exact comparisons see the
 * tested transfer alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "boardsim/sim_board.h"
#include "link_fixture.h"
#include "rtl/number_text.h"

namespace {

using std::chrono::milliseconds;
using namespace std::string_literals;

struct RegisterTransfer : LinkFixture {};

constexpr int kRow = 0;        // chip address 0x2A
// Differs from each result expected below, so a failed read that touched the stored value would be
// noticed.
constexpr int kPrimed = 0x55;  // shadow value before each read case
// The trace prints a failed read's -1 as eight hex digits.
const std::string kFfff = "FFFFFFFF";

struct ReadCase {
  const char* name;
  std::string answer;
  int result;
  const char* reply;  // last reply panel text, nullptr: the panel is not written
};

TEST_F(RegisterTransfer, ReadAnswers) {
  // An answer is a status, then the data, both hex with the low byte counting: "100 1F" has status
  // 0 and succeeds, "00 1FF" gives 0xFF. An empty reply text means the panel was written with
  // nothing, which is not the same as nullptr. The s suffix keeps the characters after the zero
  // byte in the string.
  const ReadCase cases[] = {
      {"00 1F CR LF", "00 1F\r\n", 0x1F, ""},
      {"01 1F", "01 1F", -1, "NOACK I2C error"},
      {"100 1F", "100 1F", 0x1F, ""},
      {"leading and doubled spaces", "  00  1F", 0x1F, ""},
      {"00 alone", "00", -1, ""},
      {"00 CR LF 1F", "00\r\n1F", -1, ""},
      {"00 zz", "00 zz", -1, "Message didn't recognize"},
      {"00 space CR LF", "00 \r\n", -1, "Message didn't recognize"},
      {"00 1FF", "00 1FF", 0xFF, ""},
      {"padded to nine bytes", "00 1F   \n", 0x1F, ""},
      {"zero byte ends the answer", "00\0 1F"s, -1, ""},
      {"no answer", "", -1, nullptr},
      {"spaces only", "   ", -1, nullptr},
  };
  for (const ReadCase& c : cases) {
    // The old device must leave COM3 before the next one takes it.
    devices.clear();
    auto& board = AddDevice(3, Board(c.answer, "00"));
    ASSERT_EQ(set.FindBoard(), 2) << c.name;
    ASSERT_EQ(set.WriteRegister(kRow, kPrimed), kPrimed) << c.name;
    // Drops the probe and the priming write, so that the command list holds the read alone.
    board.ClearLog();
    ClearPanels();

    EXPECT_EQ(set.ReadRegister(kRow), c.result) << c.name;
    // A failed read keeps the stored value; a write, in contrast, stores its value even when it
    // fails.
    EXPECT_EQ(set.GetValue(kRow), c.result >= 0 ? c.result : kPrimed) << c.name;
    const std::optional<std::string> reply = Last(kReplyPanel);
    if (c.reply == nullptr) {
      EXPECT_EQ(reply, std::nullopt) << c.name;
    } else {
      EXPECT_EQ(reply, c.reply) << c.name;
    }
    EXPECT_EQ(Last(kCommandPanel), "I322A") << c.name;
    EXPECT_EQ(set.GetLog(), "Read I2C[32] 2A - " + (c.result >= 0 ? IntToHex(c.result, 2) : kFfff)) << c.name;
    EXPECT_EQ(set.GetErrorText(), "USB error 00") << c.name;
    ASSERT_TRUE(board.WaitForCommands(1, milliseconds(1000))) << c.name;
    EXPECT_EQ(board.Commands(), std::vector<std::string>{"I322A"}) << c.name;
  }
}

struct WriteCase {
  const char* name;
  std::string answer;
  int result;
  const char* reply;
};

TEST_F(RegisterTransfer, WriteAnswers) {
  // A write looks at the status alone, so "00" without data is enough, and a nonzero low byte such
  // as FF means no acknowledge.
  const WriteCase cases[] = {
      {"00", "00", 0x1F, ""},
      {"00 padded", "00  \r\n", 0x1F, ""},
      {"100", "100", 0x1F, ""},
      {"FF", "FF", -1, "NOACK I2C error"},
      {"01 00", "01 00", -1, "NOACK I2C error"},
      {"no answer", "", -1, nullptr},
  };
  for (const WriteCase& c : cases) {
    devices.clear();
    auto& board = AddDevice(3, Board("00 00", c.answer));
    ASSERT_EQ(set.FindBoard(), 2) << c.name;
    board.ClearLog();
    ClearPanels();

    EXPECT_EQ(set.WriteRegister(kRow, 0x1F), c.result) << c.name;
    EXPECT_EQ(set.GetValue(kRow), 0x1F) << c.name;  // whatever the outcome
    const std::optional<std::string> reply = Last(kReplyPanel);
    if (c.reply == nullptr) {
      EXPECT_EQ(reply, std::nullopt) << c.name;
    } else {
      EXPECT_EQ(reply, c.reply) << c.name;
    }
    EXPECT_EQ(Last(kCommandPanel), "O322A1F") << c.name;
    EXPECT_EQ(set.GetLog(), "Write I2C[32] 2A - 1F") << c.name;
    ASSERT_TRUE(board.WaitForCommands(1, milliseconds(1000))) << c.name;
    EXPECT_EQ(board.Commands(), std::vector<std::string>{"O322A1F"}) << c.name;
  }
}

TEST_F(RegisterTransfer, WithoutABoardNothingIsSent) {
  // The device is there and would answer, but the set does not look for it by itself.
  auto& board = AddDevice(3, Board("00 1F", "00"));
  // No discovery: no board known.
  EXPECT_EQ(set.ReadRegister(kRow), -1);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(set.GetLog(), "Read I2C[32] 2A - " + kFfff);
  EXPECT_EQ(set.GetValue(kRow), 0);
  EXPECT_EQ(set.WriteRegister(kRow, 0x1F), -1);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(set.GetLog(), "Write I2C[32] 2A - 1F");
  EXPECT_EQ(set.GetValue(kRow), 0x1F);
  EXPECT_EQ(set.GetErrorText(), "USB error 00");
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);

  // The board's port can no longer be opened.
  ASSERT_EQ(set.FindBoard(), 2);
  board.Unplug();
  ClearPanels();
  // Text 2 means that the known port did not open. That failure also forgets the board, so the
  // write below gets text 1, as if nothing had been discovered.
  EXPECT_EQ(set.ReadRegister(kRow), -1);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 2");
  EXPECT_EQ(set.GetValue(kRow), 0x1F);
  EXPECT_EQ(set.WriteRegister(kRow, 0x20), -1);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(set.GetValue(kRow), 0x20);
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);
}

TEST_F(RegisterTransfer, RowsOutsideTheTableSendNothing) {
  auto& board = AddDevice(3, Board("00 1F", "00"));
  ASSERT_EQ(set.FindBoard(), 2);
  ASSERT_EQ(set.ReadRegister(kRow), 0x1F);
  board.ClearLog();
  ClearPanels();
  const int rows[] = {-1, 2 + 33, INT_MAX, INT_MIN};
  for (int row : rows) {
    EXPECT_EQ(set.ReadRegister(row), -1) << row;
    EXPECT_EQ(set.ReadRegisterBulk(row), -1) << row;
    EXPECT_EQ(set.WriteRegister(row, 0x12), -1) << row;
    EXPECT_EQ(set.WriteRegisterBulk(row, 0x12), -1) << row;
  }
  // The trace still shows the read made before the loop: a row outside the table is turned away
  // before trace, panels or stored values change.
  EXPECT_EQ(set.GetLog(), "Read I2C[32] 2A - 1F");
  EXPECT_TRUE(panel_writes.empty());
  EXPECT_TRUE(board.Commands().empty());
  EXPECT_EQ(set.GetValue(kRow), 0x1F);
}

TEST_F(RegisterTransfer, ProgramMemoryAndSpareRowsTransferTheirAddress) {
  auto& board = AddDevice(3, Board("00 1F", "00"));
  ASSERT_EQ(set.FindBoard(), 2);
  board.ClearLog();
  EXPECT_EQ(set.ReadRegister(2), 0x1F);        // PMEM_00 at 0x50
  EXPECT_EQ(set.WriteRegister(2 + 31, 7), 7);  // PMEM_1F at 0x6F
  // Unlike an index past the table, the spare row is a real row, so its address 0 is sent.
  EXPECT_EQ(set.ReadRegister(2 + 32), 0x1F);   // the spare row, address 0
  EXPECT_EQ(board.Commands(), (std::vector<std::string>{"I3250", "O326F07", "I3200"}));
}

TEST_F(RegisterTransfer, SetI2CAddressSelectsTheChipAndItsLines) {
  struct Case {
    int n;
    std::vector<std::string> sent;
    const char* read;
    const char* log;
  };
  // For n from 0 to 3 the chip address is 0x32 + n. R0160 goes first to clear both lines, then S01
  // sets n times 0x20: n = 3 sends 60, and n = 0 needs no second command. Other values send
  // nothing and leave 0x32 selected.
  const Case cases[] = {
      {2, {"R0160", "S0140"}, "I342A", "Read I2C[34] 2A - 1F"},
      {0, {"R0160"}, "I322A", "Read I2C[32] 2A - 1F"},
      {1, {"R0160", "S0120"}, "I332A", "Read I2C[33] 2A - 1F"},
      {3, {"R0160", "S0160"}, "I352A", "Read I2C[35] 2A - 1F"},
      {4, {}, "I322A", "Read I2C[32] 2A - 1F"},
      {-1, {}, "I322A", "Read I2C[32] 2A - 1F"},
  };
  for (const Case& c : cases) {
    devices.clear();
    // A new set for each case, since a chip selected earlier would carry over and spoil the last
    // two cases.
    TRegSet fresh(files.Write("regmap.ini", kTwoRowMap));
    auto& board = AddDevice(3, Board("00 1F     ", "00"));
    ASSERT_EQ(fresh.FindBoard(), 2) << c.n;
    board.ClearLog();
    fresh.SetI2CAddress(c.n);
    EXPECT_EQ(fresh.GetLog(), "") << c.n;  // address selection leaves the trace alone
    EXPECT_EQ(fresh.ReadRegister(kRow), 0x1F) << c.n;
    std::vector<std::string> expected = c.sent;
    expected.push_back(c.read);
    EXPECT_EQ(board.Commands(), expected) << c.n;
    EXPECT_EQ(fresh.GetLog(), c.log) << c.n;
  }
}

TEST_F(RegisterTransfer, SetI2CAddressWithoutABoardStillSelects) {
  set.SetI2CAddress(2);
  EXPECT_EQ(Last(kReplyPanel), "USB - no board 1");
  EXPECT_EQ(Last(kCommandPanel), std::nullopt);
  // The selection was kept although nothing could be sent: the trace names chip 34.
  EXPECT_EQ(set.ReadRegister(kRow), -1);
  EXPECT_EQ(set.GetLog(), "Read I2C[34] 2A - " + kFfff);
}

// The simulated kit board: values written reach the chip model and come back.
TEST_F(RegisterTransfer, RoundTripWithTheSimulatedBoard) {
  for (bool short_answers : {false, true}) {
    boardsim::SimBoard sim(ports.path, 6, files.path + "/no-regmap.ini", short_answers);
    ASSERT_EQ(set.FindBoard(), 5) << short_answers;
    EXPECT_EQ(set.WriteRegister(1, 0x5A), 0x5A) << short_answers;
    EXPECT_EQ(sim.Model().Register(0x05), 0x5A) << short_answers;
    // Changes the chip behind the set's back, so the read can return 0xC3 only by asking the
    // board.
    sim.Model().SetRegister(0x2A, 0xC3);
    EXPECT_EQ(set.ReadRegister(0), 0xC3) << short_answers;
    EXPECT_EQ(Last(kReplyPanel), "") << short_answers;

    set.SetI2CAddress(1);
    EXPECT_EQ(sim.Model().ChipAddress(), 0x33) << short_answers;
    EXPECT_EQ(set.ReadRegister(0), 0xC3) << short_answers;
    // The set outlives this board, so its chip address goes back to 0x32 for the next pass.
    set.SetI2CAddress(0);
    sim.Model().SetRegister(0x2A, 0x00);
  }
}

TEST_F(RegisterTransfer, NoAcknowledgeFromTheSimulatedBoardAtAnotherAddress) {
  boardsim::SimBoard sim(ports.path, 3, files.path + "/no-regmap.ini");
  ASSERT_EQ(set.FindBoard(), 2);
  // The lines say 0x32 while the set talks to 0x34: select 2, then clear the lines again.
  set.SetI2CAddress(2);
  char answer[3];
  // Sent directly, the command moves the board's lines without changing the chip the set has
  // selected.
  set.SendCommand("R0160", answer, 3);
  ASSERT_EQ(sim.Model().ChipAddress(), 0x32);
  ClearPanels();
  EXPECT_EQ(set.ReadRegister(0), -1);
  EXPECT_EQ(Last(kReplyPanel), "NOACK I2C error");
  // A missing acknowledge does not forget the board: this write reaches it too and gets the same
  // text, not a "no board" one.
  EXPECT_EQ(set.WriteRegister(0, 0x11), -1);
  EXPECT_EQ(Last(kReplyPanel), "NOACK I2C error");
  EXPECT_EQ(set.GetValue(0), 0x11);
  EXPECT_EQ(set.GetErrorText(), "USB error 00");
}

}  // namespace
