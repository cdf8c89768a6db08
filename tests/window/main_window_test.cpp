// The main window as it stands after construction and the start-up discovery, with the
// shipped regmap.ini, without one, and with another register count.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "rtl/number_text.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/status_bar.h"
#include "ui/string_grid.h"
#include "ui/timer.h"
#include "ui/tool_bar.h"
#include "window/about_box.h"
#include "window/form1.h"

namespace {

// QV_SOURCE_DIR has to expand to a quoted literal, since the compiler joins it with the text that
// follows it.
const AnsiString kShippedRegmap = QV_SOURCE_DIR "/evalkit/regmap.ini";

// SetUp makes only an empty folder, and no window. Each test opens the window itself, because it
// chooses the register list, and one test has to look at the window between its constructor and
// OnCreate. Every test gets a folder and a window of its own, so nothing carries over from one to
// the next.
struct MainWindow : ::testing::Test {
  std::string dir;
  std::unique_ptr<TForm1> form;

  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/qv_main_window_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    // The window goes first, so that it no longer exists when the folder holding its ini file is
    // removed. This also runs after a test that stopped at a failed ASSERT.
    form.reset();
    std::filesystem::remove_all(dir);
  }
  // Creates the window as the application does: constructor, then OnCreate.
  void Open(const AnsiString& regmap) {
    // On a second call in the same test the new window is built completely before the assignment
    // destroys the previous one, so two windows exist for a moment.
    form = std::make_unique<TForm1>(nullptr, regmap);
    // The handler must be set before it is called below. A failed ASSERT leaves only Open; the
    // calling test goes on with its next line.
    ASSERT_TRUE(form->OnCreate);
    form->OnCreate(form.get());
  }
  // Writes the text into the test's folder and returns the full path, ready for Open. A second
  // call with the same name replaces the earlier content.
  AnsiString WriteIni(const char* name, const std::string& text) {
    const std::string path = dir + "/" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the window reads it.
    std::ofstream(path) << text;
    return path;
  }
  AnsiString Panel(int i) { return form->StatusBar1->Panels(i)->Text(); }
};

}  // namespace

TEST_F(MainWindow, TheWindowItselfAndItsPages) {
  Open(kShippedRegmap);
  EXPECT_EQ(form->Caption(), "Orrindale - QV71401 evaluation kit");
  EXPECT_EQ(form->Width(), 905);
  EXPECT_EQ(form->Height(), 712);
  EXPECT_EQ(form->BorderStyle(), bsSizeable);
  EXPECT_EQ(form->Font().Height(), 10);
  TPageControl* pages = form->PageControl1;
  // An ASSERT, because the loop below indexes four pages and must not run with fewer.
  ASSERT_EQ(pages->PageCount(), 4);
  const char* const captions[4] = {"Manual", "Program", "Code memory", "History"};
  TTabSheet* const sheets[4] = {form->ManualSheet, form->ProgSheet, form->MemTabSheet, form->HistTabSheet};
  for (int i = 0; i < 4; ++i) {
    // Comparing pointers ties each position to a particular sheet member; a caption alone would
    // not notice two sheets that swapped places along with their texts.
    EXPECT_EQ(pages->Pages(i), sheets[i]) << i;
    EXPECT_EQ(pages->Pages(i)->Caption(), captions[i]) << i;
    EXPECT_TRUE(pages->Pages(i)->Enabled()) << i;
  }
  EXPECT_EQ(pages->ActivePage(), form->ManualSheet);
  // The shipped list has the 63 registers that the pages require. The counterpart with other
  // counts is OtherCountsDisableThePagesAndSayWhy.
  EXPECT_TRUE(form->PagesUsable());
  EXPECT_EQ(form->Timer1->Interval(), 2000);
  EXPECT_TRUE(form->Timer1->Enabled());
}

// Open has already run OnCreate, so these are the values a user starts with, not merely the ones
// the constructor assigned.
TEST_F(MainWindow, FieldsAfterConstruction) {
  Open(kShippedRegmap);
  EXPECT_EQ(form->FSelReg, 0);
  EXPECT_EQ(form->FEditDirty, 0u);
  // The three start addresses lie 16 words apart: 00H, 10H and 20H.
  EXPECT_EQ(form->FStartAddr[0], 0);
  EXPECT_EQ(form->FStartAddr[1], 16);
  EXPECT_EQ(form->FStartAddr[2], 32);
  EXPECT_FALSE(form->FSettingPos);
  EXPECT_FALSE(form->FBulk);
  EXPECT_FALSE(form->FIntState);
  EXPECT_FALSE(form->FSyncing);
  EXPECT_FALSE(form->FMemModified);
  EXPECT_FALSE(form->FMasterSync);
}

TEST_F(MainWindow, RegisterGridWithTheShippedRegisterList) {
  Open(kShippedRegmap);
  TStringGrid* g = form->RegMapGrid;
  // 63 registers and the header row. The loop below relies on this when it reads up to row 63.
  ASSERT_EQ(g->RowCount(), 64);
  EXPECT_EQ(g->ColCount(), 4);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->FixedColor(), RGB(255, 255, 128));
  EXPECT_EQ(g->DefaultRowHeight(), 15);
  const int widths[4] = {28, 120, 55, 16};
  const char* const headers[4] = {"ADR", "Register", "Value", ""};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g->ColWidths(c), widths[c]) << c;
    EXPECT_EQ(g->Cells(c, 0), headers[c]) << c;
  }
  // Register i stands in row i + 1, below the header. The value column must still be empty,
  // because no register has been read yet.
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(g->Cells(0, i + 1), IntToHex(form->FRegSet.GetAddress(i), 2) + "H") << i;
    EXPECT_EQ(g->Cells(1, i + 1), form->FRegSet.GetName(i)) << i;
    EXPECT_EQ(g->Cells(2, i + 1), "") << i;
  }
  // The loop compares the grid with FRegSet, and a wrongly read list would make both wrong in the
  // same way. These literals fix the first and the last row independently of it.
  EXPECT_EQ(g->Cells(0, 1), "00H");
  EXPECT_EQ(g->Cells(1, 1), "ENGINE_CONTROL");
  EXPECT_EQ(g->Cells(0, 63), "76H");
  EXPECT_EQ(g->Cells(1, 63), "GAIN_CHANGE");
}

TEST_F(MainWindow, WithoutRegmapTheGridShowsTheFiveDefaultRows) {
  // The folder is new and empty, so this path names a file that does not exist.
  Open(dir + "/regmap.ini");
  TStringGrid* g = form->RegMapGrid;
  // The five default registers and the header row.
  ASSERT_EQ(g->RowCount(), 6);
  const char* const rows[5][2] = {
      {"00H", "reg0"}, {"01H", "reg1"}, {"02H", "reg2"}, {"03H", "reg3"}, {"04H", "reg4"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g->Cells(0, i + 1), rows[i][0]) << i;
    EXPECT_EQ(g->Cells(1, i + 1), rows[i][1]) << i;
  }
}

TEST_F(MainWindow, WithTenRegistersTheGridHasElevenRows) {
  // Sections count from zero, so [Byte9] describes the tenth register, shown in row 10. The nine
  // others have no section and keep their default names, as row 1 shows with "reg0".
  Open(WriteIni("ten.ini", "[Common]\nBytes=10\n[Byte9]\nAddress=2AH\nName=LAST\n"));
  TStringGrid* g = form->RegMapGrid;
  ASSERT_EQ(g->RowCount(), 11);
  EXPECT_EQ(g->Cells(1, 1), "reg0");
  EXPECT_EQ(g->Cells(0, 10), "2AH");
  EXPECT_EQ(g->Cells(1, 10), "LAST");
}

TEST_F(MainWindow, OtherCountsDisableThePagesAndSayWhy) {
  // An empty ini text stands for a file that does not exist. The message is only the beginning of
  // the expected history line.
  struct Case {
    const char* what;
    std::string ini;
    const char* message;
  };
  // Two counts are below 63 and one is just a single register above it, so a check for "at least
  // 63" would fail the last case.
  const Case cases[] = {
      {"no regmap.ini", "", "regmap.ini describes 5 registers, not 63"},
      {"ten rows", "[Common]\nBytes=10\n", "regmap.ini describes 10 registers, not 63"},
      {"one row more", "[Common]\nBytes=64\n", "regmap.ini describes 64 registers, not 63"},
  };
  for (const Case& c : cases) {
    // The cases share count.ini, which is rewritten each time; missing.ini is never created. Every
    // case opens a new window, so no history lines pile up from the case before.
    Open(c.ini.empty() ? dir + "/missing.ini" : WriteIni("count.ini", c.ini));
    EXPECT_FALSE(form->PagesUsable()) << c.what;
    // "Init USB" stays usable, so that a board plugged in later can be found.
    EXPECT_TRUE(form->ManualSheet->Enabled()) << c.what;
    // One comparison checks both directions: the "Init USB" button must be enabled, and every
    // other control placed directly on the sheet must not be.
    for (int i = 0; i < form->ManualSheet->ControlCount(); ++i) {
      TControl* control = form->ManualSheet->Controls(i);
      EXPECT_EQ(control->Enabled(), control == form->InitUsb) << c.what << " " << control->Name();
    }
    EXPECT_FALSE(form->ProgSheet->Enabled()) << c.what;
    EXPECT_FALSE(form->MemTabSheet->Enabled()) << c.what;
    EXPECT_TRUE(form->HistTabSheet->Enabled()) << c.what;
    EXPECT_TRUE(form->RegMapGrid->Enabled()) << c.what;
    // Exactly one line, and an ASSERT because the next line reads it by index.
    ASSERT_EQ(form->Memo1->Lines().Count(), 1) << c.what;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The rest of the line may say more without breaking the test.
    EXPECT_EQ(form->Memo1->Lines()[0].rfind(c.message, 0), 0u) << form->Memo1->Lines()[0];
  }
}

TEST_F(MainWindow, ProgramGridHeadersAndWordAddresses) {
  Open(kShippedRegmap);
  TStringGrid* g = form->DebugGrid;
  // 96 program words and the header row.
  ASSERT_EQ(g->RowCount(), 97);
  ASSERT_EQ(g->ColCount(), 5);
  EXPECT_EQ(g->FixedCols(), 2);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->GridLineWidth(), 0);
  EXPECT_EQ(g->FixedColor(), RGB(128, 255, 255));
  EXPECT_EQ(g->DefaultRowHeight(), 15);
  const int widths[5] = {20, 35, 45, 65, 180};
  const char* const headers[5] = {"", "ADR", "DATA", "Label", "Code"};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(g->ColWidths(c), widths[c]) << c;
    EXPECT_EQ(g->Cells(c, 0), headers[c]) << c;
  }
  // The address text is a space and two hex digits. Word a stands in row a + 1, so the last word,
  // 95, is " 5F" in row 96.
  for (int a = 0; a < 96; ++a) EXPECT_EQ(g->Cells(1, a + 1), AnsiString(1, ' ').append(IntToHex(a, 2))) << a;
  EXPECT_EQ(g->Cells(1, 96), " 5F");
  // Start-up fills the address column only; data, label and code stay empty until a program is
  // loaded or read.
  for (int c : {0, 2, 3, 4}) EXPECT_EQ(g->Cells(c, 1), "") << c;
}

TEST_F(MainWindow, CodeMemoryGridHeaders) {
  Open(kShippedRegmap);
  TStringGrid* g = form->MemoryGrid;
  // Twelve rows of eight words make the 96 words of the program memory; one more row and one more
  // column hold the headers.
  ASSERT_EQ(g->RowCount(), 13);
  ASSERT_EQ(g->ColCount(), 9);
  EXPECT_EQ(g->FixedColor(), RGB(199, 254, 206));
  EXPECT_EQ(g->DefaultColWidth(), 50);
  EXPECT_EQ(g->DefaultRowHeight(), 20);
  // Each label is the address of the row's first word, in steps of eight. The last row begins at
  // 58H, and its eighth word is 5FH, which is 95.
  const char* const rows[12] = {"00", "08", "10", "18", "20", "28", "30", "38", "40", "48", "50", "58"};
  for (int j = 0; j < 12; ++j) EXPECT_EQ(g->Cells(0, j + 1), rows[j]) << j;
  // Each header names two low digits, because the row labels end in 0 or in 8. In the row "18",
  // the column "02 / 0A" is the word 18H + 2 = 1AH, which ends in A.
  const char* const cols[8] = {"00 / 08", "01 / 09", "02 / 0A", "03 / 0B",
                               "04 / 0C", "05 / 0D", "06 / 0E", "07 / 0F"};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g->Cells(k + 1, 0), cols[k]) << k;
}

TEST_F(MainWindow, StatusPanelsBeforeAndAfterTheDiscoveryWithoutBoard) {
  // Open is not used here, since it would run OnCreate at once and the panel texts before the
  // discovery could not be seen.
  form = std::make_unique<TForm1>(nullptr, kShippedRegmap);
  TStatusBar* bar = form->StatusBar1;
  ASSERT_EQ(bar->PanelCount(), 3);
  const int widths[3] = {100, 150, 50};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->Panels(i)->Width(), widths[i]) << i;
  EXPECT_EQ(Panel(0), "USB interface");
  EXPECT_EQ(Panel(1), "");
  EXPECT_EQ(Panel(2), "");
  // The discovery finds no board, and only the first panel changes.
  form->OnCreate(form.get());
  EXPECT_EQ(Panel(0), "USB - no board");
  EXPECT_EQ(Panel(1), "");
  EXPECT_EQ(Panel(2), "");
}

TEST_F(MainWindow, PlacesOfTheGridBitEditorStatusBarAndPages) {
  Open(kShippedRegmap);
  form->Show();
  // Positions are final only when the window is really on the screen, so the test waits for that
  // before it measures anything.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()->window()));
  // The window is 905 wide including its frame, which leaves 8 for the frame's two sides together.
  EXPECT_EQ(form->ClientWidth(), 897);
  // The client area starts below the menu bar.
  const QWidget* bar = form->MainMenu1->Bar();
  ASSERT_TRUE(bar->isVisible());
  ASSERT_GT(bar->height(), 0);
  // Top() counts from the client area and is 0 there. Measured from the top-level widget, the same
  // edge lies one menu bar lower.
  EXPECT_EQ(form->RegMapGrid->Handle()->mapTo(form->Handle()->window(), QPoint(0, 0)).y(), bar->height());
  EXPECT_EQ(form->RegMapGrid->Left(), 0);
  EXPECT_EQ(form->RegMapGrid->Top(), 0);
  EXPECT_EQ(form->RegMapGrid->Width(), 247);
  // From here the vertical places are checked as a chain: the grid ends where Panel1 begins,
  // Panel1 where the status bar begins, and that one ends at the client height. No absolute height
  // is needed, so the menu bar's height does not matter.
  EXPECT_EQ(form->RegMapGrid->Top() + form->RegMapGrid->Height(), form->Panel1->Top());
  EXPECT_EQ(form->Panel1->Left(), 0);
  EXPECT_EQ(form->Panel1->Width(), 897);
  EXPECT_EQ(form->Panel1->Height(), 21);
  EXPECT_EQ(form->Panel1->Top() + 21, form->StatusBar1->Top());
  EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
  EXPECT_EQ(form->PageControl1->Left(), 247);
  // The pages take what the grid leaves: 897 - 247 = 650.
  EXPECT_EQ(form->PageControl1->Width(), 897 - 247);
  EXPECT_EQ(form->Panel2->Width(), 389);
  EXPECT_EQ(form->Panel4->Height(), 77);
  EXPECT_EQ(form->Panel3->Height(), 33);
  TLabel* const editor[4] = {form->AddrLbl, form->NameLbl, form->DefaultLbl, form->HexValLbl};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(editor[i]->Top(), 6) << i;
    EXPECT_EQ(editor[i]->Font().Name(), "Arial") << i;
    EXPECT_EQ(editor[i]->Font().Height(), 9) << i;
  }
  EXPECT_EQ(form->AddrLbl->Left(), 7);
  EXPECT_EQ(form->NameLbl->Left(), 41);
  EXPECT_EQ(form->DefaultLbl->Left(), 185);
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(form->BitBtn(bit)->Top(), 2) << bit;
  EXPECT_EQ(form->ReadBtn->Caption(), "RD");
  EXPECT_EQ(form->WriteBtn->Caption(), "WR");
  EXPECT_EQ(form->ReadBtn->Top(), 2);
  EXPECT_EQ(form->WriteBtn->Top(), 2);
}

TEST_F(MainWindow, MenuItemsInOrder) {
  Open(kShippedRegmap);
  TMainMenu* menu = form->MainMenu1;
  // The menu must be the one attached to the window, not just a member that exists.
  ASSERT_EQ(form->Menu(), menu);
  struct Item {
    TMenuItem* item;
    const char* caption;
  };
  const Item menus[3] = {{form->File1, "File"}, {form->Operation1, "Operation"}, {form->Help1, "Help"}};
  ASSERT_EQ(menu->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu->Items(i), menus[i].item) << i;
    EXPECT_EQ(menu->Items(i)->Caption(), menus[i].caption) << i;
  }
  // The separator N1 is an item with the caption "-" and takes an index of its own, which puts
  // "Exit" at 3.
  const Item file[4] = {{form->Save1, "Save registers"},
                        {form->Load1, "Load registers"},
                        {form->N1, "-"},
                        {form->Exit1, "Exit"}};
  ASSERT_EQ(form->File1->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form->File1->Items(i), file[i].item) << i;
    EXPECT_EQ(file[i].item->Caption(), file[i].caption) << i;
  }
  ASSERT_EQ(form->Operation1->Count(), 1);
  EXPECT_EQ(form->Operation1->Items(0)->Caption(), "Read all");
  ASSERT_EQ(form->Help1->Count(), 1);
  EXPECT_EQ(form->Help1->Items(0)->Caption(), "About");
}

TEST_F(MainWindow, ToolBarButtonsImagesAndHints) {
  Open(kShippedRegmap);
  TToolBar* bar = form->ToolBar1;
  // Both states draw from the same list, so a button keeps its picture under the mouse.
  EXPECT_EQ(bar->Images(), form->ImageList1);
  EXPECT_EQ(bar->HotImages(), form->ImageList1);
  const char* const hints[3] = {"Load source file", "Upload program into QV7140",
                                "Download program from QV7140"};
  ASSERT_EQ(bar->ButtonCount(), 3);
  TToolButton* const buttons[3] = {form->ToolButton1, form->ToolButton2, form->ToolButton3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->Buttons(i), buttons[i]) << i;
    // The button's position is also its picture index, so the order of ImageList1 and the order of
    // the buttons have to change together.
    EXPECT_EQ(buttons[i]->ImageIndex(), i) << i;
    EXPECT_EQ(buttons[i]->Hint(), hints[i]) << i;
    EXPECT_TRUE(buttons[i]->ShowHint()) << i;
  }
}

TEST_F(MainWindow, ImageListsHoldAPictureForEveryIndex) {
  Open(kShippedRegmap);
  struct Case {
    // The count includes every index in use; the loop below looks at each picture from 0 to count
    // - 1.
    TImageList* list;
    int count;
  };
  const Case cases[2] = {{form->ImageList1, 3}, {form->ImageList2, 9}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.list->Count(), c.count);
    EXPECT_EQ(c.list->Width(), 16);
    EXPECT_EQ(c.list->Height(), 16);
    for (int i = 0; i < c.count; ++i) {
      // A list can have the right count and still hold blank pictures. The search stops at the
      // first pixel whose top byte, the alpha value, is not zero.
      bool drawn = false;  // some pixel of the picture is not transparent
      for (int y = 0; y < 16 && !drawn; ++y)
        for (int x = 0; x < 16 && !drawn; ++x) drawn = (c.list->PixelAt(i, x, y) >> 24) != 0;
      EXPECT_TRUE(drawn) << "picture " << i << " of " << c.count;
    }
  }
  // The lit lamp is green in its middle.
  const std::uint32_t lit = form->ImageList2->PixelAt(2, 8, 8);
  // The pixel is laid out as alpha, red, green, blue from the top byte down. Green must be above
  // 128 and red below 64; blue is left open.
  EXPECT_GT((lit >> 8) & 0xFF, 0x80u);
  EXPECT_LT((lit >> 16) & 0xFF, 0x40u);
}

TEST_F(MainWindow, ClearEmptiesTheHistory) {
  Open(kShippedRegmap);
  form->Memo1->Lines().Add("Read I2C[32] 2A - 1F");
  form->Memo1->Lines().Add("Write I2C[32] 2A - 1F");
  // The button is clicked with the mouse below, so its page has to be in front and the window
  // exposed first.
  form->PageControl1->SetActivePage(form->HistTabSheet);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()->window()));
  QTest::mouseClick(form->Button2->Handle(), Qt::LeftButton);
  EXPECT_EQ(form->Memo1->Lines().Count(), 0);
  form->Memo1->Lines().Add("Read I2C[32] 00 - 00");
  ASSERT_EQ(form->Memo1->Lines().Count(), 1);
  EXPECT_EQ(form->Memo1->Lines()[0], "Read I2C[32] 00 - 00");
}

TEST_F(MainWindow, ExitClosesTheWindow) {
  Open(kShippedRegmap);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()->window()));
  // The form object still belongs to the fixture and survives the click, which is why its state
  // can be read afterwards, both on the form and on the Qt window.
  form->Exit1->Click();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Handle()->window()->isVisible());
}

// The entry function's steps: both forms created, the discovery run before the window
// shows, the message loop ended by "Exit" or by the close box.
namespace {

// What a run looked like while its loop was running. The values are copied out, because the forms
// no longer exist when RunUntil returns.
struct Startup {
  AnsiString link_panel;
  bool main_shown = false;
  bool about_hidden = false;
  // Tells a loop that ended through the close action from one that had to be stopped.
  bool timed_out = false;
};

// Goes through the whole start-up, notes the state on the loop's first turn, then calls close,
// which is expected to end the loop. Run blocks until then, so the result is complete when it
// returns.
Startup RunUntil(const std::function<void()>& close) {
  Startup seen;
  Application->Initialize();
  // The order counts: the form created first is expected to be the main form, which main_shown
  // checks below.
  Application->CreateForm(Form1);
  Application->CreateForm(AboutBox);
  // Queued before the loop exists, so it runs on the loop's first turn, when start-up is over and
  // nobody has touched the window.
  QTimer::singleShot(0, [&] {
    seen.link_panel = Form1->StatusBar1->Panels(0)->Text();
    seen.main_shown = Form1->Visible() && Application->MainForm() == Form1;
    seen.about_hidden = AboutBox != nullptr && !AboutBox->Visible();
    // Must come last: closing hides the main window, and the values above would then describe the
    // end of the run.
    close();
  });
  QTimer::singleShot(10000, [&] {
    seen.timed_out = true;
    Application->Terminate();
  });
  Application->Run();  // frees the forms when the loop ends
  // Both pointers refer to freed forms now. Clearing them lets the next test create its own pair
  // from a known state.
  Form1 = nullptr;
  AboutBox = nullptr;
  return seen;
}

}  // namespace

TEST(Startup, ExitEndsTheMessageLoop) {
  const Startup seen = RunUntil([] { Form1->Exit1->Click(); });
  EXPECT_FALSE(seen.timed_out);
  // The text is taken on the loop's first turn, so the discovery must have run before it.
  EXPECT_EQ(seen.link_panel, "USB - no board");
  EXPECT_TRUE(seen.main_shown);
  EXPECT_TRUE(seen.about_hidden);
}

TEST(Startup, TheCloseBoxEndsTheMessageLoopAsExitDoes) {
  // close() sends the window the same close event as its close box does, so this goes past the
  // menu and its handler.
  const Startup seen = RunUntil([] { Form1->Handle()->window()->close(); });
  EXPECT_FALSE(seen.timed_out);
  EXPECT_TRUE(seen.main_shown);
}
