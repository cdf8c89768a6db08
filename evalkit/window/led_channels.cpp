// The LED channel group: the tab chooses the channel, the controls show and set its PWM,
// current, correction, logarithmic adjustment, master fader group, "LED on" and ratiometric
// dimming. Each setting owns a bit field of one register row and is written under the
// update rule (at once, or by "Update" when "Update immediately" is cleared).
#include <algorithm>

#include "rtl/float_scan.h"
#include "rtl/float_text.h"
#include "rtl/number_text.h"
#include "rtl/round_to.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/tab_control.h"
#include "ui/track_bar.h"
#include "window/form1.h"
#include "window/register_flag_scope.h"

namespace {

// One bit field of one register row.
struct RowBits {
  int row;
  int mask;
};

// The registers of LED channel t (0..8 for LED1..LED9).
struct LedRows {
  RowBits pwm, current, correction, log, group, led_on, ratio;
};

constexpr int kCorrectionMask = 0x1F;
constexpr int kCorrectionSign = 0x10;
constexpr int kMagnitudeMask = 0x0F;
constexpr int kLogMask = 0x20;
constexpr int kGroupMask = 0xC0;
constexpr int kGroupShift = 6;
constexpr int kGroupCount = 4;
constexpr int kCentre = 15;  // correction slider position of factor 0

LedRows RowsOf(int t) {
  const int control = 6 + t;
  // LED1..LED8 have bit t of rows 5 and 3; LED9 has bit 0 of rows 4 and 2.
  const int bit = t < 8 ? 1 << t : 1;
  return {{15 + t, 0xFF},        {24 + t, 0xFF},       {control, kCorrectionMask}, {control, kLogMask},
          {control, kGroupMask}, {t < 8 ? 5 : 4, bit}, {t < 8 ? 3 : 2, bit}};
}

int Merge(int shadow, const RowBits& bits, int value) {
  return (shadow & ~bits.mask) | (value & bits.mask);
}

// The correction field that slider position p (0..30) stands for; at the centre the box
// tells "on with factor 0" (sign set, magnitude 0) from "off".
int CorrectionField(int p, bool on) {
  if (p > kCentre) return p - kCentre;
  if (p < kCentre) return kCorrectionSign + (kCentre - p);
  return on ? kCorrectionSign : 0;
}

// General number format with "." as the decimal point whatever the locale says, the form
// the typed-value scan reads back.
AnsiString DotText(double value) {
  AnsiString text = FloatToStr(value);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The check boxes that own one bit of a row.
struct BoxSetting {
  TCheckBox* TLedChannelLayout::*box;
  RowBits LedRows::*bits;
};
constexpr BoxSetting kLedOnBox = {&TLedChannelLayout::CheckBox2, &LedRows::led_on};
constexpr BoxSetting kRatioBox = {&TLedChannelLayout::CheckBox3, &LedRows::ratio};
constexpr BoxSetting kLogBox = {&TLedChannelLayout::CheckBox4, &LedRows::log};

void BoxClicked(TForm1& f, const BoxSetting& s) {
  if (!f.PagesUsable()) return;
  const RowBits bits = RowsOf(f.LedChannel()).*s.bits;
  f.ApplyLedSetting(bits.row, bits.mask, (f.*s.box)->Checked() ? bits.mask : 0);
}

// The products are formed in extended precision and stored as a double before rounding,
// an exact half to the even position.
int PercentPosition(float x) {
  return static_cast<int>(RoundTo(static_cast<double>(static_cast<long double>(x) * 0.01 * 255), 0));
}
int CurrentPosition(float x) {
  return static_cast<int>(RoundTo(static_cast<double>(static_cast<long double>(x) * 10), 0));
}
int CorrectionPosition(float x) {
  return kCentre + static_cast<int>(RoundTo(static_cast<double>(static_cast<long double>(x) * 10), 0));
}

// A "WR" button: the number typed in its edit, in its range, sets its slider.
struct TypedSetting {
  TEdit* TLedChannelLayout::*edit;
  TTrackBar* TLedChannelLayout::*slider;
  double low, high;
  int (*position)(float);
};
constexpr TypedSetting kPercentTyped = {&TLedChannelLayout::Edit4, &TLedChannelLayout::TrackBar2, 0, 100,
                                        PercentPosition};
constexpr TypedSetting kCurrentTyped = {&TLedChannelLayout::Edit5, &TLedChannelLayout::TrackBar3, 0, 25.5,
                                        CurrentPosition};
constexpr TypedSetting kCorrectionTyped = {&TLedChannelLayout::Edit6, &TLedChannelLayout::TrackBar1, -1.5,
                                           1.5, CorrectionPosition};

void TypedValue(TForm1& f, const TypedSetting& s) {
  if (!f.PagesUsable()) return;
  const AnsiString text = (f.*s.edit)->Text();
  float x = 0;
  if (!ScanFloat(text, x)) {
    ShowMessage(text + " is not valid number");
    return;
  }
  // Written so that a value that compares with nothing counts as out of range too.
  if (!(x >= s.low && x <= s.high)) {
    ShowMessage(FloatToStrFixed(x, 3, 1) + " is out of range");
    return;
  }
  // The slider's change handler shows the value and writes it; an unchanged position runs
  // nothing.
  (f.*s.slider)->SetPosition(s.position(x));
}

}  // namespace

int TForm1::LedChannel() const {
  return std::clamp(TabControl1->TabIndex(), 0, 8);
}

void TForm1::ApplyLedSetting(int row, int mask, int bits) {
  if (UpdateCheckBox->Checked()) {
    WriteRegAndShow(row, Merge(FRegSet.GetValue(row), {row, mask}, bits));
    // While the controls are being set from the shadow values nothing was written, and the
    // bit editor keeps what the transfer that started the loading showed.
    if (!FSyncing) RegMapGridClick(this);
  } else {
    RefreshBtn->SetEnabled(true);
  }
}

void TForm1::TabControl1Change(TObject*) {
  if (!PagesUsable()) return;
  const LedRows rows = RowsOf(LedChannel());
  // The handlers that the changes below raise show their values and write nothing; values
  // changed in deferred mode and not yet written are dropped.
  const FlagScope syncing(FSyncing, true);
  TrackBar2->SetPosition(FRegSet.GetValue(rows.pwm.row));
  TrackBar3->SetPosition(FRegSet.GetValue(rows.current.row));
  const int control = FRegSet.GetValue(rows.correction.row);
  CheckBox4->SetChecked((control & kLogMask) != 0);
  const int field = control & kCorrectionMask;
  const int magnitude = field & kMagnitudeMask;
  const bool negative = (field & kCorrectionSign) != 0;
  TrackBar1->SetEnabled(true);
  CheckBox7->SetChecked(true);
  TrackBar1->SetPosition(negative ? kCentre - magnitude : kCentre + magnitude);
  if (magnitude == 0) {
    TrackBar1->SetPosition(kCentre);
    if (!negative) {
      TrackBar1->SetEnabled(false);
      CheckBox7->SetChecked(false);
    }
  }
  ComboBox1->SetItemIndex((control & kGroupMask) >> kGroupShift);
  CheckBox2->SetChecked((FRegSet.GetValue(rows.led_on.row) & rows.led_on.mask) != 0);
  CheckBox3->SetChecked((FRegSet.GetValue(rows.ratio.row) & rows.ratio.mask) != 0);
  RefreshBtn->SetEnabled(false);
}

void TForm1::CheckBox2Click(TObject*) {
  BoxClicked(*this, kLedOnBox);
}

void TForm1::CheckBox3Click(TObject*) {
  BoxClicked(*this, kRatioBox);
}

void TForm1::CheckBox4Click(TObject*) {
  BoxClicked(*this, kLogBox);
}

void TForm1::ComboBox1Change(TObject*) {
  if (!PagesUsable()) return;
  // The group field takes only the index of a listed item; a typed text that chose none
  // leaves the register and "Update" alone.
  const int index = ComboBox1->ItemIndex();
  if (index < 0 || index >= kGroupCount) return;
  const RowBits group = RowsOf(LedChannel()).group;
  ApplyLedSetting(group.row, group.mask, index << kGroupShift);
}

void TForm1::TrackBar2Change(TObject*) {
  if (!PagesUsable()) return;
  const int p = TrackBar2->Position();
  Label5->SetCaption(IntToHex(p, 2) + "H");
  Edit4->SetText(DotText(p * 0.39215686274509803));
  const RowBits pwm = RowsOf(LedChannel()).pwm;
  ApplyLedSetting(pwm.row, pwm.mask, p);
}

void TForm1::TrackBar3Change(TObject*) {
  if (!PagesUsable()) return;
  const int p = TrackBar3->Position();
  Edit5->SetText(DotText(p * 0.1));
  const RowBits current = RowsOf(LedChannel()).current;
  ApplyLedSetting(current.row, current.mask, p);
}

void TForm1::TrackBar1Change(TObject*) {
  if (!PagesUsable()) return;
  const int p = TrackBar1->Position();
  Edit6->SetText(DotText((p - kCentre) * 0.1));
  const RowBits correction = RowsOf(LedChannel()).correction;
  ApplyLedSetting(correction.row, correction.mask, CorrectionField(p, CheckBox7->Checked()));
}

void TForm1::CheckBox7Click(TObject*) {
  if (!PagesUsable()) return;
  {
    // The slider moves without writing; the call below writes the field as it now stands.
    const FlagScope syncing(FSyncing, true);
    if (!UpdateCheckBox->Checked()) RefreshBtn->SetEnabled(true);
    if (CheckBox7->Checked()) {
      TrackBar1->SetEnabled(true);
    } else {
      TrackBar1->SetPosition(kCentre);
      TrackBar1->SetEnabled(false);
    }
  }
  TrackBar1Change(this);
}

void TForm1::UpdateCheckBoxClick(TObject*) {
  if (!PagesUsable()) return;
  RefreshBtn->SetEnabled(!UpdateCheckBox->Checked());
}

void TForm1::RefreshBtnClick(TObject*) {
  if (!PagesUsable()) return;
  const LedRows rows = RowsOf(LedChannel());
  WriteRegAndShow(rows.ratio.row, Merge(FRegSet.GetValue(rows.ratio.row), rows.ratio,
                                        CheckBox3->Checked() ? rows.ratio.mask : 0));
  WriteRegAndShow(rows.led_on.row, Merge(FRegSet.GetValue(rows.led_on.row), rows.led_on,
                                         CheckBox2->Checked() ? rows.led_on.mask : 0));
  // The channel control register comes wholly from the controls; only a typed group text
  // that chose no item keeps the group the register has.
  const int index = ComboBox1->ItemIndex();
  const int group = index >= 0 && index < kGroupCount ? index << kGroupShift
                                                      : FRegSet.GetValue(rows.group.row) & kGroupMask;
  WriteRegAndShow(rows.correction.row, CorrectionField(TrackBar1->Position(), CheckBox7->Checked()) |
                                           (CheckBox4->Checked() ? kLogMask : 0) | group);
  WriteRegAndShow(rows.pwm.row, TrackBar2->Position());
  WriteRegAndShow(rows.current.row, TrackBar3->Position());
  RegMapGridClick(this);
  RefreshBtn->SetEnabled(false);
}

void TForm1::Button7Click(TObject*) {
  TypedValue(*this, kPercentTyped);
}

void TForm1::Button8Click(TObject*) {
  TypedValue(*this, kCurrentTyped);
}

void TForm1::Button33Click(TObject*) {
  TypedValue(*this, kCorrectionTyped);
}

void TForm1::ConnectLedChannelEvents() {
  TabControl1->OnChange = [this](TObject* s) { TabControl1Change(s); };
  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
  CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
  CheckBox4->OnClick = [this](TObject* s) { CheckBox4Click(s); };
  ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
  TrackBar2->OnChange = [this](TObject* s) { TrackBar2Change(s); };
  TrackBar3->OnChange = [this](TObject* s) { TrackBar3Change(s); };
  TrackBar1->OnChange = [this](TObject* s) { TrackBar1Change(s); };
  CheckBox7->OnClick = [this](TObject* s) { CheckBox7Click(s); };
  UpdateCheckBox->OnClick = [this](TObject* s) { UpdateCheckBoxClick(s); };
  RefreshBtn->OnClick = [this](TObject* s) { RefreshBtnClick(s); };
  Button7->OnClick = [this](TObject* s) { Button7Click(s); };
  Button8->OnClick = [this](TObject* s) { Button8Click(s); };
  Button33->OnClick = [this](TObject* s) { Button33Click(s); };
  TabControl2->OnChange = [this](TObject* s) { TabControl2Change(s); };
  TrackBar4->OnChange = [this](TObject* s) { TrackBar4Change(s); };
}
