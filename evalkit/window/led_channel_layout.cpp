// The LED channel group and the "Master fader" group in their places on the "Manual" sheet:
// the channel group along the sheet's bottom, the master fader right of the status group.
#include "window/led_channel_layout.h"

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/tab_control.h"
#include "ui/track_bar.h"
#include "window/layout_helpers.h"

namespace {

// Builds two groups of controls on the sheet it is given: the settings of one LED channel and the
// master fader. BuildLedChannelGroup is the entry point and calls the other two builders;
// BuildChannelSliders relies on TabControl1, which must exist by then. Each group has a single set
// of controls under its tabs, so changing the tab changes what the controls stand for, not which
// controls are shown. Controls that are needed later are kept in members, while plain captions are
// created and not stored.
TLabel* NewLabelAt(TControl* parent, const char* name, const char* caption, int left, int top) {
  TLabel* l = new TLabel(parent);
  l->SetName(name);
  l->SetCaption(caption);
  l->SetLeft(left);
  l->SetTop(top);
  return l;
}

// All sliders of the channel group share the left edge 190 and the width 140, so they end at 330,
// just before Label5 at 334 and the edits at 360.
TTrackBar* NewSlider(TControl* parent, const char* name, int top, int max, int frequency) {
  TTrackBar* t = NewControl<TTrackBar>(parent, name, 190, top, 140, 26);
  t->SetMax(max);
  t->SetFrequency(frequency);
  return t;
}

TEdit* NewValueEdit(TControl* parent, const char* name, const char* text, int top) {
  TEdit* e = NewControl<TEdit>(parent, name, 360, top, 57, 21);
  e->SetText(text);
  return e;
}

}  // namespace

void TLedChannelLayout::BuildLedChannelGroup(TControl* manual_sheet) {
  TabControl1 = NewControl<TTabControl>(manual_sheet, "TabControl1", 8, 408, 632, 148);
  // Nine tabs, so the tab index 0 to 8 is also the LED channel index.
  for (const char* tab : {"LED1", "LED2", "LED3", "LED4", "LED5", "LED6", "LED7", "LED8", "LED9"})
    TabControl1->Tabs().Add(tab);
  TabControl1->SetTabIndex(0);

  CheckBox2 = NewCaptioned<TCheckBox>(TabControl1, "CheckBox2", "LED on", 8, 30, 97, 17);
  CheckBox3 =
      NewCaptioned<TCheckBox>(TabControl1, "CheckBox3", "Ratiometric dimming enabled", 8, 50, 170, 17);
  CheckBox4 = NewCaptioned<TCheckBox>(TabControl1, "CheckBox4", "Logarithmic adjustment", 8, 70, 150, 17);
  NewLabelAt(TabControl1, "Label4", "Master Fader", 8, 94);
  ComboBox1 = NewControl<TComboBox>(TabControl1, "ComboBox1", 8, 110, 97, 21);
  // The item index is the group number, with 0 for "None"; keep this order.
  for (const char* item : {"None", "Group 1", "Group 2", "Group 3"}) ComboBox1->Items().Add(item);
  ComboBox1->SetItemIndex(0);

  BuildChannelSliders();

  // Starts at 492, clear of the "WR" buttons, which end at 448 + 36 = 484.
  Panel6 = NewControl<TPanel>(TabControl1, "Panel6", 492, 30, 134, 58);
  Panel6->SetBevelOuter(bvLowered);
  UpdateCheckBox = NewCaptioned<TCheckBox>(Panel6, "UpdateCheckBox", "Update immediately", 4, 6, 126, 17);
  UpdateCheckBox->SetChecked(true);
  RefreshBtn = NewCaptioned<TButton>(Panel6, "RefreshBtn", "Update", 28, 28, 75, 22);
  // Matches the ticked box above: in immediate mode nothing waits to be written. ApplyLedSetting
  // enables the button in deferred mode.
  RefreshBtn->SetEnabled(false);

  BuildMasterFader(manual_sheet);
}

// Three rows, each a slider under its label with its value edit, unit and "WR" right of it.
void TLedChannelLayout::BuildChannelSliders() {
  // The rows are 38 pixels apart: the slider tops are 38, 76 and 114.
  NewLabelAt(TabControl1, "Label6", "PWM", 196, 26);
  TrackBar2 = NewSlider(TabControl1, "TrackBar2", 38, 255, 8);
  Label5 = NewLabelAt(TabControl1, "Label5", "00", 334, 44);
  Edit4 = NewValueEdit(TabControl1, "Edit4", "0", 40);
  NewLabelAt(TabControl1, "Label7", "%", 420, 44);
  Button7 = NewCaptioned<TButton>(TabControl1, "Button7", "WR", 448, 41, 36, 18);

  NewLabelAt(TabControl1, "Label8", "Current", 196, 64);
  TrackBar3 = NewSlider(TabControl1, "TrackBar3", 76, 255, 8);
  Edit5 = NewValueEdit(TabControl1, "Edit5", "17.5", 78);
  NewLabelAt(TabControl1, "Label9", "mA", 420, 82);
  Button8 = NewCaptioned<TButton>(TabControl1, "Button8", "WR", 448, 79, 36, 18);

  NewLabelAt(TabControl1, "Label10", "Correction factor", 196, 102);
  // Has no caption; it covers 172 to 188, directly left of its slider at 190.
  CheckBox7 = NewControl<TCheckBox>(TabControl1, "CheckBox7", 172, 118, 16, 17);
  TrackBar1 = NewSlider(TabControl1, "TrackBar1", 114, 30, 1);
  // The middle of 0 to 30, with 15 steps to either side. It is set after NewSlider has set the
  // maximum to 30, so that 15 lies within the range.
  TrackBar1->SetPosition(15);  // factor 0
  Edit6 = NewValueEdit(TabControl1, "Edit6", "0", 116);
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the C would become part of the escape.
  NewLabelAt(TabControl1, "Label11",
             "%/\xB0"
             "C",
             420, 120);  // Latin-1 degree sign
  Button33 = NewCaptioned<TButton>(TabControl1, "Button33", "WR", 448, 117, 36, 18);
}

void TLedChannelLayout::BuildMasterFader(TControl* manual_sheet) {
  // Ends at 272 + 129 = 401, 7 pixels above the channel group, which starts at 408.
  GroupBox4 = NewCaptioned<TGroupBox>(manual_sheet, "GroupBox4", "Master fader", 440, 272, 193, 129);
  TabControl2 = new TTabControl(GroupBox4);
  TabControl2->SetName("TabControl2");
  TabControl2->SetAlign(alClient);
  // Tab indices 0 to 2 stand for the faders in register rows 49 to 51.
  for (const char* tab : {"1", "2", "3"}) TabControl2->Tabs().Add(tab);
  TabControl2->SetTabIndex(0);
  TrackBar4 = NewControl<TTrackBar>(TabControl2, "TrackBar4", 6, 40, 176, 30);
  TrackBar4->SetMax(255);
  TrackBar4->SetFrequency(16);
}
