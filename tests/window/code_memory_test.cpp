// The "Code memory" page and the upload and download of a program, through the window's
// own controls against the simulated board.
#include <QAbstractScrollArea>
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/board_model.h"
#include "boardsim/pty_device.h"
#include "register_window_fixture.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/image_list.h"
#include "ui/labeled_edit.h"
#include "ui/tool_bar.h"
#include "ui/up_down.h"

namespace {

// Checks how program words travel between the two grids of the window and the chip's program
// memory, by page, for all six pages, and through upload and download. A page is 16 words, sent as
// 32 bytes through addresses 0x50 to 0x6F after the page register has been set. Tests fill one
// side with known words, click a control, and compare the commands, the other side, the shadow
// values and the "modified" flag. Expected command counts are written as sums, with 33 for one
// page: its selection plus 32 bytes. The last tests use a board that stops acknowledging for a
// chosen stretch of commands.
constexpr int kPageRow = 55;
// These are columns of DebugGrid, where a word's row is its number plus one.
constexpr int kDataCol = 2;
constexpr int kLabelCol = 3;
constexpr int kCodeCol = 4;

// A word for each address that differs from its neighbours in both bytes.
std::uint16_t Pattern(int word) {
  // The cast drops what overflows the high byte. Word 0 gives 0x115A and word 1 gives 0x1867; for
  // word 95 the sums 0x2AA and 0x52D leave 0xAA2D. Both factors are odd, so no two of the 96 words
  // share a high byte or a low byte, and a shifted, swapped or stale byte shows up.
  return static_cast<std::uint16_t>(((word * 7 + 0x11) << 8) | ((word * 13 + 0x5A) & 0xFF));
}

// Takes a register address, not a grid row: address 0x4F with value 3 gives "O324F03".
std::string WriteCommand(int address, int value) {
  return "O32" + IntToHex(address, 2) + IntToHex(value, 2);
}

class CodeMemoryTest : public RegisterWindowTest {
 protected:
  void OpenWithBoard() {
    PlugBoard();
    OpenWindow();
  }
  /// The page register's shadow value, as a transfer of row 55 leaves it.
  void SelectPage(int page) { W().WriteRegAndShow(kPageRow, page); }
  AnsiString ProgramCell(int col, int word) { return W().DebugGrid->Cells(col, word + 1); }
  // MemoryGrid shows eight words to a row, with the first row and column kept for headings. Word
  // 10 is thus in column 3, row 2.
  AnsiString MemoryCell(int word) { return W().MemoryGrid->Cells(word % 8 + 1, word / 8 + 1); }
  void SetProgramData(int word, const AnsiString& text) { W().DebugGrid->SetCells(kDataCol, word + 1, text); }
  /// Makes the cell of `word` the grid's current cell, as a click on it does.
  void ChooseWord(int word) {
    W().MemoryGrid->SetCol(word % 8 + 1);
    W().MemoryGrid->SetRow(word / 8 + 1);
  }
  /// Whether picture `index` of ImageList2 stands in the shown code memory grid with its top
  /// left corner at (x, y).
  bool ImageAt(int index, int x, int y) {
    // Cell rectangles are in the coordinates of the scroll area's viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(W().MemoryGrid->Handle());
    if (area == nullptr) return false;
    const QImage grid = area->viewport()->grab().toImage();
    // Counts the pixels really compared, so that a fully transparent picture is not reported as
    // found everywhere.
    int opaque = 0;
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx) {
        const std::uint32_t pixel = W().ImageList2->PixelAt(index, dx, dy);
        // Where the picture is not opaque the grid shows through, so those pixels say nothing
        // about it.
        if ((pixel >> 24) != 0xFF) continue;
        ++opaque;
        // The alpha byte of the grabbed pixel is forced to 0xFF, so that the comparison with an
        // opaque picture pixel depends on colour alone.
        if ((grid.pixel(x + dx, y + dy) | 0xFF000000u) != pixel) return false;
      }
    return opaque > 0;
  }
  // The arrow is picture 0, drawn in the heading column 20 pixels left of the cell's right edge.
  bool ArrowOnRow(int row) {
    const TRect r = W().MemoryGrid->CellRect(0, row);
    return ImageAt(0, r.Right - 20, r.Top + 2);
  }
  // The mark is picture 1 in the top left corner cell, 30 pixels left of its right edge.
  bool ModifiedMarkShown() {
    const TRect r = W().MemoryGrid->CellRect(0, 0);
    return ImageAt(1, r.Right - 30, r.Top + 2);
  }
  // Tells only that the command occurs; where order matters the tests index the list instead.
  static bool Sent(const std::vector<std::string>& commands, const std::string& command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
  }
};

// Page 2 holds words 32 to 47. Reading it fills both grids and clears the label and code texts
// beside the new words, since those described the old program.
TEST_F(CodeMemoryTest, ReadPageShowsTheChipsWordsInBothGrids) {
  OpenWithBoard();
  for (int word = 0; word < 96; ++word) Chip().SetProgramWord(word, Pattern(word));
  SelectPage(2);
  // Row 33 is word 32, the first of the page, so these texts must be gone after the read.
  W().DebugGrid->SetCells(kLabelCol, 33, "start");
  W().DebugGrid->SetCells(kCodeCol, 33, "ramp 1");
  const auto commands = CommandsOf(32, [&] { W().Button26->Click(); });
  ASSERT_EQ(commands.size(), 32u);
  for (int n = 0; n < 32; ++n) EXPECT_EQ(commands[n], "I32" + IntToHex(0x50 + n, 2)) << "read " << n;
  for (int word = 32; word < 48; ++word) {
    const AnsiString text = IntToHex(Pattern(word), 4);
    EXPECT_EQ(MemoryCell(word), text) << "word " << word;
    EXPECT_EQ(ProgramCell(kDataCol, word), text) << "word " << word;
    EXPECT_EQ(ProgramCell(kLabelCol, word), "") << "word " << word;
    EXPECT_EQ(ProgramCell(kCodeCol, word), "") << "word " << word;
  }
  // The chip holds nonzero patterns at words 31 and 48 too, so empty cells there show that the
  // read stopped at the page's borders.
  EXPECT_EQ(MemoryCell(31), "") << "other pages stay";
  EXPECT_EQ(MemoryCell(48), "");
  EXPECT_EQ(Link(), "USB OK");
}

TEST_F(CodeMemoryTest, WritePageSendsTheProgramGridsWords) {
  struct Case {
    const char* data;
    std::uint16_t word;
  };
  // The text is taken as hexadecimal up to the first character that does not fit, and the low 16
  // bits are kept: "12345" gives 0x2345 and "9c0f ramp" gives 0x9C0F. Text without a number gives
  // 0 on this path, while "Update" stores nothing for it.
  const Case cases[] = {
      {"ABCD", 0xABCD},  {"", 0x0000},    {"12345", 0x2345},     {"-1", 0xFFFF}, {"xyz", 0x0000},
      {" 0x1f", 0x001F}, {"   ", 0x0000}, {"9c0f ramp", 0x9C0F}, {"-", 0x0000},  {"123456789", 0x6789},
  };
  OpenWithBoard();
  // A nonzero filling makes written zeros and untouched words distinguishable.
  for (int word = 0; word < 96; ++word) Chip().SetProgramWord(word, 0x5555);
  const int count = static_cast<int>(std::size(cases));
  for (int n = 0; n < count; ++n) SetProgramData(16 + n, cases[n].data);
  SelectPage(1);
  W().FMemModified = true;
  const auto commands = CommandsOf(32, [&] { W().Button27->Click(); });
  ASSERT_EQ(commands.size(), 32u);
  // The high byte of a word goes to the even address and the low byte to the next one: 0xABCD is
  // sent as AB to 0x50 and CD to 0x51.
  EXPECT_EQ(commands[0], WriteCommand(0x50, 0xAB));
  EXPECT_EQ(commands[1], WriteCommand(0x51, 0xCD));
  for (int n = 0; n < count; ++n) EXPECT_EQ(Chip().ProgramWord(16 + n), cases[n].word) << cases[n].data;
  // The ten cases cover words 16 to 25; the six blank cells after them are still written, as
  // zeros.
  for (int n = count; n < 16; ++n) EXPECT_EQ(Chip().ProgramWord(16 + n), 0) << "empty word " << n;
  EXPECT_EQ(Chip().ProgramWord(15), 0x5555) << "other pages stay";
  EXPECT_EQ(Chip().ProgramWord(32), 0x5555);
  EXPECT_FALSE(W().FMemModified);
}

// Page 9 would begin at word 144, past the 96 words of the grids. The transfers still run in full,
// but they take zeros instead of cell texts and leave the grids unchanged.
TEST_F(CodeMemoryTest, PageBeyondFiveWritesZerosAndShowsNothing) {
  OpenWithBoard();
  // With FFFF in every cell, a zero on the wire cannot have come from the grid.
  for (int word = 0; word < 96; ++word) SetProgramData(word, "FFFF");
  SelectPage(9);
  const auto writes = CommandsOf(32, [&] { W().Button27->Click(); });
  ASSERT_EQ(writes.size(), 32u);
  for (int n = 0; n < 32; ++n) EXPECT_EQ(writes[n], WriteCommand(0x50 + n, 0)) << "write " << n;
  W().Button26->Click();
  for (int word = 0; word < 96; ++word) EXPECT_EQ(MemoryCell(word), "") << "word " << word;
  W().RefreshControls();
  // The up-down shows the low three bits of the page register, 9 AND 7 = 1. A result above 5, such
  // as 7, is shown as 0.
  EXPECT_EQ(W().LabeledEdit11->Text(), "1") << "9 AND 7";
  SelectPage(7);
  W().RefreshControls();
  EXPECT_EQ(W().LabeledEdit11->Text(), "0") << "7 names no page";
}

// Each page takes one write of the page register and 32 byte transfers, so the selection of page p
// is command 33 * p. The walk ends with page 5 selected, and later single page operations depend
// on that.
TEST_F(CodeMemoryTest, ReadAllAndWriteAllWalkTheSixPages) {
  OpenWithBoard();
  for (int word = 0; word < 96; ++word) Chip().SetProgramWord(word, Pattern(word));
  const auto reads = CommandsOf(6 * 33, [&] { W().Button28->Click(); });
  ASSERT_EQ(reads.size(), 6u * 33u);
  for (int page = 0; page < 6; ++page) EXPECT_EQ(reads[33 * page], WriteCommand(0x4F, page)) << page;
  for (int word = 0; word < 96; ++word) {
    EXPECT_EQ(MemoryCell(word), IntToHex(Pattern(word), 4)) << "word " << word;
    EXPECT_EQ(ProgramCell(kDataCol, word), IntToHex(Pattern(word), 4)) << "word " << word;
  }
  EXPECT_EQ(W().FRegSet.GetValue(kPageRow), 5);
  EXPECT_EQ(W().LabeledEdit11->Text(), "0") << "the up-down follows only at the next refresh";

  // "Read page" and "Write page" now work on page 5.
  SetProgramData(80, "0102");
  W().Button27->Click();
  // Word 80 is the first of page 5, so finding it changed confirms which page was used.
  EXPECT_EQ(Chip().ProgramWord(80), 0x0102);

  for (int word = 0; word < 96; ++word) SetProgramData(word, IntToHex(0xFFFF - word, 4));
  W().Button29->Click();
  for (int word = 0; word < 96; ++word) EXPECT_EQ(Chip().ProgramWord(word), 0xFFFF - word) << "word " << word;
  EXPECT_EQ(Chip().Register(0x4F), 5);
}

// The values set up before the click each make one step visible: 0x7F in row 0 has engine bits to
// clear, 0x2A in row 1 differs from both modes written later, and 0x130 is too wide for a
// register.
TEST_F(CodeMemoryTest, UploadStopsTheEnginesWritesTheProgramAndTheStartAddresses) {
  OpenWithBoard();
  for (int word = 0; word < 96; ++word) SetProgramData(word, IntToHex(Pattern(word), 4));
  W().FStartAddr[0] = 0x05;
  W().FStartAddr[1] = 0x130;  // only the low 8 bits are sent
  W().FStartAddr[2] = 0x40;
  W().WriteRegAndShow(0, 0x7F);
  W().WriteRegAndShow(1, 0x2A);
  W().FMemModified = true;
  // Two mode writes, one run control write, six pages of 33, three start addresses and the final
  // mode write make 205 commands.
  const auto commands = CommandsOf(2 + 1 + 6 * 33 + 3 + 1, [&] { W().ToolButton2->Click(); });
  ASSERT_GE(commands.size(), 6u);
  EXPECT_EQ(commands[0], WriteCommand(0x01, 0x00)) << "master mode Disable";
  // 0x7F without bits 2 to 5 is 0x43. The test fixes that this write happens, not its place in the
  // sequence.
  EXPECT_TRUE(Sent(commands, WriteCommand(0x00, 0x43))) << "engines 1 and 2 stopped, engine 3 and bit 6 kept";
  EXPECT_TRUE(Sent(commands, WriteCommand(0x01, 0x15))) << "all three in Load mode";
  // The start addresses must follow the program, and Load mode is left last. The size check above
  // keeps `end() - 4` within the list.
  const std::vector<std::string> tail(commands.end() - 4, commands.end());
  EXPECT_EQ(tail, (std::vector<std::string>{WriteCommand(0x4C, 0x05), WriteCommand(0x4D, 0x30),
                                            WriteCommand(0x4E, 0x40), WriteCommand(0x01, 0x00)}));
  for (int word = 0; word < 96; ++word) EXPECT_EQ(Chip().ProgramWord(word), Pattern(word)) << "word " << word;
  EXPECT_EQ(Chip().Register(0x00), 0x43);
  EXPECT_EQ(Chip().Register(0x01), 0x00);
  EXPECT_EQ(Chip().Register(0x4F), 5);
  EXPECT_FALSE(W().FMemModified);
  EXPECT_EQ(W().LabeledEdit11->Text(), "5") << "the refresh shows the page register";
  EXPECT_EQ(W().UpDown10->Position(), 5);
}

// 0x03 has bits 2 to 5 clear already, so the run control write is left out and the total drops by
// one to 204.
TEST_F(CodeMemoryTest, UploadLeavesAStoppedRunControlAlone) {
  OpenWithBoard();
  W().WriteRegAndShow(0, 0x03);
  const auto commands = CommandsOf(2 + 6 * 33 + 3 + 1, [&] { W().ToolButton2->Click(); });
  EXPECT_EQ(commands.size(), 2u + 6u * 33u + 3u + 1u);
  // "O3200" is the start of a write to register 0x00; a write of the value 0 to another register
  // does not match it.
  for (const std::string& c : commands) EXPECT_NE(c.substr(0, 5), "O3200") << c;
  EXPECT_EQ(Chip().Register(0x00), 0x03);
}

TEST_F(CodeMemoryTest, UploadRightAfterStartWritesZerosAndTheDefaultStartAddresses) {
  OpenWithBoard();
  // Program memory and start registers begin with values the upload does not produce, so each zero
  // or default found afterwards was really written.
  for (int word = 0; word < 96; ++word) Chip().SetProgramWord(word, 0xA5A5);
  for (std::uint8_t a = 0x4C; a <= 0x4E; ++a) Chip().SetRegister(a, 0x77);
  W().ToolButton2->Click();
  for (int word = 0; word < 96; ++word) EXPECT_EQ(Chip().ProgramWord(word), 0) << "word " << word;
  // The default start addresses are 16 apart, one page for each engine: 0x00, 0x10 and 0x20.
  EXPECT_EQ(Chip().Register(0x4C), 0x00);
  EXPECT_EQ(Chip().Register(0x4D), 0x10);
  EXPECT_EQ(Chip().Register(0x4E), 0x20);
}

TEST_F(CodeMemoryTest, DownloadBringsTheUploadedProgramBack) {
  OpenWithBoard();
  for (int word = 0; word < 96; ++word) SetProgramData(word, IntToHex(Pattern(word), 4));
  W().ToolButton2->Click();
  // The program is removed from the grid but stays in the chip, so what appears later must come
  // from the download. The labels are added to see them cleared.
  for (int word = 0; word < 96; ++word) {
    SetProgramData(word, "");
    W().DebugGrid->SetCells(kLabelCol, word + 1, "label");
  }
  Chip().SetProgramWord(95, 0x1234);  // the chip changes behind the window's back
  W().WriteRegAndShow(0, 0x7F);
  // Saved because a download brings back words only and must leave the engines' start addresses
  // alone.
  const int start[3] = {W().FStartAddr[0], W().FStartAddr[1], W().FStartAddr[2]};
  const auto commands = CommandsOf(2 + 6 * 33, [&] { W().ToolButton3->Click(); });
  ASSERT_EQ(commands.size(), 2u + 6u * 33u);
  EXPECT_EQ(commands[0], WriteCommand(0x00, 0x43));
  EXPECT_EQ(commands[1], WriteCommand(0x01, 0x15));
  for (int word = 0; word < 96; ++word) {
    // The last word was changed in the chip after the upload, so it tells a real read from a
    // remembered copy.
    const AnsiString expected = IntToHex(word == 95 ? 0x1234 : Pattern(word), 4);
    EXPECT_EQ(ProgramCell(kDataCol, word), expected) << "word " << word;
    EXPECT_EQ(ProgramCell(kLabelCol, word), "") << "word " << word;
    EXPECT_EQ(MemoryCell(word), expected) << "word " << word;
  }
  // An upload ends by writing 0x00 to this register; a download has no such last step.
  EXPECT_EQ(Chip().Register(0x01), 0x15) << "the engines stay in Load mode";
  for (int e = 0; e < 3; ++e) EXPECT_EQ(W().FStartAddr[e], start[e]);
}

// Row 0 is still 0 and row 1 already holds 0x15, so both preparing writes are left out and 6 * 33
// commands remain.
TEST_F(CodeMemoryTest, DownloadInLoadModeDoesNotWriteTheModeAgain) {
  OpenWithBoard();
  W().WriteRegAndShow(1, 0x15);
  const auto commands = CommandsOf(6 * 33, [&] { W().ToolButton3->Click(); });
  ASSERT_EQ(commands.size(), 6u * 33u);
  EXPECT_EQ(commands[0], WriteCommand(0x4F, 0)) << "neither row 0 nor row 1 is written";
}

TEST_F(CodeMemoryTest, PageArrowsWriteThePageRegisterOnly) {
  OpenWithBoard();
  // The arrows are looked for in the grid's picture, so its sheet is brought up first.
  ShowSheet(W().MemTabSheet);
  W().UpDown10->SetPosition(2);
  ASSERT_EQ(W().FRegSet.GetValue(kPageRow), 2);
  const auto step = CommandsOf(1, [&] { W().UpDown10->StepUp(); });
  EXPECT_EQ(step, std::vector<std::string>{WriteCommand(0x4F, 3)}) << "the page is not read";
  // Page p covers grid rows 2p + 1 and 2p + 2, because a page is two rows of eight words. Page 3
  // therefore has its arrows at rows 7 and 8, and page 2 had them at 5 and 6.
  EXPECT_TRUE(ArrowOnRow(7));
  EXPECT_TRUE(ArrowOnRow(8));
  EXPECT_FALSE(ArrowOnRow(5));
  EXPECT_FALSE(ArrowOnRow(6));

  W().UpDown10->SetPosition(5);
  const int lines = HistoryCount();
  // The up-down is at its maximum, so the step changes nothing and no transfer adds a History
  // line.
  W().UpDown10->StepUp();
  EXPECT_EQ(HistoryCount(), lines) << "no step beyond page 5";
  EXPECT_EQ(W().FRegSet.GetValue(kPageRow), 5);
  EXPECT_TRUE(ArrowOnRow(11));

  // Page 9 would be marked at rows 19 and 20, which the grid does not have. The value is written
  // past the up-down, whose range would not allow it.
  SelectPage(9);
  W().MemoryGrid->Repaint();
  for (int row = 1; row <= 12; ++row) EXPECT_FALSE(ArrowOnRow(row)) << "row " << row;
}

// Setting the up-down normally writes the page register. During a refresh that write must not
// happen, and the unchanged History count shows it.
TEST_F(CodeMemoryTest, PageRefreshSetsTheUpDownWithoutWriting) {
  OpenWithBoard();
  Chip().SetRegister(0x4F, 4);
  W().ReadRegAndShow(kPageRow);
  const int lines = HistoryCount();
  W().RefreshControls();
  EXPECT_EQ(W().UpDown10->Position(), 4);
  EXPECT_EQ(W().LabeledEdit11->Text(), "4");
  EXPECT_EQ(HistoryCount(), lines);
}

TEST_F(CodeMemoryTest, CellClickShowsAddressAndWord) {
  OpenWindow();
  ShowSheet(W().MemTabSheet);
  // Column 3, row 2 is word (2 - 1) * 8 + (3 - 1) = 10, shown as "0A".
  W().MemoryGrid->SetCells(3, 2, "C0DE");
  // A click with the mouse on the cell of column 3, row 2.
  auto* area = qobject_cast<QAbstractScrollArea*>(W().MemoryGrid->Handle());
  ASSERT_NE(area, nullptr);
  // The cell rectangle is relative to the viewport, which is why the click goes to the viewport
  // and not to the grid widget.
  const TRect cell = W().MemoryGrid->CellRect(3, 2);
  QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
  EXPECT_EQ(W().MemoryGrid->Col(), 3);
  EXPECT_EQ(W().MemoryGrid->Row(), 2);
  EXPECT_EQ(W().LabeledEdit12->Text(), "0A");
  EXPECT_EQ(W().LabeledEdit13->Text(), "C0DE");
  EXPECT_TRUE(W().Button30->Enabled()) << "the changed Data text enables Update";
}

TEST_F(CodeMemoryTest, UpdateStaysDisabledUntilTheDataTextChanges) {
  OpenWindow();
  EXPECT_FALSE(W().Button30->Enabled());
  EXPECT_EQ(W().LabeledEdit13->Text(), "0000");
  EXPECT_EQ(W().LabeledEdit12->Text(), "00");
  EXPECT_TRUE(W().LabeledEdit12->ReadOnly());
  W().LabeledEdit13->SetText("1");
  EXPECT_TRUE(W().Button30->Enabled());
  // The button reacts to the change itself and does not compare the text with the first one.
  W().LabeledEdit13->SetText("0000");
  EXPECT_TRUE(W().Button30->Enabled()) << "enabled for good";
}

TEST_F(CodeMemoryTest, UpdateStoresTheDataWordInBothGrids) {
  struct Case {
    const char* data;
    const char* stored;  // nullptr: no number, nothing stored
  };
  // Blank text counts as 0, but "xyz" and "-" hold no number and leave the cells alone. "12345" is
  // cut to its low 16 bits, 2345.
  const Case cases[] = {
      {"12345", "2345"}, {"-1", "FFFF"},   {"", "0000"},   {"  ", "0000"},
      {"0x1f", "001F"},  {"xyz", nullptr}, {"-", nullptr}, {"123456789", "6789"},
  };
  OpenWithBoard();
  ShowSheet(W().MemTabSheet);
  ChooseWord(0x0A);
  for (const Case& c : cases) {
    // Each case starts from the same old texts, so a rejected input can be told from a stored one
    // by "OLD" still standing there.
    W().MemoryGrid->SetCells(3, 2, "OLD");
    W().DebugGrid->SetCells(kDataCol, 11, "OLD");
    W().DebugGrid->SetCells(kLabelCol, 11, "here");
    W().DebugGrid->SetCells(kCodeCol, 11, "ramp");
    // Lowered again for each case, so that the flag seen later was raised by this click.
    W().FMemModified = false;
    W().LabeledEdit13->SetText(c.data);
    const int lines = HistoryCount();
    W().Button30->Click();
    // After a rejected input the Data field goes back to the cell's text as well.
    const AnsiString shown = c.stored ? c.stored : "OLD";
    EXPECT_EQ(MemoryCell(0x0A), shown) << c.data;
    EXPECT_EQ(W().LabeledEdit13->Text(), shown) << c.data;
    EXPECT_EQ(ProgramCell(kDataCol, 0x0A), shown) << c.data;
    // A stored word no longer matches its source line, so the label becomes "#####" and the code
    // text is emptied.
    EXPECT_EQ(ProgramCell(kLabelCol, 0x0A), c.stored ? "#####" : "here") << c.data;
    EXPECT_EQ(ProgramCell(kCodeCol, 0x0A), c.stored ? "" : "ramp") << c.data;
    EXPECT_TRUE(W().FMemModified) << c.data;
    EXPECT_TRUE(ModifiedMarkShown()) << c.data;
    EXPECT_EQ(HistoryCount(), lines) << "nothing is sent: " << c.data;
  }
  // "Write page" sends the change and takes the mark away.
  SelectPage(1);
  W().Button27->Click();
  EXPECT_FALSE(ModifiedMarkShown());
  SelectPage(0);
  W().LabeledEdit13->SetText("BEEF");
  W().Button30->Click();
  // Word 10 belongs to page 0, which is selected now, so this write carries BE to 0x64 and EF to
  // 0x65.
  W().Button27->Click();
  EXPECT_EQ(Chip().ProgramWord(0x0A), 0xBEEF);
}

TEST_F(CodeMemoryTest, PanelControlsCarryTheirCaptionsAndRange) {
  OpenWindow();
  const std::pair<TButton*, const char*> buttons[] = {
      {W().Button26, "Read page"}, {W().Button27, "Write page"}, {W().Button28, "Read all"},
      {W().Button29, "Write All"}, {W().Button30, "Update"},
  };
  for (const auto& [button, caption] : buttons) EXPECT_EQ(button->Caption(), caption);
  const std::pair<TLabeledEdit*, const char*> edits[] = {
      {W().LabeledEdit11, "Page"}, {W().LabeledEdit12, "Address"}, {W().LabeledEdit13, "Data"}};
  for (const auto& [edit, caption] : edits) EXPECT_EQ(edit->EditLabel()->Caption(), caption);
  EXPECT_EQ(W().LabeledEdit11->Text(), "0");
  EXPECT_EQ(W().UpDown10->Min(), 0);
  EXPECT_EQ(W().UpDown10->Max(), 5);
  EXPECT_EQ(W().UpDown10->Position(), 0);
  EXPECT_EQ(W().UpDown10->Associate(), W().LabeledEdit11);
  const int lines = HistoryCount();
  // The position is already at the minimum, so no page write follows.
  W().UpDown10->StepDown();
  EXPECT_EQ(HistoryCount(), lines) << "no wrap-around below page 0";
  EXPECT_EQ(W().UpDown10->Position(), 0);
}

// Failed reads leave the shadow bytes as they were, and failed writes still store what was sent.
// Without a board a page read therefore shows the bytes of the last page write.
TEST_F(CodeMemoryTest, WithoutBoardThePageShowsTheBytesLastWritten) {
  OpenWindow();
  ASSERT_EQ(Link(), "USB - no board");
  // Nothing transferred yet: every byte reads as its shadow value 0.
  W().Button26->Click();
  ASSERT_EQ(HistoryCount(), 32);
  // A failed read is logged with FFFFFFFF, although the grids show the shadow byte.
  for (int n = 0; n < 32; ++n)
    EXPECT_EQ(W().Memo1->Lines().Strings(n), "Read I2C[32] " + IntToHex(0x50 + n, 2) + " - FFFFFFFF") << n;
  EXPECT_EQ(Link(), "USB error 00");
  for (int word = 0; word < 16; ++word) {
    EXPECT_EQ(MemoryCell(word), "0000") << "word " << word;
    EXPECT_EQ(ProgramCell(kDataCol, word), "0000") << "word " << word;
  }

  for (int word = 0; word < 16; ++word) SetProgramData(word, IntToHex(Pattern(word), 4));
  W().FMemModified = true;
  W().Button27->Click();
  EXPECT_EQ(HistoryCount(), 64);
  // The last byte sent is the low byte of word 15: 15 * 13 + 0x5A = 0x11D, cut to 1D.
  EXPECT_EQ(LastHistory(), "Write I2C[32] 6F - " + IntToHex(Pattern(15) & 0xFF, 2));
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_FALSE(W().FMemModified) << "cleared although nothing reached a chip";

  // The cells are emptied so that the second read has to fill them from the shadow bytes.
  for (int word = 0; word < 16; ++word) W().MemoryGrid->SetCells(word % 8 + 1, word / 8 + 1, "");
  W().Button26->Click();
  for (int word = 0; word < 16; ++word)
    EXPECT_EQ(MemoryCell(word), IntToHex(Pattern(word), 4)) << "word " << word;
}

TEST_F(CodeMemoryTest, UploadAndDownloadWithoutBoardRunThrough) {
  OpenWindow();
  for (int word = 0; word < 96; ++word) SetProgramData(word, IntToHex(Pattern(word), 4));
  W().FMemModified = true;
  W().ToolButton2->Click();
  // Row 1 := 0 (master mode), row 1 := 0x15, six pages of 1 + 32 writes, three start
  // addresses, row 1 := 0; row 0 was 0 and is not written.
  EXPECT_EQ(HistoryCount(), 1 + 1 + 6 * 33 + 3 + 1);
  EXPECT_EQ(LastHistory(), "Write I2C[32] 01 - 00");
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_FALSE(W().FMemModified);
  // Rows 52 to 54 hold the start addresses; the shadow keeps 0, 16 and 32 although no chip
  // received them.
  for (int e = 0; e < 3; ++e) EXPECT_EQ(W().FRegSet.GetValue(52 + e), 16 * e) << "engine " << e + 1;
  EXPECT_EQ(W().LabeledEdit11->Text(), "5");
  EXPECT_TRUE(dialogs_.AskedList().empty()) << "no box is shown";

  // The log is emptied so that the count below covers the download alone.
  W().Button2->Click();  // "Clear" on the History sheet
  W().ToolButton3->Click();
  EXPECT_EQ(HistoryCount(), 1 + 6 * 33) << "row 1 := 0x15, then six pages of 1 + 32 reads";
  // Every page shows the shadow bytes, which page 5's writes left.
  for (int word = 0; word < 96; ++word)
    EXPECT_EQ(MemoryCell(word), IntToHex(Pattern(80 + word % 16), 4)) << "word " << word;
  EXPECT_TRUE(dialogs_.AskedList().empty());
}

// The kit's board with a chip that does not acknowledge a stretch of I2C commands: counted
// from FailI2c on, the commands `first` to `first + count - 1` are answered as by a bus
// without a chip at the address, and change nothing.
class FlakyBoard {
 public:
  FlakyBoard(const std::string& ports, const std::string& regmap)
      : model_(regmap), device_(ports, 3, [this](std::string_view command) { return Respond(command); }) {}

  // Restarts the count, so `first` is relative to this call and starts at 0, and a `count` of 0
  // switches the failures off. The lock is needed because the device's thread uses these numbers
  // in Respond.
  void FailI2c(int first, int count) {
    const std::lock_guard<std::mutex> lock(mutex_);
    counted_ = 0;
    first_ = first;
    count_ = count;
  }
  /// Only between exchanges.
  boardsim::BoardModel& Model() { return model_; }
  boardsim::PtyDevice& Device() { return device_; }

 private:
  std::string Respond(std::string_view command) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::string c(command);
    // The probe and other board commands are not counted, so the numbering follows register
    // transfers alone.
    if (!c.empty() && (c[0] == 'I' || c[0] == 'O')) {
      // Counted whether it fails or not, otherwise the stretch would never end.
      const int index = counted_++;
      // The two characters after the letter are the chip address: "I3250" becomes "I7F50", which
      // the model answers as for an absent chip. The change is made on a copy, so the device's log
      // still shows what the window sent.
      if (index >= first_ && index < first_ + count_ && c.size() >= 3) c.replace(1, 2, "7F");
    }
    return model_.Answer(c, true);
  }

  std::mutex mutex_;
  boardsim::BoardModel model_;
  int counted_ = 0;
  int first_ = 0;
  int count_ = 0;
  boardsim::PtyDevice device_;  // last: its thread starts once the rest is built
};

class FlakyBoardMemoryTest : public CodeMemoryTest {
 protected:
  void OpenWithFlakyBoard() {
    // The board has to exist before the window opens, because the window looks for its port at
    // start.
    board_flaky_ = std::make_unique<FlakyBoard>(ports_, Regmap());
    OpenWindow();
  }
  /// Runs `action` and waits until `expected` commands have arrived since it began.
  template <class F>
  std::vector<std::string> FlakyCommandsOf(std::size_t expected, F action) {
    // Clearing first leaves out the commands of opening the window and of earlier actions.
    board_flaky_->Device().ClearLog();
    action();
    board_flaky_->Device().WaitForCommands(expected, std::chrono::seconds(5));
    return board_flaky_->Device().Commands();
  }
  // Members of this class are destroyed before those of its bases, so without this step the board
  // would go while the base's window still used it. Form1 is cleared so that it does not point to
  // a destroyed window.
  ~FlakyBoardMemoryTest() override {
    form_.reset();  // the window goes before its board
    Form1 = nullptr;
  }
  std::unique_ptr<FlakyBoard> board_flaky_;
};

TEST_F(FlakyBoardMemoryTest, UploadGoesOnWhenThePageWritesOfOnePageFail) {
  OpenWithFlakyBoard();
  ASSERT_EQ(Link(), "USB->Comm3");
  for (int word = 0; word < 96; ++word) {
    board_flaky_->Model().SetProgramWord(word, 0xA5A5);
    SetProgramData(word, IntToHex(Pattern(word), 4));
  }
  // Row 1 := 0, row 1 := 0x15, then per page the page register and 32 bytes: page 2's
  // bytes are commands 69 to 100.
  board_flaky_->FailI2c(2 + 2 * 33 + 1, 32);
  const std::size_t total = 2 + 6 * 33 + 3 + 1;
  const auto commands = FlakyCommandsOf(total, [&] { W().ToolButton2->Click(); });
  ASSERT_EQ(commands.size(), total);
  // The selections before and after the failing stretch stand at their usual places, so nothing
  // was repeated or skipped.
  EXPECT_EQ(commands[68], WriteCommand(0x4F, 2));
  EXPECT_EQ(commands[101], WriteCommand(0x4F, 3));
  for (int word = 0; word < 96; ++word) {
    // Words 32 to 47 keep the filling 0xA5A5 because their bytes never reached the memory.
    const std::uint16_t expected = word / 16 == 2 ? 0xA5A5 : Pattern(word);
    EXPECT_EQ(board_flaky_->Model().ProgramWord(word), expected) << "word " << word;
  }
  EXPECT_EQ(board_flaky_->Model().Register(0x4C), 0x00);
  EXPECT_EQ(board_flaky_->Model().Register(0x4D), 0x10);
  EXPECT_EQ(board_flaky_->Model().Register(0x4E), 0x20);
  EXPECT_EQ(board_flaky_->Model().Register(0x01), 0x00);
  // Failed transfers are logged as well, one line each, so the History has as many lines as there
  // were commands.
  EXPECT_EQ(HistoryCount(), static_cast<int>(total));
  EXPECT_EQ(Link(), "USB OK") << "the last write was acknowledged";
  EXPECT_FALSE(W().FMemModified);
}

TEST_F(FlakyBoardMemoryTest, DownloadKeepsTheShownBytesOfReadsThatFail) {
  OpenWithFlakyBoard();
  for (int word = 0; word < 96; ++word) board_flaky_->Model().SetProgramWord(word, Pattern(word));
  // Row 1 := 0x15, then per page the page register and 32 reads: page 2's reads are
  // commands 68 to 99.
  board_flaky_->FailI2c(1 + 2 * 33 + 1, 32);
  const std::size_t total = 1 + 6 * 33;
  const auto commands = FlakyCommandsOf(total, [&] { W().ToolButton3->Click(); });
  ASSERT_EQ(commands.size(), total);
  for (int word = 0; word < 96; ++word) {
    // Page 2's failed reads leave the shadow bytes that page 1's reads gave.
    const int shown = word / 16 == 2 ? word - 16 : word;
    EXPECT_EQ(MemoryCell(word), IntToHex(Pattern(shown), 4)) << "word " << word;
    EXPECT_EQ(ProgramCell(kDataCol, word), IntToHex(Pattern(shown), 4)) << "word " << word;
  }
  // The History lines follow the commands: index 68 is page 2's first read, and 1 + 3 * 33 = 100
  // is the selection of page 3.
  EXPECT_EQ(W().Memo1->Lines().Strings(68), "Read I2C[32] 50 - FFFFFFFF");
  EXPECT_EQ(W().Memo1->Lines().Strings(100), "Write I2C[32] 4F - 03");
  // The panel reflects the last transfer, and the reads of pages 3 to 5 succeeded after the
  // failures.
  EXPECT_EQ(Link(), "USB OK");
}

}  // namespace
