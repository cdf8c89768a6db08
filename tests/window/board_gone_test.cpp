// The board pulled out while the window holds its port open ("Read all", "Read page"), and
// a register-set load whose values tick "Chip enabled", through the window's own menu and
// buttons against the simulated board.
#include <string>
#include <vector>

#include "register_window_fixture.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/main_menu.h"

namespace {

using Cmds = std::vector<std::string>;

constexpr char kFailedRead[] = " - FFFFFFFF";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BoardGoneTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    PlugBoard();
    OpenWindow();
    ASSERT_EQ(Link(), "USB->Comm3");
  }
  /// Runs `action` with the board pulled out as the `command`-th of its commands arrives (the
  /// device itself pulls it, in step with the window); returns the History lines the action added.
  template <class F>
  std::vector<std::string> WithBoardPulledAt(std::size_t command, F action) {
    board_->Device().ClearLog();
    const int before = HistoryCount();
    board_->Device().UnplugAt(command);
    action();
    std::vector<std::string> added;
    for (int i = before; i < HistoryCount(); ++i) added.push_back(W().Memo1->Lines().Strings(i));
    return added;
  }
  /// After a failed bulk sequence: the port is gone, so the next transfer finds it cannot be
  /// opened and forgets the board, and the one after that knows none.
  void ExpectTheBoardForgottenAtTheNextTransfer() {
    W().ReadRegAndShow(5);
    EXPECT_EQ(Reply(), "USB - no board 2");
    EXPECT_EQ(W().FRegSet.GetPortIndex(), -1);
    W().ReadRegAndShow(5);
    EXPECT_EQ(Reply(), "USB - no board 1");
    EXPECT_EQ(Link(), "USB error 00");
  }
  /// The first `ok` lines read a value; every line after them failed.
  static void ExpectReadsThenFailures(const std::vector<std::string>& lines, std::size_t ok) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(EndsWith(lines[i], kFailedRead), i >= ok) << i << ": " << lines[i];
  }
};

// Every row is still tried, each in a moment; the rows read before keep their values.
TEST_F(BoardGoneTest, ReadAllWhileTheBoardIsPulledOut) {
  for (int row = 0; row < 63; ++row)
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(row)), 0x5A);
  const std::vector<std::string> lines = WithBoardPulledAt(20, [&] { W().Readall1->Click(); });
  ASSERT_EQ(lines.size(), 63u);
  for (int row = 0; row < 63; ++row)
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].rfind(
                  "Read I2C[32] " + IntToHex(W().FRegSet.GetAddress(row), 2), 0),
              0u)
        << lines[static_cast<std::size_t>(row)];
  ExpectReadsThenFailures(lines, 19);
  EXPECT_EQ(board_->Device().Commands().size(), 20u) << "the 20th went unanswered";
  EXPECT_EQ(ValueCell(0), "0101 1010");
  EXPECT_EQ(ValueCell(18), "0101 1010") << "the last row read";
  EXPECT_EQ(ValueCell(19), "0000 0000") << "not read: the shadow value shown";
  EXPECT_EQ(ValueCell(62), "0000 0000") << "not read: the shadow value shown";
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_FALSE(W().FBulk);
  ExpectTheBoardForgottenAtTheNextTransfer();
}

// "Read page" makes all its 32 reads; the words read before the board went are shown.
TEST_F(BoardGoneTest, ReadPageWhileTheBoardIsPulledOut) {
  const std::vector<std::string> lines = WithBoardPulledAt(10, [&] { W().Button26->Click(); });
  ASSERT_EQ(lines.size(), 32u);
  for (int n = 0; n < 32; ++n)
    EXPECT_EQ(lines[static_cast<std::size_t>(n)].rfind("Read I2C[32] " + IntToHex(0x50 + n, 2), 0), 0u)
        << lines[static_cast<std::size_t>(n)];
  ExpectReadsThenFailures(lines, 9);
  EXPECT_EQ(board_->Device().Commands().size(), 10u) << "the 10th went unanswered";
  EXPECT_EQ(Link(), "USB error 00");
  ExpectTheBoardForgottenAtTheNextTransfer();
}

// A loaded set that ticks "Chip enabled" asks the read-all question in the page refresh
// after the writes; OK reads every row there, and nothing is written after the reads.
TEST_F(BoardGoneTest, LoadThatTicksChipEnabledAsksAndReadsAll) {
  for (bool ok : {true, false}) {
    if (W().CheckBox1->Checked()) CommandsOf(1, [&] { W().CheckBox1->SetChecked(false); });  // row 0 := 0
    std::string text;
    for (int row = 0; row < 63; ++row)
      text += IntToHex(W().FRegSet.GetAddress(row), 2) + (row == 0 ? " 40" : " 00") + "\r\n";
    dialogs_.ClearAsked();
    dialogs_.SetNextFile(files_.Write("enabled.krv", text));
    dialogs_.SetNextAnswer(ok);
    const Cmds sent = CommandsOf(ok ? 126 : 63, [&] { W().Load1->Click(); });
    std::vector<AnsiString> questions;
    for (const ScriptedDialogs::Asked& a : dialogs_.AskedList())
      if (a.kind == ScriptedDialogs::kConfirm) questions.push_back(a.text);
    EXPECT_EQ(questions, std::vector<AnsiString>{"Do you want to read all registers?"}) << ok;
    ASSERT_EQ(sent.size(), ok ? 126u : 63u) << ok;
    EXPECT_EQ(sent[0], "O323600") << "row 33 first";
    for (std::size_t i = 0; i < 63; ++i) EXPECT_EQ(sent[i][0], 'O') << sent[i];
    for (std::size_t i = 63; i < sent.size(); ++i) EXPECT_EQ(sent[i][0], 'I') << sent[i];
    EXPECT_TRUE(W().CheckBox1->Checked()) << ok;
    EXPECT_FALSE(W().FSyncing);
    EXPECT_FALSE(W().FBulk);
    EXPECT_EQ(ValueCell(0), "0100 0000") << ok;
  }
}

}  // namespace
