// A register table of another size than the pages expect: what still works, and what does
// nothing, against the simulated board.
#include <QTest>

#include "register_window_fixture.h"
#include "ui/button.h"
#include "ui/speed_button.h"

namespace {

class RegisterCountTest : public RegisterWindowTest {
 protected:
  std::string Table(int count) {
    return files_.Write("regmap.ini", "[Common]\r\nBytes=" + std::to_string(count) + "\r\n");
  }
  void Click(TControl* c) { QTest::mouseClick(c->Handle(), Qt::LeftButton); }
};

// The board plugged in after start is found by "Init USB", whatever the row count.
TEST_F(RegisterCountTest, InitUsbFindsABoardPluggedInLater) {
  for (int count : {0, 10, 64}) {
    OpenWindow(Table(count));
    ASSERT_EQ(Link(), "USB - no board") << count;
    PlugBoard();
    Click(W().InitUsb);
    EXPECT_EQ(Link(), "USB->Comm3") << count;
    EXPECT_EQ(W().FRegSet.GetPortIndex(), 2) << count;
    board_.reset();
  }
}

// With no register row, the bit editor's "RD" and "WR" have no row to act on: nothing is
// sent, nothing is shown.
TEST_F(RegisterCountTest, BitEditorWithoutRowsDoesNothing) {
  PlugBoard();
  OpenWindow(Table(0));
  ASSERT_EQ(W().FRegSet.GetCount(), 0);
  ASSERT_EQ(Link(), "USB->Comm3");
  const int lines = HistoryCount();
  W().BitBtn(3)->Click();
  Click(W().WriteBtn);
  Click(W().ReadBtn);
  EXPECT_EQ(HistoryCount(), lines);
  EXPECT_EQ(Link(), "USB->Comm3");
  EXPECT_EQ(W().FRegSet.GetValue(0), 0);
  // Commands arrive in order: had "WR" or "RD" sent one (to row 0, the first program-memory
  // row: O325008, I3250), it would come before this read of the second one.
  EXPECT_EQ(CommandsOf(1, [&] { W().ReadRegAndShow(1); }), std::vector<std::string>{"I3251"});
}

// With one row the bit editor acts on it as ever.
TEST_F(RegisterCountTest, BitEditorWithOneRowUsesIt) {
  PlugBoard();
  OpenWindow(Table(1));
  Chip().SetRegister(0x00, 0x40);
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().ReadBtn); }), std::vector<std::string>{"I3200"});
  EXPECT_EQ(W().FRegSet.GetValue(0), 0x40);
  Click(W().BitBtn(0));
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().WriteBtn); }), std::vector<std::string>{"O320041"});
}

}  // namespace
