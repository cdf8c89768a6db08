// Construction of the main window after its layout: the grids, the fields, the first page.
#include "window/form1.h"

#include "rtl/number_text.h"
#include "ui/button.h"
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

TForm1* Form1 = nullptr;

// The base form and its layout come first, then the register table reads regmap.ini.
TForm1::TForm1(TComponent* Owner) : TForm(Owner), TForm1Layout(this), FRegSet() {
  Construct();
}

TForm1::TForm1(TComponent* Owner, const AnsiString& regmap_path)
    : TForm(Owner), TForm1Layout(this), FRegSet(regmap_path) {
  Construct();
}

TForm1::~TForm1() {
  // Nothing is saved. Nothing may reach the window while it goes: the register table
  // (a member) goes first, then the form with its components.
  Timer1->SetEnabled(false);
  FRegSet.SetPanelSink(PanelSink());
}

void TForm1::Construct() {
  FRegSet.SetPanelSink(
      [this](int panel, const AnsiString& text) { StatusBar1->Panels(panel)->SetText(text); });
  ConnectEvents();

  FSelReg = 0;
  FEditDirty = 0;
  FSettingPos = false;
  FSyncing = false;
  FMemModified = false;
  FStartAddr[0] = 0;
  FStartAddr[1] = 16;
  FStartAddr[2] = 32;

  SetUpRegisterGrid();
  SetUpProgramGrid();
  SetUpMemoryGrid();

  // Bit editor: vertical places here, the horizontal ones from the strip's width.
  for (int bit = 0; bit < 8; ++bit) BitBtn(bit)->SetTop(2);
  WriteBtn->SetTop(2);
  ReadBtn->SetTop(2);
  for (TLabel* l : {AddrLbl, NameLbl, DefaultLbl, HexValLbl}) l->SetTop(6);
  DefaultLbl->SetLeft(185);
  Panel1Resize(Panel1);

  RefreshBtn->SetEnabled(false);
  TabControl1Change(this);
  RegMapGridClick(this);
  FBulk = false;
  PageControl1->SetActivePage(ManualSheet);
  DisableRunButtons();
  FMasterSync = false;

  DisablePagesForOtherCounts();
}

void TForm1::ConnectEvents() {
  OnCreate = [this](TObject* s) { FormCreate(s); };
  RegMapGrid->OnClick = [this](TObject* s) { RegMapGridClick(s); };
  RegMapGrid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
    RegMapGridDrawCell(s, c, r, rect, st);
  };
  Panel1->OnResize = [this](TObject* s) { Panel1Resize(s); };
  BitPaintBox->OnPaint = [this](TObject* s) { BitPaintBoxPaint(s); };
  for (int bit = 0; bit < 8; ++bit) BitBtn(bit)->OnClick = [this](TObject* s) { BitBtnClick(s); };
  ReadBtn->OnClick = [this](TObject* s) { ReadBtnClick(s); };
  WriteBtn->OnClick = [this](TObject* s) { WriteBtnClick(s); };
  InitUsb->OnClick = [this](TObject* s) { InitUsbClick(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  Save1->OnClick = [this](TObject* s) { Save1Click(s); };
  Load1->OnClick = [this](TObject* s) { Load1Click(s); };
  Exit1->OnClick = [this](TObject* s) { Exit1Click(s); };
  Readall1->OnClick = [this](TObject* s) { Readall1Click(s); };
  About1->OnClick = [this](TObject* s) { About1Click(s); };
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  ConnectLedChannelEvents();
  ConnectChipSettingsEvents();
  ConnectBoardSignalsEvents();
  ConnectEngineEvents();
  ConnectProgramViewEvents();
  ConnectCodeMemoryEvents();
}

void TForm1::SetUpRegisterGrid() {
  RegMapGrid->SetDefaultRowHeight(15);
  const int widths[4] = {28, 120, 55, 16};
  for (int c = 0; c < 4; ++c) RegMapGrid->SetColWidths(c, widths[c]);
  RegMapGrid->SetWidth(247);
  RegMapGrid->SetCells(0, 0, "ADR");
  RegMapGrid->SetCells(1, 0, "Register");
  RegMapGrid->SetCells(2, 0, "Value");
  const int count = FRegSet.GetCount();
  RegMapGrid->SetRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    RegMapGrid->SetCells(0, i + 1, IntToHex(FRegSet.GetAddress(i), 2) + "H");
    RegMapGrid->SetCells(1, i + 1, FRegSet.GetName(i));
  }
}

void TForm1::SetUpProgramGrid() {
  DebugGrid->SetDefaultRowHeight(15);
  const int widths[5] = {20, 35, 45, 65, 180};
  for (int c = 0; c < 5; ++c) DebugGrid->SetColWidths(c, widths[c]);
  DebugGrid->SetWidth(375);
  const char* const headers[5] = {"", "ADR", "DATA", "Label", "Code"};
  for (int c = 0; c < 5; ++c) DebugGrid->SetCells(c, 0, headers[c]);
  for (int a = 0; a < 96; ++a) {
    AnsiString text(1, ' ');  // built by appending: g++ 12 warns falsely on " " + text
    text += IntToHex(a, 2);
    DebugGrid->SetCells(1, a + 1, text);
  }
}

void TForm1::SetUpMemoryGrid() {
  for (int j = 0; j < 12; ++j) MemoryGrid->SetCells(0, j + 1, IntToHex(8 * j, 2));
  for (int k = 0; k < 8; ++k) MemoryGrid->SetCells(k + 1, 0, IntToHex(k, 2) + " / " + IntToHex(k + 8, 2));
}

// The pages address registers by fixed rows of the usual register list. With another
// count they could name rows that the table does not have (or the wrong registers), so
// they stay disabled; the register grid, the bit editor, "Read all", the register-set
// files and "Init USB" (a board plugged in later must be found) work on whatever rows the
// table holds.
void TForm1::DisablePagesForOtherCounts() {
  const int count = FRegSet.GetCount();
  FPagesUsable = count == kPageRows;
  if (FPagesUsable) return;
  for (int i = 0; i < ManualSheet->ControlCount(); ++i)
    if (TControl* c = ManualSheet->Controls(i); c != InitUsb) c->SetEnabled(false);
  for (TTabSheet* s : {ProgSheet, MemTabSheet}) s->SetEnabled(false);
  Memo1->Lines().Add("regmap.ini describes " + IntToStr(count) + " registers, not " + IntToStr(kPageRows) +
                     ": the Manual page but for Init USB, the Program and Code memory pages are disabled");
}

void TForm1::FormCreate(TObject* Sender) {
  InitUsbClick(Sender);
}
