// Engine modes and run control: the three engine mode groups, the master control and the
// run buttons. Each control owns one bit pair per engine of row 1 (mode) or row 0 (run
// control); a click writes the row's shadow value with those bits replaced.
#include <chrono>
#include <thread>

#include "ui/radio_group.h"
#include "ui/speed_button.h"
#include "window/form1.h"
#include "window/register_flag_scope.h"

namespace {

constexpr int kEngineControlRow = 0;
constexpr int kEngineModeRow = 1;
constexpr int kRunItem = 2;
constexpr int kLoadItem = 1;
constexpr int kStepWaitMs = 1000;
// Bits 7-6 of the engine control register (bit 6 "Chip enabled") belong to no run button.
constexpr int kNotRunControl = 0xC0;

// The bit pair of engine 0..2 in rows 0 and 1.
constexpr int kPairShift[3] = {4, 2, 0};
int PairMask(int engine) {
  return 3 << kPairShift[engine];
}

// Run control codes of a bit pair, by run button.
constexpr int kRunCode[4] = {0x0, 0x1, 0x3, 0x2};

void EnableRunButtons(TForm1& f, int engine, bool enabled) {
  for (TEngineRun run : {erStop, erStep, erExec, erRun}) f.RunButton(engine, run)->SetEnabled(enabled);
}

// Mode group of engine 0..2: the run buttons usable only in "Run", where "Load" cannot be
// chosen; then the engine's mode bits of row 1.
void EngineModeClick(TForm1& f, int engine) {
  if (!f.PagesUsable() || f.FMasterSync) return;
  TRadioGroup* group = f.ModeGroup(engine);
  const int index = group->ItemIndex();
  if (index < 0) return;
  const bool run = index == kRunItem;
  EnableRunButtons(f, engine, run);
  group->SetItemEnabled(kLoadItem, !run);
  const int v =
      (f.FRegSet.GetValue(kEngineModeRow) & ~PairMask(engine)) | ((index & 3) << kPairShift[engine]);
  f.WriteRegAndShow(kEngineModeRow, v & 0xFF);
}

// Run button of engine 0..2: its code into the engine's pair of row 0; "Step" and
// "Execute command" give the engine time to move, then read its program counter back.
void EngineRunClick(TForm1& f, int engine, TEngineRun run) {
  if (!f.PagesUsable()) return;
  const int v = f.FRegSet.GetValue(kEngineControlRow);
  f.WriteRegAndShow(kEngineControlRow,
                    ((v & ~PairMask(engine)) | (kRunCode[run] << kPairShift[engine])) & 0xFF);
  if (run != erStep && run != erExec) return;
  f.EngineStepWait(kStepWaitMs);
  using Handler = void (TForm1::*)(TObject*);
  const Handler read_counter[3] = {&TForm1::Button9Click, &TForm1::Button11Click, &TForm1::Button13Click};
  (f.*read_counter[engine])(&f);
}

// Master run button: the same code for all three engines; no wait and no read.
void MasterRunClick(TForm1& f, TEngineRun run) {
  if (!f.PagesUsable()) return;
  const int c = kRunCode[run];
  const int pattern = (c << 4) | (c << 2) | c;
  f.WriteRegAndShow(kEngineControlRow, (f.FRegSet.GetValue(kEngineControlRow) & kNotRunControl) | pattern);
}

}  // namespace

void TForm1::ConnectEngineEvents() {
  // The real wait blocks the GUI thread without handling messages, as the board's engines
  // are given their time before the program counter is read.
  EngineStepWait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  RadioGroup6->OnClick = [this](TObject* s) { RadioGroup6Click(s); };
  RadioGroup7->OnClick = [this](TObject* s) { RadioGroup7Click(s); };
  RadioGroup8->OnClick = [this](TObject* s) { RadioGroup8Click(s); };
  RadioGroup9->OnClick = [this](TObject* s) { RadioGroup9Click(s); };
  using Handler = void (TForm1::*)(TObject*);
  const Handler run_handlers[4][4] = {
      {&TForm1::SBtnStop1Click, &TForm1::SBtnStep1Click, &TForm1::SBtnExec1Click, &TForm1::SBtnRun1Click},
      {&TForm1::SBtnStop2Click, &TForm1::SBtnStep2Click, &TForm1::SBtnExec2Click, &TForm1::SBtnRun2Click},
      {&TForm1::SBtnStop3Click, &TForm1::SBtnStep3Click, &TForm1::SBtnExec3Click, &TForm1::SBtnRun3Click},
      {&TForm1::SBtnStopMClick, &TForm1::SBtnStepMClick, &TForm1::SBtnExecMClick, &TForm1::SBtnRunMClick}};
  for (int engine = 0; engine < 4; ++engine)
    for (TEngineRun run : {erStop, erStep, erExec, erRun}) {
      const Handler h = run_handlers[engine][run];
      RunButton(engine, run)->OnClick = [this, h](TObject* s) { (this->*h)(s); };
    }
  ConnectEngineRegisterEvents();
}

void TForm1::RadioGroup6Click(TObject*) {
  EngineModeClick(*this, 0);
}
void TForm1::RadioGroup7Click(TObject*) {
  EngineModeClick(*this, 1);
}
void TForm1::RadioGroup8Click(TObject*) {
  EngineModeClick(*this, 2);
}

void TForm1::RadioGroup9Click(TObject*) {
  if (!PagesUsable()) return;
  const int index = RadioGroup9->ItemIndex();
  if (index < 0) return;
  // While the engine groups follow, their own handlers neither enable nor write.
  const FlagScope master(FMasterSync, true);
  for (int engine = 0; engine < 3; ++engine) ModeGroup(engine)->SetItemIndex(index);
  const bool run = index == kRunItem;
  for (int engine = 0; engine <= kMasterEngine; ++engine) EnableRunButtons(*this, engine, run);
  for (int engine = 0; engine <= kMasterEngine; ++engine) ModeGroup(engine)->SetItemEnabled(kLoadItem, !run);
  WriteRegAndShow(kEngineModeRow, (index << 4) | (index << 2) | index);
}

void TForm1::SBtnStop1Click(TObject*) {
  EngineRunClick(*this, 0, erStop);
}
void TForm1::SBtnStep1Click(TObject*) {
  EngineRunClick(*this, 0, erStep);
}
void TForm1::SBtnExec1Click(TObject*) {
  EngineRunClick(*this, 0, erExec);
}
void TForm1::SBtnRun1Click(TObject*) {
  EngineRunClick(*this, 0, erRun);
}
void TForm1::SBtnStop2Click(TObject*) {
  EngineRunClick(*this, 1, erStop);
}
void TForm1::SBtnStep2Click(TObject*) {
  EngineRunClick(*this, 1, erStep);
}
void TForm1::SBtnExec2Click(TObject*) {
  EngineRunClick(*this, 1, erExec);
}
void TForm1::SBtnRun2Click(TObject*) {
  EngineRunClick(*this, 1, erRun);
}
void TForm1::SBtnStop3Click(TObject*) {
  EngineRunClick(*this, 2, erStop);
}
void TForm1::SBtnStep3Click(TObject*) {
  EngineRunClick(*this, 2, erStep);
}
void TForm1::SBtnExec3Click(TObject*) {
  EngineRunClick(*this, 2, erExec);
}
void TForm1::SBtnRun3Click(TObject*) {
  EngineRunClick(*this, 2, erRun);
}
void TForm1::SBtnStopMClick(TObject*) {
  MasterRunClick(*this, erStop);
}
void TForm1::SBtnStepMClick(TObject*) {
  MasterRunClick(*this, erStep);
}
void TForm1::SBtnExecMClick(TObject*) {
  MasterRunClick(*this, erExec);
}
void TForm1::SBtnRunMClick(TObject*) {
  MasterRunClick(*this, erRun);
}

void TForm1::DisableRunButtons() {
  for (int engine = 0; engine <= kMasterEngine; ++engine) EnableRunButtons(*this, engine, false);
}

void TForm1::RefreshEngineRunButtons() {
  if (!PagesUsable()) return;
  // Engine 1 only: "Stop" down, or "Free run" when its pair says free run; "Step" and
  // "Execute command" show as stopped. Setting a down state raises no event.
  SBtnStop1->SetDown(true);
  if (((FRegSet.GetValue(kEngineControlRow) >> kPairShift[0]) & 3) == kRunCode[erRun])
    SBtnRun1->SetDown(true);
}

void TForm1::RefreshEngineModes() {
  if (!PagesUsable()) return;
  using Handler = void (TForm1::*)(TObject*);
  const Handler handlers[3] = {&TForm1::RadioGroup6Click, &TForm1::RadioGroup7Click,
                               &TForm1::RadioGroup8Click};
  const int v = FRegSet.GetValue(kEngineModeRow);
  for (int engine = 0; engine < 3; ++engine) {
    ModeGroup(engine)->SetItemIndex((v >> kPairShift[engine]) & 3);
    // Called also when the item did not change, for the enabling; its write finds
    // FSyncing set.
    (this->*handlers[engine])(this);
  }
}
