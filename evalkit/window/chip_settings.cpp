// Chip settings, the "INT pin config", "Status/Interupt" and "Gain control" groups.
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/image_list.h"
#include "ui/message_box.h"
#include "ui/paint_box.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "window/chip_setting_bits.h"
#include "window/form1.h"

namespace {

using L = TChipSettingsLayout;

// Ties the chip settings controls to bits of the chip's registers. A click takes the row's shadow
// value from FRegSet, replaces just the bits its control owns and hands the byte to
// WriteRegAndShow; the Refresh methods go the other way and set the controls from the shadow
// value. The OwnedBit and OwnedField constants say which control owns which bits, so most handlers
// are a single call. The controls must be built before ConnectChipSettingsEvents runs, as it
// stores a handler in each of them.
constexpr int kEngineControlRow = 0;
constexpr int kConfigRow = 33;
constexpr int kStatusRow = 37;
constexpr int kIntPinRow = 38;
constexpr int kResetRow = 40;
constexpr int kGainControlRow = 62;

// Bit 2 of row 38 is shown by a pair of radio buttons, so it cannot be an OwnedBit, which belongs
// to one check box.
constexpr std::uint8_t kGpoMask = 0x04;

constexpr OwnedBit kChipEnabled{&L::CheckBox1, kEngineControlRow, 0x40};
// Controls that share a row must have masks that do not overlap. Row 33 is split into 0x03, 0x04,
// 0x18, 0x20 and 0x40; bit 7 keeps its shadow value.
constexpr OwnedBit kPwmPowersave{&L::CheckBox16, kConfigRow, 0x04};
constexpr OwnedBit kPowersave{&L::CheckBox15, kConfigRow, 0x20};
constexpr OwnedBit kAutoIncrement{&L::CheckBox5, kConfigRow, 0x40};
// Row 37 holds this setting beside the seven lamp flags, so a click on the box writes the flags'
// shadow bits back with it.
constexpr OwnedBit kMaskBusy{&L::CheckBox21, kStatusRow, 0x40};
constexpr OwnedBit kIntHigh{&L::CheckBox18, kIntPinRow, 0x01};
constexpr OwnedBit kTimerEnable{&L::CheckBox20, kGainControlRow, 0x04};
constexpr OwnedBit kAdaptiveHysteresis{&L::CheckBox19, kGainControlRow, 0x20};

// The shift must be the position of the mask's lowest bit. For kChargePump, item 2 ("1.5x")
// becomes 2 << 3 = 0x10.
constexpr OwnedField kClock{&L::RadioGroup3, kConfigRow, 0, 0x03};
constexpr OwnedField kChargePump{&L::RadioGroup2, kConfigRow, 3, 0x18};
constexpr OwnedField kGainTimer{&L::RadioGroup11, kGainControlRow, 3, 0x18};
constexpr OwnedField kThreshold{&L::RadioGroup10, kGainControlRow, 6, 0xC0};

// The status lamps of row 37 in drawing order: flag, text, text place, lamp place.
struct StatusLamp {
  std::uint8_t mask;
  const char* text;
  // In the table each text starts 18 pixels to the right of its lamp, which leaves room for the
  // picture.
  int text_x, text_y;
  int lamp_x, lamp_y;
};

constexpr StatusLamp kStatusLamps[] = {
    {0x80, "LED test done", 20, 2, 2, 2},    {0x08, "Ext clk", 130, 2, 112, 2},
    {0x04, "ch1 Int", 20, 26, 2, 26},        {0x02, "ch2 Int", 100, 26, 82, 26},
    {0x01, "ch3 Int", 180, 26, 162, 26},     {0x20, "STARTUP_BUSY", 20, 50, 2, 50},
    {0x10, "ENGINE_BUSY", 140, 50, 122, 50},
};

// Picture numbers in ImageList2. The code memory grid draws pictures 0 and 1 of the same list, so
// its order is shared.
constexpr int kLitLamp = 2;
constexpr int kDarkLamp = 3;

// The read-all question; OK runs "Read all".
void AskReadAll(TForm1& f) {
  if (ConfirmOkCancel("Do you want to read all registers?")) f.Readall1Click(&f);
}

}  // namespace

void WriteOwnedBit(TForm1& f, const OwnedBit& bit) {
  if (!f.PagesUsable()) return;
  int v = f.FRegSet.GetValue(bit.row);
  // With kPowersave (0x20) and a shadow value of 0x41, ticking gives 0x61 and unticking gives
  // 0x41.
  v = (f.*bit.box)->Checked() ? (v | bit.mask) : (v & ~bit.mask);
  f.WriteRegAndShow(bit.row, v & 0xFF);
}

// Does not test PagesUsable itself, unlike WriteOwnedBit; the Refresh methods do that before they
// call it.
void ShowOwnedBit(TForm1& f, const OwnedBit& bit) {
  (f.*bit.box)->SetChecked((f.FRegSet.GetValue(bit.row) & bit.mask) != 0);
}

void WriteOwnedField(TForm1& f, const OwnedField& field) {
  const int index = (f.*field.group)->ItemIndex();
  if (!f.PagesUsable() || index < 0) return;
  // The shifted index is masked again so that it cannot spill into neighbouring bits. For
  // kThreshold, item 2 on a shadow value of 0x3C gives 0x3C | 0x80 = 0xBC.
  const int v = (f.FRegSet.GetValue(field.row) & ~field.mask) | ((index << field.shift) & field.mask);
  f.WriteRegAndShow(field.row, v & 0xFF);
}

// The reverse of WriteOwnedField: 0xBC in row 62 gives 0x80 >> 6 = 2, "200 mV". The caller has to
// check PagesUsable first.
void ShowOwnedField(TForm1& f, const OwnedField& field) {
  (f.*field.group)->SetItemIndex((f.FRegSet.GetValue(field.row) & field.mask) >> field.shift);
}

void TForm1::ConnectChipSettingsEvents() {
  CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
  RadioGroup3->OnClick = [this](TObject* s) { RadioGroup3Click(s); };
  RadioGroup2->OnClick = [this](TObject* s) { RadioGroup2Click(s); };
  CheckBox5->OnClick = [this](TObject* s) { CheckBox5Click(s); };
  CheckBox15->OnClick = [this](TObject* s) { CheckBox15Click(s); };
  CheckBox16->OnClick = [this](TObject* s) { CheckBox16Click(s); };
  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  CheckBox18->OnClick = [this](TObject* s) { CheckBox18Click(s); };
  CheckBox21->OnClick = [this](TObject* s) { CheckBox21Click(s); };
  RadioGroup10->OnClick = [this](TObject* s) { RadioGroup10Click(s); };
  RadioGroup11->OnClick = [this](TObject* s) { RadioGroup11Click(s); };
  CheckBox20->OnClick = [this](TObject* s) { CheckBox20Click(s); };
  CheckBox19->OnClick = [this](TObject* s) { CheckBox19Click(s); };
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button32->OnClick = [this](TObject* s) { Button32Click(s); };
  Button31->OnClick = [this](TObject* s) { Button31Click(s); };
  PaintBox1->OnPaint = [this](TObject* s) { PaintBox1Paint(s); };
  ConnectMeasurementEvents();
}

void TForm1::CheckBox1Click(TObject*) {
  if (!PagesUsable()) return;
  // The enable bit is written before the question, so it precedes the reads that an OK starts.
  WriteOwnedBit(*this, kChipEnabled);
  // Also when a refresh ticks the box: its write is suppressed then, the question is not.
  if (CheckBox1->Checked() && !FBulk) AskReadAll(*this);
}

void TForm1::RadioGroup3Click(TObject*) {
  WriteOwnedField(*this, kClock);
}
void TForm1::RadioGroup2Click(TObject*) {
  WriteOwnedField(*this, kChargePump);
}
void TForm1::CheckBox5Click(TObject*) {
  WriteOwnedBit(*this, kAutoIncrement);
}
void TForm1::CheckBox15Click(TObject*) {
  WriteOwnedBit(*this, kPowersave);
}
void TForm1::CheckBox16Click(TObject*) {
  WriteOwnedBit(*this, kPwmPowersave);
}
void TForm1::CheckBox18Click(TObject*) {
  WriteOwnedBit(*this, kIntHigh);
}
void TForm1::CheckBox21Click(TObject*) {
  WriteOwnedBit(*this, kMaskBusy);
}
void TForm1::RadioGroup10Click(TObject*) {
  WriteOwnedField(*this, kThreshold);
}
void TForm1::RadioGroup11Click(TObject*) {
  WriteOwnedField(*this, kGainTimer);
}
void TForm1::CheckBox20Click(TObject*) {
  WriteOwnedBit(*this, kTimerEnable);
}
void TForm1::CheckBox19Click(TObject*) {
  WriteOwnedBit(*this, kAdaptiveHysteresis);
}

void TForm1::RadioButton1Click(TObject*) {
  // One handler for both buttons; only "GPO" is looked at.
  if (!PagesUsable()) return;
  int v = FRegSet.GetValue(kIntPinRow);
  // The two buttons exclude each other, so "GPO" not checked means "INT". A shadow value of 0x01
  // becomes 0x05 for "GPO"; bit 0, "INT HIGH", stays.
  v = RadioButton2->Checked() ? (v | kGpoMask) : (v & ~kGpoMask);
  WriteRegAndShow(kIntPinRow, v & 0xFF);
}

void TForm1::Button3Click(TObject*) {
  if (!PagesUsable()) return;
  // After a reset the shadow values may no longer match the chip, hence the offer to read all
  // registers afterwards.
  WriteRegAndShow(kResetRow, 0xFF);
  AskReadAll(*this);
}

void TForm1::Button32Click(TObject*) {
  if (!PagesUsable()) return;
  // The read comes first because RefreshControls shows the shadow value, which the read brings up
  // to date.
  ReadRegAndShow(kIntPinRow);
  RefreshControls();
}

void TForm1::Button31Click(TObject*) {
  if (!PagesUsable()) return;
  ReadRegAndShow(kStatusRow);
  RefreshControls();
  // The lamps are drawn, not held by controls, so the new status shows only after a repaint.
  PaintBox1->Repaint();
}

void TForm1::PaintBox1Paint(TObject*) {
  TCanvas* canvas = PaintBox1->Canvas();
  // The texts are drawn before the page check, so they appear without lamps while the pages are
  // not usable.
  for (const StatusLamp& lamp : kStatusLamps) canvas->TextOut(lamp.text_x, lamp.text_y, lamp.text);
  if (!PagesUsable()) return;
  // A status of 0x84 lights "LED test done" (0x80) and "ch1 Int" (0x04) and leaves the other five
  // dark.
  const int status = FRegSet.GetValue(kStatusRow);
  for (const StatusLamp& lamp : kStatusLamps)
    canvas->Draw(lamp.lamp_x, lamp.lamp_y, ImageList2, (status & lamp.mask) != 0 ? kLitLamp : kDarkLamp);
}

void TForm1::RefreshIntPinConfig() {
  if (!PagesUsable()) return;
  const int v = FRegSet.GetValue(kIntPinRow);
  if ((v & kGpoMask) != 0)
    RadioButton2->SetChecked(true);
  else
    RadioButton1->SetChecked(true);
  // The same bit as the mask of kIntHigh; the two must change together.
  CheckBox18->SetChecked((v & 0x01) != 0);
}

void TForm1::RefreshChipEnable() {
  if (PagesUsable()) ShowOwnedBit(*this, kChipEnabled);
}

void TForm1::RefreshConfiguration() {
  if (!PagesUsable()) return;
  ShowOwnedField(*this, kClock);
  ShowOwnedField(*this, kChargePump);
  ShowOwnedBit(*this, kAutoIncrement);
  ShowOwnedBit(*this, kPowersave);
  ShowOwnedBit(*this, kPwmPowersave);
}

void TForm1::RefreshGainControl() {
  if (!PagesUsable()) return;
  ShowOwnedField(*this, kThreshold);
  ShowOwnedField(*this, kGainTimer);
  ShowOwnedBit(*this, kTimerEnable);
  ShowOwnedBit(*this, kAdaptiveHysteresis);
}

// Updates just the check box; the flags in the same row reach the screen through PaintBox1Paint.
void TForm1::RefreshMaskBusy() {
  if (PagesUsable()) ShowOwnedBit(*this, kMaskBusy);
}
