// The register grid and the bit editor: choosing rows, toggling bits, "RD", "WR", "Read all",
// the strip's places and its drawing, through the window's own controls.
#include <sys/inotify.h>
#include <unistd.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "register_window_fixture.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"

namespace {

// Checks that the chip's registers, the window's shadow values and the bit editor agree after
// choosing, toggling, reading and writing. Choosing a row copies its shadow value into the editor
// and sends nothing, so a test that wants a chip value there sets the register and reads the row
// first. Toggles stay in the editor until "WR" sends them. Buttons get real mouse clicks on their
// widgets through this helper, while the menu entry is clicked by its own method. The layout tests
// compare places, and the drawing tests compare grabbed pixels.
void Click(TControl* c) {
  QTest::mouseClick(c->Handle(), Qt::LeftButton);
}

TEST_F(RegisterWindowTest, BinStrPutsASpaceAfterTheFourthDigit) {
  OpenWindow();
  // The highest bit comes first: 0x5C is 0101 and 1100. 0x81 would show a reversed order within
  // the halves, since it would then read "1000 0001" only by swapping them too.
  const struct {
    int value;
    const char* text;
  } cases[] = {{0x5C, "0101 1100"}, {0x00, "0000 0000"}, {0xFF, "1111 1111"}, {0x81, "1000 0001"}};
  for (const auto& c : cases) EXPECT_EQ(W().BinStr(static_cast<std::uint8_t>(c.value)), c.text);
}

TEST_F(RegisterWindowTest, ChoosingARowFillsTheEditor) {
  PlugBoard();
  OpenWindow();
  Chip().SetRegister(0x26, 0x1F);
  // SetRegister changes the chip alone; this read brings 0x1F into the shadow value that the
  // choice below shows.
  W().ReadRegAndShow(24);
  ChooseRow(24);
  EXPECT_EQ(W().FSelReg, 24);
  EXPECT_EQ(W().AddrLbl->Caption(), "26H");
  EXPECT_EQ(W().NameLbl->Caption(), "LED1_CURRENT");
  EXPECT_EQ(W().DefaultLbl->Caption(), "1010 1111");
  EXPECT_EQ(W().HexValLbl->Caption(), "1F") << "chosen: no H";
  EXPECT_EQ(W().FEditValue, 0x1F);
  for (int bit = 0; bit < 8; ++bit) {
    EXPECT_TRUE(W().BitBtn(bit)->Visible()) << "bit " << bit;
    EXPECT_EQ(W().BitBtn(bit)->Caption(), "CURRENT" + std::to_string(bit));
    // 0x1F is 0001 1111, so buttons 0 to 4 are down and 5 to 7 are up.
    EXPECT_EQ(W().BitBtn(bit)->Down(), bit < 5) << "bit " << bit;
    EXPECT_EQ(W().BitBtn(bit)->Hint(), W().FRegSet.GetBitHint(24, bit));
  }
  EXPECT_EQ(W().WriteBtn->Caption(), "WR");
  EXPECT_EQ(W().WriteBtn->Font().Color(), clWindowText);
}

TEST_F(RegisterWindowTest, UnnamedBitsHaveNoButton) {
  OpenWindow();
  ChooseRow(2);  // RATIO_MSB: only bit 0 is named
  EXPECT_TRUE(W().BitBtn(0)->Visible());
  EXPECT_EQ(W().BitBtn(0)->Caption(), "LED9_RATIO");
  for (int bit = 1; bit < 8; ++bit) EXPECT_FALSE(W().BitBtn(bit)->Visible()) << "bit " << bit;
  ChooseRow(0);  // ENGINE_CONTROL: bit 7 unnamed
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(W().BitBtn(bit)->Visible(), bit != 7) << "bit " << bit;
}

TEST_F(RegisterWindowTest, ToggleTurnsWriteRedAndAnotherRowDiscardsIt) {
  PlugBoard();
  OpenWindow();
  Chip().SetRegister(0x26, 0x1F);
  W().ReadRegAndShow(24);
  ChooseRow(24);
  board_->Device().ClearLog();
  Click(W().Bit7Btn);
  EXPECT_TRUE(W().Bit7Btn->Down());
  // Bit 7 adds 0x80 to the 0x1F that was read, giving 0x9F in the editor only.
  EXPECT_EQ(W().FEditValue, 0x9F);
  EXPECT_EQ(W().HexValLbl->Caption(), "9FH");
  EXPECT_EQ(W().WriteBtn->Caption(), "Write");
  EXPECT_EQ(W().WriteBtn->Font().Color(), clRed);
  EXPECT_EQ(W().FRegSet.GetValue(24), 0x1F) << "nothing is written by a toggle";

  ChooseRow(3);
  // Row 3 was never read, so its shadow value 0 replaces the edited one.
  EXPECT_EQ(W().FEditValue, 0);
  EXPECT_FALSE(W().Bit7Btn->Down());
  EXPECT_EQ(W().WriteBtn->Font().Color(), clWindowText);
  EXPECT_EQ(W().WriteBtn->Caption(), "Write") << "the caption stays";
  ChooseRow(24);
  EXPECT_EQ(W().FEditValue, 0x1F) << "the toggle is gone";
  EXPECT_TRUE(Commands().empty()) << "no command for toggles and choices";
}

TEST_F(RegisterWindowTest, WriteButtonWritesTheEditedValue) {
  PlugBoard();
  OpenWindow();
  ChooseRow(24);
  Click(W().Bit1Btn);
  Click(W().Bit6Btn);
  const std::vector<std::string> sent = CommandsOf(1, [&] { Click(W().WriteBtn); });
  // The row was not read before, so the edit starts from 0: bits 1 and 6 give 0x02 + 0x40 = 0x42.
  // The command is "O", then 32, the address 26 and the value 42.
  EXPECT_EQ(sent, std::vector<std::string>{"O322642"});
  EXPECT_EQ(Chip().Register(0x26), 0x42);
  EXPECT_EQ(ValueCell(24), "0100 0010");
  EXPECT_EQ(Link(), "USB OK");
  EXPECT_EQ(LastHistory(), "Write I2C[32] 26 - 42");
  EXPECT_EQ(W().HexValLbl->Caption(), "42");
  EXPECT_EQ(W().WriteBtn->Font().Color(), clWindowText);
  EXPECT_FALSE(W().FSyncing);
}

TEST_F(RegisterWindowTest, ReadButtonReadsTheChosenRow) {
  PlugBoard();
  OpenWindow();
  ChooseRow(49);  // master fader 1, chip address 48
  Chip().SetRegister(0x48, 0xA5);
  const std::vector<std::string> sent = CommandsOf(1, [&] { Click(W().ReadBtn); });
  EXPECT_EQ(sent, std::vector<std::string>{"I3248"});
  EXPECT_EQ(ValueCell(49), "1010 0101");
  EXPECT_EQ(W().HexValLbl->Caption(), "A5H");
  EXPECT_EQ(W().FEditValue, 0xA5);
  EXPECT_EQ(LastHistory(), "Read I2C[32] 48 - A5");
  EXPECT_EQ(Link(), "USB OK");
}

// Counts the opens of the board's pty while `action` runs.
template <class F>
int OpensOf(const std::string& device, F action) {
  // Without IN_NONBLOCK the read loop below would wait for ever once the queued events are used
  // up.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The result -1 equals no count of opens, so a watch that cannot be set fails the test instead
  // of passing as zero.
  if (fd < 0 || inotify_add_watch(fd, device.c_str(), IN_OPEN) < 0) return -1;
  // The kernel queues the events while the action runs, so they can be read afterwards on the same
  // thread.
  action();
  int opens = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      if (e->mask & IN_OPEN) ++opens;
      // Events vary in size: a fixed head is followed by `len` bytes of name, and both must be
      // skipped to reach the next one.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  close(fd);
  return opens;
}

TEST_F(RegisterWindowTest, ReadAllReadsEveryRowOnOnePortOpening) {
  PlugBoard();
  OpenWindow();
  const int count = W().FRegSet.GetCount();
  ASSERT_EQ(count, 63);
  std::vector<std::uint8_t> held;  // what the chip holds before the reads
  for (int row = 0; row < count; ++row) {
    const auto address = static_cast<std::uint8_t>(W().FRegSet.GetAddress(row));
    Chip().SetRegister(address, static_cast<std::uint8_t>(row + 0x40));
    // The expected value is read back from the chip, so the test does not assume that a register
    // keeps row + 0x40 unchanged.
    held.push_back(Chip().Register(address));
  }
  board_->Device().ClearLog();
  const int lines = HistoryCount();
  const int opens = OpensOf(board_->Device().SlavePath(), [&] { W().Readall1->Click(); });
  // The board logs commands on its own side, so the log is read only after all 63 have arrived.
  board_->Device().WaitForCommands(63, std::chrono::seconds(5));
  EXPECT_EQ(opens, 1);
  const std::vector<std::string> sent = Commands();
  ASSERT_EQ(sent.size(), 63u);
  for (int row = 0; row < count; ++row) {
    EXPECT_EQ(sent[row], "I32" + IntToHex(W().FRegSet.GetAddress(row), 2)) << "row " << row;
    EXPECT_EQ(ValueCell(row), W().BinStr(held[row])) << "row " << row;
  }
  EXPECT_EQ(HistoryCount(), lines + 63);
  EXPECT_EQ(W().FEditValue, held[0]) << "row 0 is the chosen one";
  EXPECT_FALSE(W().FBulk);
  EXPECT_EQ(Link(), "USB OK");
}

TEST_F(RegisterWindowTest, ReadAllWithoutBoardTriesEveryRow) {
  OpenWindow();
  W().Readall1->Click();
  // One history line for each of the 63 rows shows that the first failure does not stop the run.
  EXPECT_EQ(HistoryCount(), 63);
  EXPECT_EQ(LastHistory(), "Read I2C[32] 76 - FFFFFFFF");
  EXPECT_EQ(ValueCell(10), "0000 0000") << "refreshed from the unchanged shadow values";
  EXPECT_EQ(Link(), "USB error 00");
}

TEST_F(RegisterWindowTest, StripPlacesAtTheUsualWidth) {
  OpenWindow();
  ASSERT_EQ(W().Panel1->Width(), 897);
  // Bit 0 is the rightmost button, and each higher bit stands 64 pixels further left: 700 - 7 * 64
  // = 252.
  const int lefts[8] = {700, 636, 572, 508, 444, 380, 316, 252};  // Bit0Btn ... Bit7Btn
  for (int bit = 0; bit < 8; ++bit) {
    EXPECT_EQ(W().BitBtn(bit)->Left(), lefts[bit]) << "bit " << bit;
    EXPECT_EQ(W().BitBtn(bit)->Width(), 61) << "bit " << bit;
    EXPECT_EQ(W().BitBtn(bit)->Top(), 2) << "bit " << bit;
  }
  EXPECT_EQ(W().HexValLbl->Left(), 767);
  EXPECT_EQ(W().ReadBtn->Left(), 803);
  EXPECT_EQ(W().WriteBtn->Left(), 849);
  EXPECT_EQ(W().DefaultLbl->Left(), 185);
}

bool Dark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 64;
}

TEST_F(RegisterWindowTest, DividerLinesOfTheStrip) {
  OpenWindow();
  const QImage image = W().BitPaintBox->Handle()->grab().toImage();
  ASSERT_EQ(image.width(), 897);
  std::vector<int> dividers = {35, 180, 801};
  // Nine lines enclose the eight bit buttons, from 250 to 250 + 64 * 8 = 762.
  for (int k = 0; k <= 8; ++k) dividers.push_back(250 + 64 * k);
  for (int x : dividers) EXPECT_TRUE(Dark(image, x, 10)) << "divider at x " << x;
  // 251 lies right beside the line at 250, so this also checks that the line is one pixel wide.
  for (int x : {20, 100, 251, 400, 790, 860}) EXPECT_FALSE(Dark(image, x, 10)) << "no divider at x " << x;
  // x 500 lies between the dividers at 442 and 506, so dark pixels here belong to the lines along
  // the top and bottom.
  EXPECT_TRUE(Dark(image, 500, 0));
  EXPECT_TRUE(Dark(image, 500, 20));
}

TEST_F(RegisterWindowTest, NarrowStripKeepsEveryButtonInsideAndApart) {
  OpenWindow();
  W().SetClientWidth(300);
  ASSERT_EQ(W().Panel1->Width(), 300);
  std::vector<TControl*> buttons;
  // The list runs from left to right, bit 7 first, because the loop below expects rising left
  // edges.
  for (int bit = 7; bit >= 0; --bit) buttons.push_back(W().BitBtn(bit));
  buttons.push_back(W().HexValLbl);
  buttons.push_back(W().ReadBtn);
  buttons.push_back(W().WriteBtn);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_GE(buttons[i]->Left(), 0) << buttons[i]->Name();
    if (buttons[i] != W().HexValLbl) {
      EXPECT_GE(buttons[i]->Width(), 13) << buttons[i]->Name();
    }
    if (i > 0) {
      EXPECT_GT(buttons[i]->Left(), buttons[i - 1]->Left()) << buttons[i]->Name();
    }
  }
  for (int bit = 1; bit < 8; ++bit)
    EXPECT_LE(W().BitBtn(bit)->Left() + W().BitBtn(bit)->Width(), W().BitBtn(bit - 1)->Left())
        << "bit " << bit;
  EXPECT_LT(W().Bit0Btn->Left() + W().Bit0Btn->Width(), W().HexValLbl->Left());
  EXPECT_LE(W().WriteBtn->Left() + W().WriteBtn->Width(), 300);
  // Back at the usual width the usual place must return, so narrowing may leave no trace in the
  // layout.
  W().SetClientWidth(897);
  EXPECT_EQ(W().Bit7Btn->Left(), 252);
}

TEST_F(RegisterWindowTest, SelectedRowCarriesTheMark) {
  OpenWindow();
  ChooseRow(3);
  const QImage grid = W().RegMapGrid->Handle()->grab().toImage();
  // Grid row 0 is the header, so register row 3 stands in grid row 4; grid row 6 serves as a row
  // that is not chosen.
  const TRect marked = W().RegMapGrid->CellRect(3, 4);
  const TRect plain = W().RegMapGrid->CellRect(3, 6);
  ASSERT_GT(marked.Width(), 0);
  int same = 0, opaque = 0, differs_elsewhere = 0;
  for (int y = 0; y < 16 && y < marked.Height(); ++y)
    for (int x = 0; x < 16 && x < marked.Width(); ++x) {
      const std::uint32_t mark = W().ImageList2->PixelAt(8, x, y);
      if ((mark >> 24) != 0xFF) continue;
      ++opaque;
      const QRgb seen = grid.pixel(marked.Left + x, marked.Top + y) | 0xFF000000u;
      if (seen == mark) ++same;
      // A row that is not chosen must differ in at least one opaque pixel, or a cross drawn in all
      // rows would pass as well.
      if ((grid.pixel(plain.Left + x, plain.Top + y) | 0xFF000000u) != mark) ++differs_elsewhere;
    }
  ASSERT_GT(opaque, 0);
  EXPECT_EQ(same, opaque) << "the cross stands in column 3 of the chosen row";
  EXPECT_GT(differs_elsewhere, 0) << "other rows have no cross";
}

}  // namespace
