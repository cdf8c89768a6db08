// The "Temperature" and "LED test" groups.
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/radio_group.h"
#include "ui/up_down.h"
#include "window/chip_setting_bits.h"
#include "window/form1.h"
#include "window/measurement_text.h"

namespace {

using L = TChipSettingsLayout;

constexpr int kTemperatureControlRow = 41;
constexpr int kInternalTemperatureRow = 42;
constexpr int kExternalTemperatureRow = 43;
constexpr int kLedTestControlRow = 44;
constexpr int kLedTestResultRow = 45;

constexpr std::uint8_t kChannelMask = 0x1F;

constexpr OwnedBit kTempStartConversion{&L::CheckBox8, kTemperatureControlRow, 0x04};
constexpr OwnedBit kTempContinuous{&L::CheckBox9, kTemperatureControlRow, 0x02};
constexpr OwnedField kCompensationSource{&L::RadioGroup4, kTemperatureControlRow, 0, 0x01};
constexpr OwnedBit kLedStartConversion{&L::CheckBox10, kLedTestControlRow, 0x80};
constexpr OwnedBit kLedInterrupt{&L::CheckBox11, kLedTestControlRow, 0x40};
constexpr OwnedBit kLedContinuous{&L::CheckBox12, kLedTestControlRow, 0x20};

std::uint8_t Shadow(const TForm1& f, int row) {
  return static_cast<std::uint8_t>(f.FRegSet.GetValue(row));
}

}  // namespace

void TForm1::ConnectMeasurementEvents() {
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button4->OnClick = [this](TObject* s) { Button4Click(s); };
  Button5->OnClick = [this](TObject* s) { Button5Click(s); };
  CheckBox8->OnClick = [this](TObject* s) { CheckBox8Click(s); };
  CheckBox9->OnClick = [this](TObject* s) { CheckBox9Click(s); };
  RadioGroup4->OnClick = [this](TObject* s) { RadioGroup4Click(s); };
  ComboBox8->OnChange = [this](TObject* s) { ComboBox8Change(s); };
  CheckBox10->OnClick = [this](TObject* s) { CheckBox10Click(s); };
  CheckBox11->OnClick = [this](TObject* s) { CheckBox11Click(s); };
  CheckBox12->OnClick = [this](TObject* s) { CheckBox12Click(s); };
  Button6->OnClick = [this](TObject* s) { Button6Click(s); };
}

// UpDown1 takes the number the window puts into Edit2 at once, so that a text the user then
// types that is no whole number in range makes "WR" write the number shown before it, not
// one from an earlier use of the up-down. What the user types moves the up-down only when it
// is used ("WR", the arrows), so the numbers that stand in Edit2 while a text is being typed
// ("3" and "30" on the way to "300") are never taken.
void TForm1::ShowExternalTemperature() {
  Edit2->SetText(TemperatureText(Shadow(*this, kExternalTemperatureRow)));
  UpDown1->Position();
}

void TForm1::Button1Click(TObject*) {
  if (!PagesUsable()) return;
  ReadRegAndShow(kInternalTemperatureRow);
  // From the shadow value: a failed read shows the previous value again.
  Edit1->SetText(TemperatureText(Shadow(*this, kInternalTemperatureRow)));
}

void TForm1::Button4Click(TObject*) {
  if (!PagesUsable()) return;
  ReadRegAndShow(kExternalTemperatureRow);
  ShowExternalTemperature();
}

void TForm1::Button5Click(TObject*) {
  if (!PagesUsable()) return;
  // The up-down takes Edit2's text when it is a whole number in its range, else keeps its
  // last position; the edit then shows the number that is written.
  const int position = UpDown1->Position();
  Edit2->SetText(IntToStr(position));
  WriteRegAndShow(kExternalTemperatureRow, position & 0xFF);
}

void TForm1::CheckBox8Click(TObject*) {
  WriteOwnedBit(*this, kTempStartConversion);
}
void TForm1::CheckBox9Click(TObject*) {
  WriteOwnedBit(*this, kTempContinuous);
}
void TForm1::RadioGroup4Click(TObject*) {
  WriteOwnedField(*this, kCompensationSource);
}
void TForm1::CheckBox10Click(TObject*) {
  WriteOwnedBit(*this, kLedStartConversion);
}
void TForm1::CheckBox11Click(TObject*) {
  WriteOwnedBit(*this, kLedInterrupt);
}
void TForm1::CheckBox12Click(TObject*) {
  WriteOwnedBit(*this, kLedContinuous);
}

void TForm1::ComboBox8Change(TObject*) {
  if (!PagesUsable()) return;
  // Typed text chooses no item and so no channel: nothing is written for it.
  const int code = LedTestChannelCode(ComboBox8->ItemIndex());
  if (code < 0) return;
  const int v = (FRegSet.GetValue(kLedTestControlRow) & ~kChannelMask) | code;
  WriteRegAndShow(kLedTestControlRow, v & 0xFF);
}

void TForm1::Button6Click(TObject*) {
  if (!PagesUsable()) return;
  ReadRegAndShow(kLedTestResultRow);
  Edit3->SetText(VoltText(Shadow(*this, kLedTestResultRow)));
}

void TForm1::RefreshTemperatures() {
  if (!PagesUsable()) return;
  Edit1->SetText(TemperatureText(Shadow(*this, kInternalTemperatureRow)));
  ShowExternalTemperature();
}

void TForm1::RefreshTemperatureControl() {
  if (!PagesUsable()) return;
  ShowOwnedBit(*this, kTempStartConversion);
  ShowOwnedBit(*this, kTempContinuous);
  ShowOwnedField(*this, kCompensationSource);
}

void TForm1::RefreshLedTestVoltage() {
  if (PagesUsable()) Edit3->SetText(VoltText(Shadow(*this, kLedTestResultRow)));
}

void TForm1::RefreshLedTestControl() {
  if (!PagesUsable()) return;
  ShowOwnedBit(*this, kLedStartConversion);
  ShowOwnedBit(*this, kLedInterrupt);
  ShowOwnedBit(*this, kLedContinuous);
}

void TForm1::RefreshLedTestChannel() {
  // Choosing the item from the program raises nothing, so nothing is written.
  if (PagesUsable()) ComboBox8->SetItemIndex(LedTestChannelItem(FRegSet.GetValue(kLedTestControlRow)));
}
