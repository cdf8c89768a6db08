// The main window's components in their places.
#include "window/form1_layout.h"

#include <string>

#include "images/download.xpm"
#include "images/lamp_dark.xpm"
#include "images/lamp_lit.xpm"
#include "images/load_source.xpm"
#include "images/modified_mark.xpm"
#include "images/page_pointer.xpm"
#include "images/pc_arrow.xpm"
#include "images/selected_cross.xpm"
#include "images/start_1.xpm"
#include "images/start_2.xpm"
#include "images/start_3.xpm"
#include "images/upload.xpm"
#include "ui/button.h"
#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/status_bar.h"
#include "ui/string_grid.h"
#include "ui/timer.h"
#include "ui/tool_bar.h"

namespace {

// Builds the main window's components in one pass, driven by the TForm1Layout constructor. Each
// builder stores what it creates in pointer members, and later builders take those pointers as
// parents or image sources, so the order of the calls matters. The images and the menu come first,
// then the docked parts around the window's edges with the empty sheets, and last the contents of
// the bit editor and of each sheet. The helpers in the unnamed namespace only bundle property
// settings that several builders share.
void UseArial9(TControl* c) {
  c->Font().SetName("Arial");
  c->Font().SetHeight(9);
}

// Sets only the left edge; the top stays as the constructor leaves it. That suits the bit editor,
// whose labels stand in a single row.
TLabel* NewLabel(TControl* parent, const char* name, const char* caption, int left) {
  TLabel* l = new TLabel(parent);
  l->SetName(name);
  l->SetCaption(caption);
  l->SetLeft(left);
  return l;
}

TTabSheet* NewSheet(TPageControl* pages, const char* name, const char* caption) {
  TTabSheet* s = new TTabSheet(pages);
  s->SetName(name);
  s->SetCaption(caption);
  return s;
}

// Takes a TMenuItem as parent, so it serves entries inside a menu; the top-level menus hang on
// MainMenu1 and are created directly.
TMenuItem* NewItem(TMenuItem* menu, const char* caption) {
  TMenuItem* i = new TMenuItem(menu);
  i->SetCaption(caption);
  return i;
}

}  // namespace

// TForm1 lists TForm before this class among its bases, so the form part is already constructed
// when this body runs. The pointer members have no initialisers: each one is indeterminate until
// its builder has assigned it, and must not be read earlier.
TForm1Layout::TForm1Layout(TForm* form) {
  form->SetName("Form1");
  form->SetCaption("Orrindale - QV71401 evaluation kit");
  form->SetBorderStyle(bsSizeable);
  form->SetPosition(poDefault);
  form->SetColor(clBtnFace);
  form->Font().SetName("MS Sans Serif");
  form->Font().SetHeight(10);
  BuildImages(form);
  BuildMenu(form);
  // The size comes after the menu so that the menu bar has its height when the form lays
  // out its client area below it.
  form->SetBounds(form->Left(), form->Top(), 905, 712);
  // Must precede the five builders below: it creates Panel1, which the bit editor fills, and the
  // four sheets, which the others use as parents.
  BuildRegisterSide(form);
  BuildBitEditor();
  BuildManualSheet();
  BuildProgramSheet();
  BuildMemorySheet();
  BuildHistorySheet();

  Timer1 = new TTimer(form);
  // In milliseconds, so a tick comes every two seconds.
  Timer1->SetInterval(2000);
  Timer1->SetEnabled(true);
  OpenDialog1 = new TOpenDialog(form);
  SaveDialog1 = new TSaveDialog(form);
}

TSpeedButton* TForm1Layout::BitBtn(int bit) const {
  // The table is indexed by bit number, the reverse of the order on screen. It is filled from the
  // members at each call, so the result is usable only once BuildBitEditor has stored all eight
  // buttons.
  TSpeedButton* const buttons[8] = {Bit0Btn, Bit1Btn, Bit2Btn, Bit3Btn, Bit4Btn, Bit5Btn, Bit6Btn, Bit7Btn};
  return bit >= 0 && bit < 8 ? buttons[bit] : nullptr;
}

void TForm1Layout::BuildImages(TForm* form) {
  // Tool bar glyphs: 0 load source file, 1 upload program, 2 download program.
  ImageList1 = new TImageList(form);
  // The order of these calls is the numbering above. BuildProgramSheet gives ToolButton1 to
  // ToolButton3 the images 0 to 2, so a swap here would put the wrong glyph on a button.
  ImageList1->AddXpm(load_source);
  ImageList1->AddXpm(upload);
  ImageList1->AddXpm(download);
  // State images: 0 page pointer, 1 modified mark, 2 lit lamp, 3 dark lamp, 4-6 start marks
  // of engines 1-3, 7 program counter mark, 8 selected-row mark.
  ImageList2 = new TImageList(form);
  // An XPM image is an array of strings, hence the pointer to pointer. The position in this list
  // is the image's index: a new image belongs at the end, or the numbers after it shift.
  for (const char* const* xpm : {page_pointer, modified_mark, lamp_lit, lamp_dark, start_1, start_2, start_3,
                                 pc_arrow, selected_cross})
    ImageList2->AddXpm(xpm);
}

void TForm1Layout::BuildMenu(TForm* form) {
  MainMenu1 = new TMainMenu(form);
  File1 = new TMenuItem(MainMenu1);
  File1->SetCaption("File");
  Save1 = NewItem(File1, "Save registers");
  Load1 = NewItem(File1, "Load registers");
  // A caption of "-" is the VCL's convention for a separator line.
  N1 = NewItem(File1, "-");
  Exit1 = NewItem(File1, "Exit");
  Operation1 = new TMenuItem(MainMenu1);
  Operation1->SetCaption("Operation");
  Readall1 = NewItem(Operation1, "Read all");
  Help1 = new TMenuItem(MainMenu1);
  Help1->SetCaption("Help");
  About1 = NewItem(Help1, "About");
}

void TForm1Layout::BuildRegisterSide(TForm* form) {
  // Bottom edge first: the status bar under the bit editor, then the register grid on
  // the left between menu and bit editor, and the pages in the rest.
  StatusBar1 = new TStatusBar(form);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetAlign(alBottom);
  StatusBar1->AddPanel(100, "USB interface");  // link panel
  StatusBar1->AddPanel(150);                   // reply panel
  StatusBar1->AddPanel(50);                    // command panel

  Panel1 = new TPanel(form);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(alBottom);
  // Just enough for the row of controls: "RD" and "WR" start at 2 and are 17 high, so they end at
  // 19 and leave 2 pixels below.
  Panel1->SetHeight(21);
  Panel1->SetBevelOuter(bvNone);

  RegMapGrid = new TStringGrid(form);
  RegMapGrid->SetName("RegMapGrid");
  RegMapGrid->SetAlign(alLeft);
  RegMapGrid->SetWidth(247);
  RegMapGrid->SetBorderStyle(bsNone);
  RegMapGrid->SetFlat(true);
  UseArial9(RegMapGrid);
  RegMapGrid->SetScrollBars(ssVertical);
  // Only the number of columns is fixed here. Unlike DebugGrid and MemoryGrid, this grid gets no
  // row count in the layout.
  RegMapGrid->SetColCount(4);
  RegMapGrid->SetFixedRows(1);
  RegMapGrid->SetFixedCols(1);
  RegMapGrid->SetFixedColor(RGB(255, 255, 128));

  PageControl1 = new TPageControl(form);
  PageControl1->SetName("PageControl1");
  PageControl1->SetAlign(alClient);
  ManualSheet = NewSheet(PageControl1, "ManualSheet", "Manual");
  ProgSheet = NewSheet(PageControl1, "ProgSheet", "Program");
  MemTabSheet = NewSheet(PageControl1, "MemTabSheet", "Code memory");
  HistTabSheet = NewSheet(PageControl1, "HistTabSheet", "History");
}

void TForm1Layout::BuildBitEditor() {
  // The divider lines are painted on BitPaintBox, which lies under the other controls.
  BitPaintBox = new TPaintBox(Panel1);
  BitPaintBox->SetName("BitPaintBox");
  BitPaintBox->SetAlign(alClient);
  AddrLbl = NewLabel(Panel1, "AddrLbl", "00H", 7);
  NameLbl = NewLabel(Panel1, "NameLbl", "Register Name", 41);
  DefaultLbl = NewLabel(Panel1, "DefaultLbl", "0000 0000", 185);
  // Addresses of the members, bit 7 first, so that the loop can store each new button in its own
  // member.
  TSpeedButton** const bits[8] = {&Bit7Btn, &Bit6Btn, &Bit5Btn, &Bit4Btn,
                                  &Bit3Btn, &Bit2Btn, &Bit1Btn, &Bit0Btn};
  for (int i = 0; i < 8; ++i) {
    // The first pass, i = 0, makes bit 7: Bit7Btn with tag 7 and group 8. Groups run from 1 to 8
    // because group 0 means "no group" for a TSpeedButton, and such a button would not stay down.
    const int bit = 7 - i;
    TSpeedButton* b = new TSpeedButton(Panel1);
    b->SetName("Bit" + std::to_string(bit) + "Btn");
    // A group of its own that may be all up: each button toggles by itself.
    b->SetGroupIndex(bit + 1);
    b->SetAllowAllUp(true);
    // The tag carries the bit number, which lets one click handler serve all eight buttons.
    b->SetTag(bit);
    b->SetHeight(17);
    *bits[i] = b;
  }
  HexValLbl = NewLabel(Panel1, "HexValLbl", "00H", 767);
  ReadBtn = new TButton(Panel1);
  ReadBtn->SetName("ReadBtn");
  ReadBtn->SetCaption("RD");
  // "RD" covers 803 to 847 and "WR" starts at 849, a gap of 2 pixels.
  ReadBtn->SetBounds(803, 2, 44, 17);
  WriteBtn = new TButton(Panel1);
  WriteBtn->SetName("WriteBtn");
  WriteBtn->SetCaption("WR");
  WriteBtn->SetBounds(849, 2, 44, 17);
  // The casts give the list one element type; from the mixed pointer types the compiler could not
  // deduce it.
  for (TControl* c :
       {static_cast<TControl*>(AddrLbl), static_cast<TControl*>(NameLbl), static_cast<TControl*>(DefaultLbl),
        static_cast<TControl*>(HexValLbl), static_cast<TControl*>(ReadBtn), static_cast<TControl*>(WriteBtn)})
    UseArial9(c);
  // Only after the loop above: UseArial9 dereferences what BitBtn returns.
  for (int bit = 0; bit < 8; ++bit) UseArial9(BitBtn(bit));
}

void TForm1Layout::BuildManualSheet() {
  InitUsb = new TButton(ManualSheet);
  InitUsb->SetName("InitUsb");
  InitUsb->SetCaption("Init USB");
  InitUsb->SetBounds(552, 4, 75, 25);  // top right: the LED channel group spans the bottom
  // These three builders are inherited from the group layouts and keep their controls as members
  // of those base classes; they need only the sheet as parent.
  BuildLedChannelGroup(ManualSheet);
  BuildChipSettings(ManualSheet);
  BuildBoardSignals(ManualSheet);
}

void TForm1Layout::BuildProgramSheet() {
  Panel2 = new TPanel(ProgSheet);
  Panel2->SetName("Panel2");
  Panel2->SetAlign(alLeft);
  Panel2->SetWidth(389);

  ToolBar1 = new TToolBar(Panel2);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetAlign(alTop);
  // The same list serves as normal and hot images, so a glyph looks the same under the mouse
  // pointer. BuildImages must have created it by now.
  ToolBar1->SetImages(ImageList1);
  ToolBar1->SetHotImages(ImageList1);
  ToolBar1->SetShowHint(true);
  const char* const hints[3] = {"Load source file", "Upload program into QV7140",
                                "Download program from QV7140"};
  TToolButton** const buttons[3] = {&ToolButton1, &ToolButton2, &ToolButton3};
  for (int i = 0; i < 3; ++i) {
    TToolButton* b = new TToolButton(ToolBar1);
    b->SetName("ToolButton" + std::to_string(i + 1));
    b->SetImageIndex(i);
    b->SetHint(hints[i]);
    b->SetShowHint(true);
    *buttons[i] = b;
  }
  BuildEngineControls(Panel2);
  BuildProgramView(Panel2);

  DebugGrid = new TStringGrid(ProgSheet);
  DebugGrid->SetName("DebugGrid");
  DebugGrid->SetAlign(alClient);
  DebugGrid->SetColCount(5);
  // One header row and 96 program words: 6 pages of 16 words.
  DebugGrid->SetRowCount(97);
  // The two fixed columns hold the marks that DebugGridDrawCell paints: start marks in column 0,
  // program counter marks in column 1.
  DebugGrid->SetFixedCols(2);
  DebugGrid->SetFixedRows(1);
  DebugGrid->SetGridLineWidth(0);
  DebugGrid->SetFixedColor(RGB(128, 255, 255));
  DebugGrid->SetScrollBars(ssVertical);
}

void TForm1Layout::BuildMemorySheet() {
  Panel4 = new TPanel(MemTabSheet);
  Panel4->SetName("Panel4");
  Panel4->SetAlign(alTop);
  Panel4->SetHeight(77);
  BuildCodeMemoryControls(Panel4);

  MemoryGrid = new TStringGrid(MemTabSheet);
  MemoryGrid->SetName("MemoryGrid");
  MemoryGrid->SetAlign(alClient);
  // One heading column and 8 words a row. With the 12 rows below the header that makes 96 words,
  // as many as DebugGrid has, and a page of 16 words fills two rows.
  MemoryGrid->SetColCount(9);
  MemoryGrid->SetRowCount(13);
  MemoryGrid->SetDefaultColWidth(50);
  MemoryGrid->SetDefaultRowHeight(20);
  MemoryGrid->SetFixedCols(1);
  MemoryGrid->SetFixedRows(1);
  MemoryGrid->SetFixedColor(RGB(199, 254, 206));
}

void TForm1Layout::BuildHistorySheet() {
  Panel3 = new TPanel(HistTabSheet);
  Panel3->SetName("Panel3");
  Panel3->SetAlign(alTop);
  Panel3->SetHeight(33);
  Button2 = new TButton(Panel3);
  Button2->SetName("Button2");
  Button2->SetCaption("Clear");
  Button2->SetBounds(8, 4, 75, 25);

  // Takes what the 33-pixel panel above leaves of the sheet.
  Memo1 = new TMemo(HistTabSheet);
  Memo1->SetName("Memo1");
  Memo1->SetAlign(alClient);
  Memo1->SetScrollBars(ssVertical);
}
