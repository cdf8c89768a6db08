// The engine controls of the "Program" sheet in their places.
#include "window/engine_layout.h"

#include <initializer_list>
#include <string>

#include "images/run_exec.xpm"
#include "images/run_free.xpm"
#include "images/run_step.xpm"
#include "images/run_stop.xpm"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/group_box.h"
#include "ui/image_list.h"
#include "ui/labeled_edit.h"
#include "ui/radio_group.h"
#include "ui/speed_button.h"
#include "ui/up_down.h"
#include "window/layout_helpers.h"

namespace {

// Creates the engine controls on one panel at fixed coordinates and afterwards hands them out by
// engine or member number. BuildEngineControls makes the glyph list and the frames, then passes
// the panel to three builders, which store what they create in the fields of TEngineLayout. The
// file-local helpers give controls of one kind their common size and starting state. ModeGroup,
// RunButton and RegisterEdit only look those fields up, so they have useful pointers to return
// only once the build has run.
const char* const kModeItems[4] = {"Disable", "Load", "Run", "Halt"};
// Hints and names stand in TEngineRun order, because NewRunButtons uses one index for hint, name,
// glyph and the comparison with erStop and erRun. A change of order has to be made in all of them
// together.
const char* const kRunHints[4] = {"Stop", "Step", "Execute command", "Free run"};
const char* const kRunNames[4] = {"SBtnStop", "SBtnStep", "SBtnExec", "SBtnRun"};

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kEditHeight = 21;

// The items go in before the index is set, as index 0 stands for the first of them, "Disable". The
// three engines and the master share this list, so an item index means the same mode in each
// group.
TRadioGroup* NewModeGroup(TControl* parent, const char* name, const char* caption, int left, int top,
                          int width, int height) {
  TRadioGroup* g = NewCaptioned<TRadioGroup>(parent, name, caption, left, top, width, height);
  for (const char* item : kModeItems) g->Items().Add(item);
  g->SetItemIndex(0);
  return g;
}

// One row of four run buttons of one engine ("M" for the master): "Stop" and "Free run"
// latch as a pair of the group, "Stop" down; "Step" and "Execute command" spring back.
void NewRunButtons(TControl* parent, const AnsiString& suffix, int group, int left, int top,
                   const TImageList* glyphs, TSpeedButton** buttons) {
  // The pitch is the button width plus one pixel: from left 20 the buttons start at 20, 44, 68 and
  // 92. With suffix "M" the first one is named "SBtnStopM".
  for (int i = 0; i < 4; ++i) {
    TSpeedButton* b =
        NewControl<TSpeedButton>(parent, (kRunNames[i] + suffix).c_str(), left + i * (kButtonWidth + 1), top,
                                 kButtonWidth, kButtonHeight);
    b->SetHint(kRunHints[i]);
    b->SetShowHint(true);
    b->SetGlyph(glyphs, i);
    // Buttons of one parent with the same group number release each other, so each row on a panel
    // needs a number of its own. The two that spring back get none, and pressing them leaves the
    // latched pair as it is.
    if (i == erStop || i == erRun) b->SetGroupIndex(group);
    buttons[i] = b;
  }
  // Follows the loop because a speed button can stay down only once it has its group number.
  buttons[erStop]->SetDown(true);
}

// The caption goes to the label attached to the edit, so left, top and width place the entry box
// alone.
TLabeledEdit* NewRegisterEdit(TControl* parent, const char* name, const char* caption, const char* text,
                              int left, int top, int width) {
  TLabeledEdit* e = NewControl<TLabeledEdit>(parent, name, left, top, width, kEditHeight);
  e->EditLabel()->SetCaption(caption);
  e->SetText(text);
  return e;
}

// The range set here is also the one UpDownChanging reads back through Min() and Max() to limit
// the number shown in the edit.
TUpDown* NewUpDown(TControl* parent, const char* name, int left, int top, short max) {
  TUpDown* u = NewControl<TUpDown>(parent, name, left, top, 17, kEditHeight);
  u->SetMin(0);
  u->SetMax(max);
  u->SetPosition(0);
  return u;
}

// "RD" and "WR" of a pair are placed 40 pixels apart, which leaves 4 pixels between them at this
// width.
TButton* NewSmallButton(TControl* parent, const char* name, const char* caption, int left, int top) {
  return NewCaptioned<TButton>(parent, name, caption, left, top, 36, 18);
}

TBevel* NewBevel(TControl* parent, const char* name, TBevelShape shape, int left, int top, int width,
                 int height) {
  TBevel* b = NewControl<TBevel>(parent, name, left, top, width, height);
  b->SetShape(shape);
  return b;
}

}  // namespace

void TEngineLayout::BuildEngineControls(TControl* panel2) {
  RunGlyphs = new TImageList(panel2);
  // The order of the pictures is their glyph index and must follow TEngineRun. The list has to be
  // filled before the builders below run, since NewRunButtons takes its glyphs from it.
  for (const char* const* xpm : {run_stop, run_step, run_exec, run_free}) RunGlyphs->AddXpm(xpm);
  // The frames first, so that the controls lie on top of them.
  Bevel1 = NewBevel(panel2, "Bevel1", bsBox, 4, 104, 369, 365);
  // The frame spans 4 to 373 across, and the lines at 128 and 248 split it into three columns.
  // They run from 104 for 296 pixels and so end at 400, where Bevel4 closes the columns off.
  Bevel2 = NewBevel(panel2, "Bevel2", bsLeftLine, 128, 104, 2, 296);
  Bevel3 = NewBevel(panel2, "Bevel3", bsLeftLine, 248, 104, 2, 296);
  Bevel4 = NewBevel(panel2, "Bevel4", bsTopLine, 4, 400, 369, 2);
  BuildMasterControl(panel2);
  BuildEngineColumns(panel2);
  BuildRegisterEdits(panel2);
}

void TEngineLayout::BuildMasterControl(TControl* panel2) {
  GroupBox6 = NewCaptioned<TGroupBox>(panel2, "GroupBox6", "Master control", 8, 36, 365, 61);
  // Places inside the group box count from its own corner, not from the panel. The last run button
  // ends at 260 + 3 * 24 + 23 = 355, within the box's width of 365.
  RadioGroup9 = NewModeGroup(GroupBox6, "RadioGroup9", "", 8, 20, 245, 33);
  RadioGroup9->SetColumns(4);
  TSpeedButton* buttons[4];
  NewRunButtons(GroupBox6, "M", 8, 260, 27, RunGlyphs, buttons);
  SBtnStopM = buttons[erStop];
  SBtnStepM = buttons[erStep];
  SBtnExecM = buttons[erExec];
  SBtnRunM = buttons[erRun];
}

void TEngineLayout::BuildEngineColumns(TControl* panel2) {
  RadioGroup6 = NewModeGroup(panel2, "RadioGroup6", "Engine 1", 20, 108, 97, 69);
  RadioGroup7 = NewModeGroup(panel2, "RadioGroup7", "Engine 2", 144, 108, 97, 69);
  RadioGroup8 = NewModeGroup(panel2, "RadioGroup8", "Engine 3", 264, 108, 97, 69);
  // Holds the addresses of the fields, so that the loop below can store the buttons in them. Row e
  // belongs to engine e + 1, and the columns follow TEngineRun.
  TSpeedButton** const rows[3][4] = {{&SBtnStop1, &SBtnStep1, &SBtnExec1, &SBtnRun1},
                                     {&SBtnStop2, &SBtnStep2, &SBtnExec2, &SBtnRun2},
                                     {&SBtnStop3, &SBtnStep3, &SBtnExec3, &SBtnRun3}};
  const int lefts[3] = {20, 144, 264};
  for (int e = 0; e < 3; ++e) {
    TSpeedButton* buttons[4];
    // For e = 1 this gives the suffix "2", group 6 and left 144. Groups 5 to 7 keep the three rows
    // on this panel independent of each other.
    NewRunButtons(panel2, std::to_string(e + 1), 5 + e, lefts[e], 184, RunGlyphs, buttons);
    for (int i = 0; i < 4; ++i) *rows[e][i] = buttons[i];
  }
}

void TEngineLayout::BuildRegisterEdits(TControl* panel2) {
  LabeledEdit1 = NewRegisterEdit(panel2, "LabeledEdit1", "Program counter 1", "00", 20, 228, 73);
  LabeledEdit2 = NewRegisterEdit(panel2, "LabeledEdit2", "Program counter 2", "00", 140, 228, 73);
  LabeledEdit3 = NewRegisterEdit(panel2, "LabeledEdit3", "Program counter 3", "00", 264, 228, 73);
  // Each up-down touches the right edge of its edit: 20 + 73 = 93. The limit 95 gives addresses 00
  // to 5F, the 96 lines that SetUpProgramGrid numbers.
  UpDown3 = NewUpDown(panel2, "UpDown3", 93, 228, 95);
  UpDown4 = NewUpDown(panel2, "UpDown4", 213, 228, 95);
  UpDown5 = NewUpDown(panel2, "UpDown5", 337, 228, 95);
  Button9 = NewSmallButton(panel2, "Button9", "RD", 24, 252);
  Button10 = NewSmallButton(panel2, "Button10", "WR", 64, 252);
  Button11 = NewSmallButton(panel2, "Button11", "RD", 140, 252);
  Button12 = NewSmallButton(panel2, "Button12", "WR", 180, 252);
  Button13 = NewSmallButton(panel2, "Button13", "RD", 272, 252);
  Button14 = NewSmallButton(panel2, "Button14", "WR", 312, 252);

  LabeledEdit8 = NewRegisterEdit(panel2, "LabeledEdit8", "Start address 1", "00", 20, 292, 73);
  LabeledEdit9 = NewRegisterEdit(panel2, "LabeledEdit9", "Start address 2", "00", 140, 292, 73);
  LabeledEdit10 = NewRegisterEdit(panel2, "LabeledEdit10", "Start address 3", "00", 264, 292, 73);
  UpDown6 = NewUpDown(panel2, "UpDown6", 93, 292, 95);
  UpDown7 = NewUpDown(panel2, "UpDown7", 213, 292, 95);
  UpDown8 = NewUpDown(panel2, "UpDown8", 337, 292, 95);
  Button15 = NewSmallButton(panel2, "Button15", "RD", 24, 316);
  Button16 = NewSmallButton(panel2, "Button16", "WR", 64, 316);
  Button17 = NewSmallButton(panel2, "Button17", "RD", 140, 316);
  Button18 = NewSmallButton(panel2, "Button18", "WR", 180, 316);
  Button19 = NewSmallButton(panel2, "Button19", "RD", 268, 316);
  Button20 = NewSmallButton(panel2, "Button20", "WR", 308, 316);

  LabeledEdit4 = NewRegisterEdit(panel2, "LabeledEdit4", "Variable A", "00", 20, 356, 81);
  LabeledEdit5 = NewRegisterEdit(panel2, "LabeledEdit5", "Variable A", "00", 140, 356, 81);
  LabeledEdit6 = NewRegisterEdit(panel2, "LabeledEdit6", "Variable A", "00", 264, 356, 81);
  // Variable A can only be read: these edits have no up-down and no "WR", and are therefore not
  // members of the RegisterEdit family.
  for (TLabeledEdit* e : {LabeledEdit4, LabeledEdit5, LabeledEdit6}) e->SetReadOnly(true);
  Button21 = NewSmallButton(panel2, "Button21", "RD", 40, 380);
  Button22 = NewSmallButton(panel2, "Button22", "RD", 160, 380);
  Button23 = NewSmallButton(panel2, "Button23", "RD", 284, 380);

  LabeledEdit7 = NewRegisterEdit(panel2, "LabeledEdit7", "Variable D (r/w)", "0", 56, 420, 73);
  UpDown9 = NewUpDown(panel2, "UpDown9", 129, 420, 255);
  Button24 = NewSmallButton(panel2, "Button24", "RD", 60, 444);
  Button25 = NewSmallButton(panel2, "Button25", "WR", 100, 444);
  RadioGroup5 = NewCaptioned<TRadioGroup>(panel2, "RadioGroup5", "Variable D", 192, 408, 121, 57);
  // The item order carries meaning: RadioGroup5Click turns index 0 or 1 into bit 7 of a register,
  // and RefreshVariableDSource turns the bit back into the index.
  RadioGroup5->Items().Add("register 3C");
  RadioGroup5->Items().Add("LED TEST ADC");
  RadioGroup5->SetItemIndex(0);
}

TRadioGroup* TEngineLayout::ModeGroup(int engine) const {
  TRadioGroup* const groups[4] = {RadioGroup6, RadioGroup7, RadioGroup8, RadioGroup9};
  return engine >= 0 && engine < 4 ? groups[engine] : nullptr;
}

TSpeedButton* TEngineLayout::RunButton(int engine, TEngineRun run) const {
  TSpeedButton* const buttons[4][4] = {{SBtnStop1, SBtnStep1, SBtnExec1, SBtnRun1},
                                       {SBtnStop2, SBtnStep2, SBtnExec2, SBtnRun2},
                                       {SBtnStop3, SBtnStep3, SBtnExec3, SBtnRun3},
                                       {SBtnStopM, SBtnStepM, SBtnExecM, SBtnRunM}};
  // The run value is checked as well as the engine, because both index the table and an enum
  // variable can hold a number outside its named values.
  if (engine < 0 || engine >= 4 || run < erStop || run > erRun) return nullptr;
  return buttons[engine][run];
}

// The row order must match the Member enum and the handler table in engine_registers.cpp, which
// use the same index. The dirty bit is 1 << member, so member 4 has 0x10. The result is a copy
// whose pointers refer to the layout's own controls.
TEngineRegisterEdit TEngineLayout::RegisterEdit(int member) const {
  const TEngineRegisterEdit members[kEngineRegisterEdits] = {
      {LabeledEdit1, UpDown3, Button9, Button10, 34, 0x01, true},
      {LabeledEdit2, UpDown4, Button11, Button12, 35, 0x02, true},
      {LabeledEdit3, UpDown5, Button13, Button14, 36, 0x04, true},
      {LabeledEdit8, UpDown6, Button15, Button16, 52, 0x08, true},
      {LabeledEdit9, UpDown7, Button17, Button18, 53, 0x10, true},
      {LabeledEdit10, UpDown8, Button19, Button20, 54, 0x20, true},
      {LabeledEdit7, UpDown9, Button24, Button25, 39, 0x40, false},
  };
  if (member < 0 || member >= kEngineRegisterEdits) return {nullptr, nullptr, nullptr, nullptr, -1, 0, false};
  return members[member];
}
