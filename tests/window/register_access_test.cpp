// The transfer wrappers, the refreshes and the board discovery, through the window's own
// handlers against the simulated board.

#include "register_window_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"

namespace {

TEST_F(RegisterWindowTest, StartFindsTheBoardOnCom3AndReadsNothing) {
  PlugBoard();
  OpenWindow();
  EXPECT_EQ(Link(), "USB->Comm3");
  board_->Device().WaitForCommands(1, std::chrono::seconds(5));
  EXPECT_EQ(Commands(), std::vector<std::string>{"\r"}) << "only the probe";
  for (int row = 0; row < W().FRegSet.GetCount(); ++row)
    EXPECT_EQ(ValueCell(row), "0000 0000") << "row " << row;
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_FALSE(W().FBulk);
  EXPECT_FALSE(W().FSyncing);
}

TEST_F(RegisterWindowTest, StartWithoutBoardRefreshesNothing) {
  OpenWindow();
  EXPECT_EQ(Link(), "USB - no board");
  for (int row = 0; row < W().FRegSet.GetCount(); ++row) EXPECT_EQ(ValueCell(row), "") << "row " << row;
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(RegisterWindowTest, InitUsbFindsABoardPluggedInLater) {
  OpenWindow();
  ASSERT_EQ(Link(), "USB - no board");
  PlugBoard();
  W().InitUsb->Click();
  EXPECT_EQ(Link(), "USB->Comm3");
  EXPECT_EQ(ValueCell(62), "0000 0000");
}

TEST_F(RegisterWindowTest, ReadOfTheSelectedRowShowsItInTheEditor) {
  PlugBoard();
  OpenWindow();
  ChooseRow(24);
  Chip().SetRegister(0x26, 0x1F);
  EXPECT_EQ(W().ReadRegAndShow(24), 0x1F);
  EXPECT_EQ(ValueCell(24), "0001 1111");
  EXPECT_EQ(Link(), "USB OK");
  EXPECT_EQ(LastHistory(), "Read I2C[32] 26 - 1F");
  EXPECT_EQ(W().FEditValue, 0x1F);
  EXPECT_EQ(W().HexValLbl->Caption(), "1FH");
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(W().BitBtn(bit)->Down(), bit < 5) << "bit " << bit;
}

TEST_F(RegisterWindowTest, ReadOfAnotherRowLeavesTheEditorAlone) {
  PlugBoard();
  OpenWindow();
  ChooseRow(5);
  Chip().SetRegister(0x3F, 0x1F);
  EXPECT_EQ(W().ReadRegAndShow(42), 0x1F);
  EXPECT_EQ(ValueCell(42), "0001 1111");
  EXPECT_EQ(Link(), "USB OK");
  EXPECT_EQ(LastHistory(), "Read I2C[32] 3F - 1F");
  EXPECT_EQ(W().FEditValue, 0);
  EXPECT_EQ(W().HexValLbl->Caption(), "00");
}

TEST_F(RegisterWindowTest, ReadWithoutAnswerChangesNoCell) {
  PlugBoard();
  OpenWindow();
  board_.reset();  // the board goes: its port is gone
  EXPECT_LT(W().ReadRegAndShow(24), 0);
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(Reply(), "USB - no board 2");
  EXPECT_EQ(ValueCell(24), "0000 0000");
  EXPECT_EQ(LastHistory(), "Read I2C[32] 26 - FFFFFFFF");
}

TEST_F(RegisterWindowTest, FailedWriteStillShowsTheValueSent) {
  PlugBoard();
  OpenWindow();
  char answer[3];
  W().FRegSet.SendCommand("R0101", answer, 3);  // EN pin off: the chip acknowledges nothing
  ChooseRow(24);
  W().WriteRegAndShow(24, 0x11F);
  EXPECT_EQ(ValueCell(24), "0001 1111");
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(Reply(), "NOACK I2C error");
  EXPECT_EQ(LastHistory(), "Write I2C[32] 26 - 1F");
  EXPECT_EQ(W().FRegSet.GetValue(24), 0x1F);
  EXPECT_EQ(W().HexValLbl->Caption(), "1F");
  EXPECT_EQ(W().FEditValue, 0x1F);
}

// A control whose handler writes while the page refresh sets it: nothing may go out. The
// program grid's drawing, which the refresh runs at once, stands in for such a handler.
TEST_F(RegisterWindowTest, WriteWhileARefreshRunsSendsNothing) {
  PlugBoard();
  OpenWindow();
  ShowSheet(W().ProgSheet);
  int tries = 0;
  W().DebugGrid->OnDrawCell = [&](TObject*, int, int, TRect, TGridDrawState) {
    ++tries;
    W().WriteRegAndShow(24, 0x55);
  };
  const int lines = HistoryCount();
  board_->Device().ClearLog();
  W().RefreshControls();
  W().DebugGrid->OnDrawCell = nullptr;
  ASSERT_GT(tries, 0) << "the refresh repaints the program grid at once";
  EXPECT_FALSE(W().FSyncing);
  EXPECT_EQ(ValueCell(24), "0000 0000");
  EXPECT_EQ(HistoryCount(), lines);
  EXPECT_EQ(Link(), "USB->Comm3");
  // A read afterwards is the first command the board gets.
  EXPECT_EQ(CommandsOf(1, [&] { W().ReadRegAndShow(24); }), std::vector<std::string>{"I3226"});
  EXPECT_EQ(Chip().Register(0x26), 0xAF);
}

// "Read all" run inside a page refresh (the read-all question of the "Chip enabled" box)
// ends with a refresh of its own; the rest of the outer refresh must still write nothing.
TEST_F(RegisterWindowTest, RefreshInsideARefreshWritesNothing) {
  PlugBoard();
  OpenWindow();
  ShowSheet(W().ProgSheet);
  bool inner_done = false;
  int writes_tried = 0;
  W().DebugGrid->OnDrawCell = [&](TObject*, int, int, TRect, TGridDrawState) {
    if (!inner_done) {
      inner_done = true;
      W().Readall1Click(W().Readall1);
    }
    ++writes_tried;
    W().WriteRegAndShow(1, 0x2A);
  };
  board_->Device().ClearLog();
  W().RefreshControls();
  W().DebugGrid->OnDrawCell = nullptr;
  ASSERT_TRUE(inner_done);
  ASSERT_GT(writes_tried, 0);
  EXPECT_FALSE(W().FSyncing);
  EXPECT_FALSE(W().FBulk);
  board_->Device().WaitForCommands(63, std::chrono::seconds(5));
  for (const std::string& c : Commands()) EXPECT_EQ(c.front(), 'I') << c;
  EXPECT_EQ(Commands().size(), 63u);
  EXPECT_EQ(W().FRegSet.GetValue(1), 0);
}

TEST_F(RegisterWindowTest, RefreshValueColumnShowsEveryShadowValue) {
  PlugBoard();
  OpenWindow();
  Chip().SetRegister(0x05, 0xC3);
  W().ReadRegAndShow(5);
  W().RegMapGrid->SetCells(2, 6, "stale");
  W().RefreshValueColumn();
  EXPECT_EQ(ValueCell(5), "1100 0011");
  EXPECT_EQ(ValueCell(24), "0000 0000");
  EXPECT_FALSE(W().FSyncing);
}

}  // namespace
