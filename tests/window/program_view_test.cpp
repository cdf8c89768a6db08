// The "Program" page's program grid (loading, start and program counter marks) and the
// "LED mapping" view, through the window's own controls with real files and the board.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "corvac_run.h"
#include "register_window_fixture.h"
#include "rtl/file_name.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/check_box.h"
#include "ui/file_dialog.h"
#include "ui/group_box.h"
#include "ui/image_list.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/tool_bar.h"

namespace {

// Loads go through the window's own button and a scripted dialog answer, then the tests read the
// cell texts of the program grid, the code memory grid and the start addresses in FStartAddr.
// Discs, arrows and lamps have no text to read, so the tests grab the widget's pixels and look for
// pictures of ImageList2 at fixed offsets. What is drawn comes from the window's shadow values,
// which a test sets directly or fills by reading the board. A program word stands one grid row
// below its number, since row 0 is the header.
constexpr int kDataCol = 2;
constexpr int kLabelCol = 3;
constexpr int kCodeCol = 4;

const std::string kFixtures = QV_SOURCE_DIR "/tests/assembler/fixtures/";

// Whether the opaque pixels of picture `index` of `list` stand in `shown` with its top left
// corner at (x, y), within `height` rows.
bool ImageIn(const QImage& shown, const TImageList& list, int index, int x, int y, int height = 16) {
  // Counts the compared pixels, so that a picture with nothing opaque, or a height of 0, gives
  // false and not a match by default.
  int opaque = 0;
  for (int dy = 0; dy < 16 && dy < height; ++dy)
    for (int dx = 0; dx < 16; ++dx) {
      const std::uint32_t pixel = list.PixelAt(index, dx, dy);
      // Pixels that are not fully opaque show the background through, so their color on screen is
      // not the picture's.
      if ((pixel >> 24) != 0xFF) continue;
      ++opaque;
      // The alpha byte is forced to FF because only opaque picture pixels get here and the grabbed
      // image may hold another alpha.
      if ((shown.pixel(x + dx, y + dy) | 0xFF000000u) != pixel) return false;
    }
  return opaque > 0;
}

// Each test opens the window first; the helpers below work on it and need it to exist.
class ProgramViewTest : public RegisterWindowTest {
 protected:
  /// "Load source file" choosing `path` (an empty one cancels the dialog).
  void Load(const std::string& path) {
    // The answer must be set before the click, as the dialog is asked for inside it.
    dialogs_.SetNextFile(path);
    W().ToolButton1->Click();
  }
  AnsiString Cell(int col, int word) { return W().DebugGrid->Cells(col, word + 1); }
  // Eight words to a row, after the header row and the address column: word 0x21 (33) is column 33
  // % 8 + 1 = 2, row 33 / 8 + 1 = 5.
  AnsiString MemoryCell(int word) { return W().MemoryGrid->Cells(word % 8 + 1, word / 8 + 1); }
  /// The program grid's columns 2 to 4 and the code memory grid, for comparing loads.
  std::vector<AnsiString> Grids() {
    std::vector<AnsiString> texts;
    for (int word = 0; word < 96; ++word) {
      for (int col : {kDataCol, kLabelCol, kCodeCol}) texts.push_back(Cell(col, word));
      texts.push_back(MemoryCell(word));
    }
    return texts;
  }
  /// A fixture's image and listing copied into the temp folder as `name`.hex and .lst.
  std::string CopyFixture(const std::string& fixture, const std::string& name) {
    // Both files get the same stem, because a load finds the listing by the image's name. The path
    // returned is the image's, ready for Load.
    files_.Write(name + ".lst", WindowTempFolder::Read(kFixtures + fixture + "/expected.lst"));
    return files_.Write(name + ".hex", WindowTempFolder::Read(kFixtures + fixture + "/expected.hex"));
  }

  /// The program grid as shown, with `row` scrolled into view.
  QImage GridShowing(int row) {
    ShowSheet(W().ProgSheet);
    // Rows up to 30 are looked for with the grid scrolled to its start; a later one gets ten rows
    // above it, so row 91 is shown with row 81 on top.
    W().DebugGrid->SetTopRow(row > 30 ? row - 10 : 1);
    auto* area = qobject_cast<QAbstractScrollArea*>(W().DebugGrid->Handle());
    // The viewport alone is grabbed, without the frame, so that CellRect's coordinates fit the
    // image.
    return area->viewport()->grab().toImage();
  }
  bool StartMark(int engine, int row) {
    // The grab comes before CellRect: it scrolls the grid, and the rectangle is only right for the
    // position after that.
    const QImage shown = GridShowing(row);
    const TRect r = W().DebugGrid->CellRect(0, row);
    // Engines 1 to 3 have pictures 4 to 6. The row's height limits the comparison, since a row
    // lower than 16 pixels cuts the disc off.
    return ImageIn(shown, *W().ImageList2, 3 + engine, r.Left + 2, r.Top, r.Height());
  }
  bool CounterMark(int row) {
    const QImage shown = GridShowing(row);
    const TRect r = W().DebugGrid->CellRect(1, row);
    // The arrow ends at the right edge of the address column, so its 16 pixels start at Right -
    // 16.
    return ImageIn(shown, *W().ImageList2, 7, r.Right - 16, r.Top, r.Height());
  }
  /// Sets the shadow values of engine e's start address and program counter registers.
  void SetEngine(int e, int start, int counter) {
    // These numbers are places in the register table, not chip addresses: 52 to 54 hold the start
    // addresses, 34 to 36 the counters. No board is needed, as the shadow value is kept even when
    // the write reaches nobody.
    W().WriteRegAndShow(51 + e, start);
    W().WriteRegAndShow(33 + e, counter);
  }

  /// The lamps of one engine's line in the LED mapping view, LED1 first: '*' lit, '.' dark.
  std::string Lamps(int engine) {
    ShowSheet(W().ProgSheet);
    const QImage shown = W().PaintBox2->Handle()->grab().toImage();
    std::string lamps;
    for (int n = 1; n <= 9; ++n) {
      // Lamps stand 34 pixels apart: LED1 at 36, LED7 at 240, LED8 at 274, LED9 at 308.
      const int x = n <= 7 ? 36 + 34 * (n - 1) : (n == 8 ? 274 : 308);
      const bool lit = ImageIn(shown, *W().ImageList2, 2, x, 20 * engine);
      const bool dark = ImageIn(shown, *W().ImageList2, 3, x, 20 * engine);
      // Both pictures or neither found gives '?', which no expected text contains, so a missing or
      // misplaced lamp fails the test.
      lamps += lit == dark ? '?' : (lit ? '*' : '.');
    }
    return lamps;
  }
};

TEST_F(ProgramViewTest, LedMappingGroupInItsPlace) {
  OpenWindow();
  const struct {
    TControl* control;
    TControl* parent;
    TRect bounds;
  } cases[] = {
      {W().GroupBox8, W().Panel2, {4, 472, 373, 589}},
      {W().PaintBox2, W().GroupBox8, {2, 32, 367, 115}},
      {W().Button34, W().GroupBox8, {292, 8, 367, 33}},
      {W().CheckBox22, W().GroupBox8, {152, 12, 249, 29}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.control->Parent(), c.parent) << c.control->Name();
    EXPECT_EQ(c.control->BoundsRect(), c.bounds) << c.control->Name();
  }
  EXPECT_EQ(W().GroupBox8->Caption(), "LED mapping");
  EXPECT_EQ(W().Button34->Caption(), "Read");
  EXPECT_EQ(W().CheckBox22->Caption(), "scan");
  EXPECT_FALSE(W().CheckBox22->Checked());
}

TEST_F(ProgramViewTest, DialogSettingsAndCancel) {
  OpenWindow();
  // A marker text that any real load would clear.
  W().DebugGrid->SetCells(kDataCol, 1, "1234");
  Load("");
  ASSERT_EQ(dialogs_.AskedList().size(), 1u);
  const FileDialogRequest& asked = dialogs_.AskedList()[0].request;
  EXPECT_EQ(asked.filter, "hex files (*.hex)|*.hex|All files (*.*)|*.*");
  EXPECT_EQ(asked.initial_dir, ProgramFolder());
  EXPECT_EQ(asked.title, "Open file");
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(Cell(kDataCol, 0), "1234") << "a cancelled dialog changes nothing";
  EXPECT_EQ(W().FStartAddr[0], 0);
}

TEST_F(ProgramViewTest, TheDialogOffersTheFileLastChosenInIt) {
  OpenWindow();
  const std::string image = files_.Write("p.hex", "01 02\r\n");
  Load(image);
  W().OpenDialog1->SetFilterIndex(2);  // as another use of the shared dialog may leave it
  // Cancelled, so only the request is of interest: it must still carry the earlier choice, and the
  // grid must keep the first load.
  Load("");
  ASSERT_EQ(dialogs_.AskedList().size(), 2u);
  EXPECT_EQ(dialogs_.AskedList()[1].request.file_name, image);
  EXPECT_EQ(dialogs_.AskedList()[1].request.filter_index, 2);
  EXPECT_EQ(Cell(kDataCol, 0), "0102");
}

TEST_F(ProgramViewTest, LoadFillsBothGridsAndTalksToNobody) {
  PlugBoard();
  OpenWindow();
  // The row comes from the address 02, not from the line number 3 or from the line's place in the
  // file.
  files_.Write("p.lst", "  3 02 9005    loop: ld ra, 5 ; init\r\n");
  const std::string image = files_.Write("p.hex", "00 01 02 03\r\n@ 05 main\r\n");
  // Counted after the window has opened, so that only what the load itself adds would show.
  const int lines = HistoryCount();
  board_->Device().ClearLog();
  Load(image);
  EXPECT_EQ(Cell(kDataCol, 0), "0001");
  EXPECT_EQ(Cell(kDataCol, 1), "0203");
  // Words past the end of the file are empty texts, not "0000".
  for (int word = 2; word < 96; ++word) EXPECT_EQ(Cell(kDataCol, word), "") << word;
  EXPECT_EQ(Cell(kLabelCol, 2), "loop:");
  EXPECT_EQ(Cell(kCodeCol, 2), "ld ra, 5 ; init");
  EXPECT_EQ(W().FStartAddr[0], 5);
  EXPECT_EQ(W().FStartAddr[1], 16) << "engines the file does not give keep theirs";
  EXPECT_EQ(W().FStartAddr[2], 32);
  EXPECT_EQ(MemoryCell(0), "0001");
  EXPECT_EQ(MemoryCell(1), "0203");
  for (int word = 2; word < 96; ++word) EXPECT_EQ(MemoryCell(word), "") << word;
  EXPECT_EQ(Cell(1, 0x2A), " 2A") << "the address column stays";
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(HistoryCount(), lines);
  // Place 52 is engine 1's start address register: the load sets FStartAddr[0] to 5 but leaves the
  // register's shadow value alone.
  EXPECT_EQ(W().FRegSet.GetValue(52), 0) << "no shadow value changes";
}

TEST_F(ProgramViewTest, EachLoadStartsFromClearedColumns) {
  OpenWindow();
  Load(CopyFixture("all_mnemonics", "all"));
  EXPECT_EQ(Cell(kDataCol, 0x21), "01FF");
  EXPECT_EQ(Cell(kLabelCol, 0x21), "table:");
  EXPECT_EQ(MemoryCell(0x21), "01FF");
  EXPECT_EQ(W().FStartAddr[0], 0x21);
  EXPECT_EQ(W().FStartAddr[1], 0x10);
  EXPECT_EQ(W().FStartAddr[2], 0x00);
  const std::vector<AnsiString> once = Grids();
  Load(files_.File("all.hex"));
  EXPECT_EQ(Grids(), once) << "loading the same file twice gives the same grids";

  // Far shorter than the fixture and without a listing, so any text left from the load before
  // would show, such as word 0x21's.
  Load(files_.Write("small.hex", "AB CD\r\n@ 07 x\r\n"));
  EXPECT_EQ(Cell(kDataCol, 0), "ABCD");
  EXPECT_EQ(Cell(kDataCol, 0x21), "");
  EXPECT_EQ(Cell(kLabelCol, 0x21), "") << "no listing: the Label column stays empty";
  EXPECT_EQ(Cell(kCodeCol, 0), "");
  EXPECT_EQ(MemoryCell(0x21), "");
  EXPECT_EQ(W().FStartAddr[0], 7);
  EXPECT_EQ(W().FStartAddr[1], 0x10);
}

// Only a dot in the file's own name starts an extension, and only the last one: "a.b.hex" gives
// "a.b.lst", while the dot in the folder "x.y" is not touched.
TEST_F(ProgramViewTest, TheListingHasTheImagesNameWithLst) {
  OpenWindow();
  const struct {
    const char* chosen;
    const char* listing;
  } cases[] = {
      {"prog.hex", "prog.lst"}, {"prog", "prog.lst"}, {"a.b.hex", "a.b.lst"}, {"x.y/z", "x.y/z.lst"}};
  std::filesystem::create_directory(files_.File("x.y"));
  for (const auto& c : cases) {
    files_.Write(c.chosen, "01 02\r\n");
    // The label is the chosen name itself, so the cell tells which listing was read.
    files_.Write(c.listing, std::string("  1 00 0102    ") + c.chosen + ": dw 102H\r\n");
    Load(files_.File(c.chosen));
    EXPECT_EQ(Cell(kLabelCol, 0), std::string(c.chosen) + ":") << c.chosen;
    std::filesystem::remove(files_.File(c.listing));
  }
}

TEST_F(ProgramViewTest, AnImageThatCannotBeOpenedStillReadsTheListing) {
  OpenWindow();
  // A full load first, so that the empty cells below prove clearing and the kept 0x21 proves that
  // start addresses outlast a failed image.
  Load(CopyFixture("all_mnemonics", "all"));
  files_.Write("gone.lst", "  1 04 4000    here: set_pwm 0\r\n");
  // Only gone.lst was written; there is no gone.hex.
  Load(files_.File("gone.hex"));
  for (int word = 0; word < 96; ++word) {
    EXPECT_EQ(Cell(kDataCol, word), "") << word;
    EXPECT_EQ(MemoryCell(word), "") << "the empty texts are copied too, word " << word;
  }
  EXPECT_EQ(Cell(kLabelCol, 4), "here:");
  EXPECT_EQ(Cell(kLabelCol, 0), "");
  EXPECT_EQ(W().FStartAddr[0], 0x21) << "no start address read";
  EXPECT_TRUE(std::none_of(dialogs_.AskedList().begin(), dialogs_.AskedList().end(),
                           [](const auto& a) { return a.kind == ScriptedDialogs::kMessage; }));
}

TEST_F(ProgramViewTest, WhatCorvacWritesLoads) {
  OpenWindow();
  const std::string source = WindowTempFolder::Read(QV_SOURCE_DIR "/examples/three_engines.src");
  ASSERT_FALSE(source.empty());
  files_.Write("three.src", source);
  ASSERT_EQ(corvac_test::RunCorvac(files_.path, {"three.src"}).status, 0);
  const std::string hex = WindowTempFolder::Read(files_.File("three.hex"));
  // 96 words are 12 lines of 50 bytes, 600 in all; this keeps the substr calls below inside the
  // text.
  ASSERT_GE(hex.size(), 600u);
  Load(files_.File("three.hex"));
  // Image line k holds words 8k to 8k+7, "HH LL " each, 50 bytes with CR LF.
  for (int word = 0; word < 96; ++word) {
    const std::size_t at = (word / 8) * 50 + (word % 8) * 6;
    EXPECT_EQ(Cell(kDataCol, word), hex.substr(at, 2) + hex.substr(at + 3, 2)) << word;
    EXPECT_EQ(MemoryCell(word), Cell(kDataCol, word)) << word;
  }
  EXPECT_EQ(W().FStartAddr[0], 0) << "e1_chase";
  EXPECT_GT(W().FStartAddr[1], W().FStartAddr[0]) << "e2_pulse";
  EXPECT_GT(W().FStartAddr[2], W().FStartAddr[1]) << "e3_count";
  EXPECT_EQ(Cell(kCodeCol, 0), "mux_ld_start leds\t; the LED map table at the end of the program");
  EXPECT_EQ(Cell(kLabelCol, 3), "chase:");
  EXPECT_EQ(Cell(kCodeCol, 3), "set_pwm 255\t\t; light the LEDs of the current map entry");
  // Joins the two files: the start address from the image must point at the row where the listing
  // has the engine's label.
  EXPECT_EQ(Cell(kLabelCol, W().FStartAddr[1]), "pulse:");
}

TEST_F(ProgramViewTest, MarksFollowTheShadowValues) {
  OpenWindow();
  // A counter is relative to its engine's start: start 0x10 and counter 3 give word 0x13, grid row
  // 20. In the fourth case 0x5A + 0x0A is 0x64, past the last word 0x5F, so no arrow is drawn, not
  // even on row 96. Start 0x60 is likewise one past the end and loses disc and arrow. Where discs
  // share a row only the highest engine's is listed, as it covers the others.
  const struct {
    int start[3];
    int counter[3];
    std::vector<std::pair<int, int>> discs;  // (engine, grid row) on top
    std::vector<int> arrows;                 // grid rows
    std::vector<int> bare;                   // grid rows with neither mark
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {{3, 1}}, {1}, {0, 2}},  // engine 3's disc on top; never the header
      {{0x10, 0, 0}, {3, 0, 0}, {{1, 17}, {3, 1}}, {20, 1}, {0, 18}},
      {{0, 0x20, 0x40}, {0, 0, 0}, {{1, 1}, {2, 33}, {3, 65}}, {1, 33, 65}, {34, 66}},
      {{0, 0, 0x5A}, {0, 0, 0x0A}, {{3, 91}, {2, 1}}, {1}, {92, 96}},  // word 0x64 does not exist
      {{0x60, 0x60, 0x60}, {0, 0, 0}, {}, {}, {1, 96}},
  };
  for (const auto& c : cases) {
    for (int e = 1; e <= 3; ++e) SetEngine(e, c.start[e - 1], c.counter[e - 1]);
    const std::string name =
        "start " + IntToHex(c.start[0], 2) + " " + IntToHex(c.start[1], 2) + " " + IntToHex(c.start[2], 2);
    for (const auto& [engine, row] : c.discs) EXPECT_TRUE(StartMark(engine, row)) << name << " row " << row;
    for (int row : c.arrows) EXPECT_TRUE(CounterMark(row)) << name << " row " << row;
    for (int row : c.bare) {
      for (int e = 1; e <= 3; ++e) EXPECT_FALSE(StartMark(e, row)) << name << " row " << row;
      EXPECT_FALSE(CounterMark(row)) << name << " row " << row;
    }
  }
}

TEST_F(ProgramViewTest, ReadShowsTheMappingRegisters) {
  PlugBoard();
  OpenWindow();
  // The low byte's bits 0 to 6 are LED1 to LED7; in the high byte bit 0 is LED8 and bit 7 is LED9.
  // So 0x15 lights LED1, LED3 and LED5, and the pair 0x7E, 0x80 sets just the bits without a lamp
  // and must stay dark.
  const struct {
    std::uint8_t msb, lsb;
    const char* lamps;
  } cases[] = {
      {0x00, 0x00, "........."}, {0x81, 0x7F, "*********"}, {0x7E, 0x80, "........."},
      {0x01, 0x00, ".......*."}, {0x80, 0x00, "........*"}, {0x00, 0x15, "*.*.*...."},
  };
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(Lamps(e), ".........") << "27 grey lamps at start";
  for (const auto& c : cases) {
    for (int e = 1; e <= 3; ++e) {
      // Engine 1 has 0x70 and 0x71, engine 3 has 0x74 and 0x75, the high byte first.
      Chip().SetRegister(static_cast<std::uint8_t>(0x6E + 2 * e), c.msb);
      Chip().SetRegister(static_cast<std::uint8_t>(0x6F + 2 * e), c.lsb);
    }
    const int lines = HistoryCount();
    const auto sent = CommandsOf(6, [&] { W().Button34->Click(); });
    EXPECT_EQ(sent, (std::vector<std::string>{"I3270", "I3271", "I3272", "I3273", "I3274", "I3275"}));
    EXPECT_EQ(HistoryCount(), lines + 6);
    EXPECT_EQ(Link(), "USB OK");
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(Lamps(e), c.lamps) << "engine " << e << " lamps " << c.lamps;
  }
  // Each engine's line shows its own registers.
  for (std::uint8_t address = 0x70; address <= 0x75; ++address) Chip().SetRegister(address, 0);
  // One different lamp per engine, so that swapped lines or swapped bytes cannot pass.
  Chip().SetRegister(0x71, 0x01);
  Chip().SetRegister(0x72, 0x80);
  Chip().SetRegister(0x74, 0x01);
  W().Button34->Click();
  EXPECT_EQ(Lamps(1), "*........");
  EXPECT_EQ(Lamps(2), "........*");
  EXPECT_EQ(Lamps(3), ".......*.");
}

TEST_F(ProgramViewTest, TheMappingViewLabelsItsRowsAndColumns) {
  OpenWindow();
  ShowSheet(W().ProgSheet);
  const QImage shown = W().PaintBox2->Handle()->grab().toImage();
  struct Text {
    int x, y;
    AnsiString text;
  };
  // The column titles keep the lamps' spacing of 34 but start 6 pixels further left; the engine
  // names share the y of their lamps, 20 times the engine.
  std::vector<Text> texts = {{3, 20, "ENG1"}, {3, 40, "ENG2"}, {3, 60, "ENG3"}};
  for (int n = 1; n <= 9; ++n) texts.push_back({30 + 34 * (n - 1), 2, "LED" + IntToStr(n)});
  // The box's background, where nothing is drawn.
  const std::uint32_t background = shown.pixel(shown.width() - 1, shown.height() - 1);
  for (const Text& t : texts) {
    // The text alone, drawn with the box's font on the box's background.
    QImage alone(shown.size(), shown.format());
    alone.fill(background);
    {
      // The inner block ends the painter before the image's pixels are read.
      QPainter painter(&alone);
      TCanvas canvas;
      canvas.Begin(&painter, W().PaintBox2->Font(), W().PaintBox2->Color());
      canvas.TextOut(t.x, t.y, t.text);
      canvas.End();
    }
    int inked = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x) {
        const std::uint32_t pixel = alone.pixel(x, y);
        // Only the text's own pixels are compared, so lamps and other titles in the grabbed view
        // do not matter.
        if (pixel == background) continue;
        ++inked;
        ASSERT_EQ(shown.pixel(x, y), pixel) << t.text << " at " << x << ", " << y;
      }
    // Without ink the loop would have compared nothing and passed.
    EXPECT_GT(inked, 0) << t.text;
  }
}

TEST_F(ProgramViewTest, ReadRepaintsTheViewAtOnceAndNotTheGrid) {
  OpenWindow();
  // A widget on a hidden page is not painted, and both counts would stay 0.
  ShowSheet(W().ProgSheet);
  int view_paints = 0;
  int grid_cells = 0;
  // The counting handler calls the window's own one, so the view is still drawn as usual.
  W().PaintBox2->OnPaint = [&](TObject* s) {
    ++view_paints;
    W().PaintBox2Paint(s);
  };
  W().DebugGrid->OnDrawCell = [&](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
    ++grid_cells;
    W().DebugGridDrawCell(s, c, r, rect, st);
  };
  // No events are processed between the click and the checks, so a paint that was merely queued
  // would not be counted. No board is plugged: the repaint must come even when the reads fail.
  W().Button34->Click();
  EXPECT_GT(view_paints, 0) << "inside the click";
  EXPECT_EQ(grid_cells, 0);
}

TEST_F(ProgramViewTest, ReadWithoutABoardReportsSixFailures) {
  OpenWindow();
  // Place 57 in the table is the register at 0x71, engine 1's low byte, so the value 1 lights
  // LED1.
  W().WriteRegAndShow(57, 0x01);  // the shadow value holds what was sent
  const int lines = HistoryCount();
  W().Button34->Click();
  ASSERT_EQ(HistoryCount(), lines + 6);
  // One line per register in address order; the last reads "Read I2C[32] 75 - FFFFFFFF".
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(W().Memo1->Lines().Strings(lines + i), "Read I2C[32] " + IntToHex(0x70 + i, 2) + " - FFFFFFFF");
  EXPECT_NE(Link(), "USB OK");
  EXPECT_EQ(Lamps(1), "*........") << "a failed read keeps the previous state";
}

TEST_F(ProgramViewTest, PageRefreshRepaintsTheMappingView) {
  OpenWindow();
  ShowSheet(W().ProgSheet);
  int paints = 0;
  W().PaintBox2->OnPaint = [&](TObject* s) {
    ++paints;
    W().PaintBox2Paint(s);
  };
  W().RefreshControls();
  EXPECT_GT(paints, 0) << "at once, inside the refresh";
}

TEST_F(ProgramViewTest, NothingRunsWhenThePagesAreOff) {
  // Five registers are too few for the pages: the start addresses alone stand at places 52 to 54.
  const std::string regmap = files_.Write("regmap.ini", "[Common]\r\nBytes=5\r\n");
  OpenWindow(regmap);
  ASSERT_FALSE(W().PagesUsable());
  const int lines = HistoryCount();
  // The handlers are called directly, so that their own check is tested whatever state the buttons
  // are in.
  W().Button34Click(W().Button34);
  W().ToolButton1Click(W().ToolButton1);
  EXPECT_EQ(HistoryCount(), lines);
  EXPECT_TRUE(dialogs_.AskedList().empty());
  ShowSheet(W().ProgSheet);
  // Nothing is expected of the pictures here; the drawing handlers must simply get through with
  // the registers they show absent from the table.
  W().DebugGrid->Repaint();
  W().PaintBox2->Repaint();
}

}  // namespace
