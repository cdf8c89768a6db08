// Register transfers with their feedback (the "Value" column, the link panel, the
// History memo), the two refreshes from the shadow values, and the board discovery.
#include "rtl/number_text.h"
#include "ui/memo.h"
#include "ui/paint_box.h"
#include "ui/status_bar.h"
#include "ui/string_grid.h"
#include "window/form1.h"
#include "window/register_flag_scope.h"

namespace {

constexpr int kLinkPanel = 0;
constexpr int kValueColumn = 2;

void ShowLink(TForm1& f, const AnsiString& text) {
  f.StatusBar1->Panels(kLinkPanel)->SetText(text);
}

// What a read shows: the value in its cell (and in the bit editor for the selected row),
// or the error text; then the trace line.
int ShowRead(TForm1& f, int row, int value) {
  if (value >= 0) {
    if (row == f.FSelReg) {
      f.ShowBits(value);
      f.FEditValue = value;
    }
    f.RegMapGrid->SetCells(kValueColumn, row + 1, f.BinStr(static_cast<std::uint8_t>(value)));
    ShowLink(f, "USB OK");
  } else {
    ShowLink(f, f.FRegSet.GetErrorText());
  }
  f.Memo1->Lines().Add(f.FRegSet.GetLog());
  return value;
}

// A write: nothing at all while the controls are being set from the shadow values; else
// the value sent in its cell before sending, the outcome, the trace line, and the bit
// editor chosen again from the shadow values.
template <class Send>
void WriteAndShow(TForm1& f, int row, int value, Send send) {
  if (f.FSyncing) return;
  const auto byte = static_cast<std::uint8_t>(value & 0xFF);
  f.RegMapGrid->SetCells(kValueColumn, row + 1, f.BinStr(byte));
  const int written = send(row, byte);
  ShowLink(f, written >= 0 ? AnsiString("USB OK") : f.FRegSet.GetErrorText());
  f.Memo1->Lines().Add(f.FRegSet.GetLog());
  f.RegMapGridClick(&f);
}

// The page refresh, step by step in its fixed order. Each step sets its controls from
// the shadow values of its rows; the change handlers that this raises find FSyncing set
// and write nothing.
struct RefreshStep {
  int number;
  const char* controls;
  void (*run)(TForm1&);
};

// Step 15: the engine registers' up-downs, with FSettingPos set so that their change
// handlers only show the new positions.
void RefreshEngineRegisters(TForm1& f) {
  const FlagScope setting_pos(f.FSettingPos, true);
  f.RefreshEngineRegisterEdits();
}

// Step 18: the marks drawn from the shadow values are painted again at once.
void RepaintMarks(TForm1& f) {
  // PaintBox1 (status flags, row 37) and PaintBox2 (LED mapping, rows 56-61), then DebugGrid.
  f.PaintBox1->Repaint();
  f.PaintBox2->Repaint();
  f.DebugGrid->Repaint();
}

constexpr RefreshStep kRefreshSteps[] = {
    // Step 1, FSyncing := true, and step 19, FSyncing := false, are RefreshControls itself.
    {2, "RadioButton1 INT / RadioButton2 GPO, CheckBox18 INT HIGH (row 38)",
     [](TForm1& f) { f.RefreshIntPinConfig(); }},
    {3, "CheckBox1 Chip enabled (row 0)", [](TForm1& f) { f.RefreshChipEnable(); }},
    {4, "RadioGroup3 Clock, RadioGroup2 Charge pump gain, CheckBox5, CheckBox15, CheckBox16 (row 33)",
     [](TForm1& f) { f.RefreshConfiguration(); }},
    {5, "Edit1 and Edit2, the two temperatures (rows 42, 43)", [](TForm1& f) { f.RefreshTemperatures(); }},
    {6, "CheckBox8, CheckBox9, RadioGroup4 (row 41)", [](TForm1& f) { f.RefreshTemperatureControl(); }},
    {7, "Edit3, the LED test voltage (row 45)", [](TForm1& f) { f.RefreshLedTestVoltage(); }},
    {8, "CheckBox10, CheckBox11, CheckBox12 (row 44)", [](TForm1& f) { f.RefreshLedTestControl(); }},
    {9, "RadioGroup10 Threshold, RadioGroup11 Timer, CheckBox20, CheckBox19 (row 62)",
     [](TForm1& f) { f.RefreshGainControl(); }},
    {10, "CheckBox21 MASK_BUSY (row 37)", [](TForm1& f) { f.RefreshMaskBusy(); }},
    {11, "ComboBox8, the LED test channel (row 44)", [](TForm1& f) { f.RefreshLedTestChannel(); }},
    {12, "TrackBar4, the master fader of the TabControl2 tab (row 49 + tab)",
     [](TForm1& f) { f.RefreshMasterFader(); }},
    {13, "SBtnStop1 and SBtnRun1, engine 1's run buttons (row 0)",
     [](TForm1& f) { f.RefreshEngineRunButtons(); }},
    {14, "RadioGroup6/7/8, each followed by its RadioGroup6Click/7Click/8Click (row 1)",
     [](TForm1& f) { f.RefreshEngineModes(); }},
    {15, "UpDown3-9 and LabeledEdit4-6 with FSettingPos set (rows 34-36, 52-54, 46-48, 39)",
     RefreshEngineRegisters},
    {16, "RadioGroup5 Variable D (row 33)", [](TForm1& f) { f.RefreshVariableDSource(); }},
    {17, "UpDown10 Page (row 55), after FSettingPos is cleared",
     [](TForm1& f) { f.RefreshCodeMemoryPage(); }},
    {18, "repaint PaintBox1, PaintBox2 and DebugGrid at once", RepaintMarks},
};

}  // namespace

int TForm1::ReadRegAndShow(int row) {
  return ShowRead(*this, row, FRegSet.ReadRegister(row));
}

int TForm1::ReadRegAndShowBulk(int row) {
  return ShowRead(*this, row, FRegSet.ReadRegisterBulk(row));
}

void TForm1::WriteRegAndShow(int row, int value) {
  WriteAndShow(*this, row, value, [this](int r, std::uint8_t v) { return FRegSet.WriteRegister(r, v); });
}

void TForm1::WriteRegAndShowBulk(int row, int value) {
  WriteAndShow(*this, row, value, [this](int r, std::uint8_t v) { return FRegSet.WriteRegisterBulk(r, v); });
}

void TForm1::RefreshValueColumn() {
  for (int row = 0; row < FRegSet.GetCount(); ++row)
    RegMapGrid->SetCells(kValueColumn, row + 1, BinStr(static_cast<std::uint8_t>(FRegSet.GetValue(row))));
  RefreshControls();
}

void TForm1::RefreshControls() {
  // Steps 1 and 19. A refresh that starts inside another (the read-all question that the
  // "Chip enabled" box asks, a timer poll while it is open) puts back the value it found,
  // so the outer refresh keeps FSyncing set to its own end and writes no register either.
  const FlagScope syncing(FSyncing, true);
  for (const RefreshStep& step : kRefreshSteps) step.run(*this);
}

void TForm1::InitUsbClick(TObject*) {
  ShowLink(*this, "USB - discovery");
  StatusBar1->Repaint();
  FRegSet.FindBoard();
  if (FRegSet.GetPortIndex() == -1) {
    ShowLink(*this, "USB - no board");
    return;
  }
  ShowLink(*this, "USB->Comm" + IntToStr(FRegSet.GetPortIndex() + 1));
  const FlagScope bulk(FBulk, true);
  // The found port is opened and closed once with no exchange: when it cannot be opened
  // the reply panel says so and the board is forgotten; the refresh runs all the same.
  FRegSet.OpenLink();
  FRegSet.CloseLink();
  RefreshValueColumn();
}
