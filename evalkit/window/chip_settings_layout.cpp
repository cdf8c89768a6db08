// The chip settings, status, gain control, temperature and LED test controls in their places.
#include "window/chip_settings_layout.h"

#include <initializer_list>

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/up_down.h"
#include "window/layout_helpers.h"

namespace {

// Creates the controls of the chip settings, status, gain, temperature and LED test groups with
// their captions, places and start states. BuildChipSettings runs four builders in turn, and each
// stores the new pointers in the struct's members, through which the form's handlers reach them
// later. A group box or panel has to be created before the controls that name it as parent, and
// their positions count from that parent. No register is read here, so the start states say
// nothing about the chip until a refresh.
TRadioGroup* NewRadioGroup(TControl* parent, const char* name, const char* caption,
                           std::initializer_list<const char*> items, int left, int top, int width,
                           int height) {
  TRadioGroup* g = NewCaptioned<TRadioGroup>(parent, name, caption, left, top, width, height);
  // An item's place in the list is its ItemIndex. WriteOwnedField puts that number into the
  // register unchanged, so for the groups it serves the order of the items is the order of the
  // field codes.
  for (const char* item : items) g->Items().Add(item);
  return g;
}

// Takes no width or height, unlike the controls made through NewControl.
TLabel* NewPlacedLabel(TControl* parent, const char* name, const char* caption, int left, int top) {
  TLabel* l = new TLabel(parent);
  l->SetName(name);
  l->SetCaption(caption);
  l->SetLeft(left);
  l->SetTop(top);
  return l;
}

// The text starts as "0". Edits that just show a reading are made read-only; Edit2 is the one the
// user can type in.
TEdit* NewEdit(TControl* parent, const char* name, int left, int top, int width, int height, bool read_only) {
  TEdit* e = NewControl<TEdit>(parent, name, left, top, width, height);
  e->SetText("0");
  e->SetReadOnly(read_only);
  return e;
}

}  // namespace

// No builder uses a control made by another, so a new group can be added as a further builder
// without regard to the others.
void TChipSettingsLayout::BuildChipSettings(TControl* manual_sheet) {
  BuildChipWide(manual_sheet);
  BuildStatusGroups(manual_sheet);
  BuildTemperatureGroup(manual_sheet);
  BuildLedTestGroup(manual_sheet);
}

void TChipSettingsLayout::BuildChipWide(TControl* sheet) {
  // The four numbers are left, top, width and height, as in NewRadioGroup.
  CheckBox1 = NewCaptioned<TCheckBox>(sheet, "CheckBox1", "Chip enabled", 64, 9, 85, 14);
  CheckBox5 = NewCaptioned<TCheckBox>(sheet, "CheckBox5", "I2C autoincrement", 156, 8, 113, 17);
  CheckBox15 = NewCaptioned<TCheckBox>(sheet, "CheckBox15", "Powersave", 272, 8, 81, 17);
  CheckBox16 = NewCaptioned<TCheckBox>(sheet, "CheckBox16", "PWM powersave", 352, 8, 105, 17);
  Button3 = NewCaptioned<TButton>(sheet, "Button3", "Reset", 460, 4, 61, 25);
  // Items 1 and 3 have the same caption but are different codes: a shadow field of 3 selects the
  // last item and is written back as 3. All four are needed because the field is two bits wide.
  RadioGroup3 = NewRadioGroup(sheet, "RadioGroup3", "Clock", {"external", "internal", "auto", "internal"},
                              104, 36, 81, 89);
  // The start item can be chosen only once the items exist. No handler is connected yet, so this
  // writes no register.
  RadioGroup3->SetItemIndex(0);
  RadioGroup2 = NewRadioGroup(sheet, "RadioGroup2", "Charge pump gain", {"OFF", "1x", "1.5x", "AUTO"}, 192,
                              36, 105, 89);
  RadioGroup2->SetItemIndex(0);

  GroupBox7 = NewCaptioned<TGroupBox>(sheet, "GroupBox7", "Gain control", 304, 36, 129, 197);
  // The voltage falls as the code rises: "400 mV" is code 0, and "100 mV", item 3, goes into row
  // 62 as 0xC0.
  RadioGroup10 = NewRadioGroup(GroupBox7, "RadioGroup10", "Threshold",
                               {"400 mV", "300 mV", "200 mV", "100 mV"}, 8, 16, 113, 73);
  RadioGroup10->SetItemIndex(0);
  RadioGroup11 = NewRadioGroup(GroupBox7, "RadioGroup11", "Timer", {"5 ms", "10 ms", "50 ms", "infinite"}, 8,
                               88, 113, 73);
  RadioGroup11->SetItemIndex(0);
  CheckBox20 = NewCaptioned<TCheckBox>(GroupBox7, "CheckBox20", "Timer enable", 8, 160, 97, 17);
  // The last row ends at 176 + 17 = 193 of the box's 197 pixels, so another row needs a taller
  // box.
  CheckBox19 = NewCaptioned<TCheckBox>(GroupBox7, "CheckBox19", "Adaptive hysteresis", 8, 176, 117, 17);
}

void TChipSettingsLayout::BuildStatusGroups(TControl* sheet) {
  GroupBox3 = NewCaptioned<TGroupBox>(sheet, "GroupBox3", "INT pin config", 16, 232, 197, 73);
  // Both radio buttons have GroupBox3 as parent, which makes them one exclusive pair.
  // RadioButton1Click relies on this, as it looks at "GPO" alone.
  RadioButton1 = NewCaptioned<TRadioButton>(GroupBox3, "RadioButton1", "INT", 8, 16, 65, 17);
  CheckBox18 = NewCaptioned<TCheckBox>(GroupBox3, "CheckBox18", "INT HIGH", 72, 24, 73, 17);
  Button32 = NewCaptioned<TButton>(GroupBox3, "Button32", "RD", 152, 24, 36, 16);
  RadioButton2 = NewCaptioned<TRadioButton>(GroupBox3, "RadioButton2", "GPO", 8, 44, 57, 17);
  // A start state only; RefreshIntPinConfig replaces it with bit 2 of row 38.
  RadioButton2->SetChecked(true);

  GroupBox5 = NewCaptioned<TGroupBox>(sheet, "GroupBox5", "Status/Interupt", 16, 304, 417, 97);
  // The panel takes the right-hand side first; the paint box fills what is left (314 x 80).
  Panel5 = new TPanel(GroupBox5);
  Panel5->SetName("Panel5");
  Panel5->SetBevelOuter(bvNone);
  // A right-aligned panel takes its height from the group box, so the width is the one size to
  // give.
  Panel5->SetWidth(99);
  Panel5->SetAlign(alRight);
  PaintBox1 = new TPaintBox(GroupBox5);
  PaintBox1->SetName("PaintBox1");
  PaintBox1->SetAlign(alClient);
  // These three sit on the panel, so their positions count from its corner and they stay clear of
  // the lamps.
  Button31 = NewCaptioned<TButton>(Panel5, "Button31", "RD", 20, 4, 36, 18);
  CheckBox13 = NewCaptioned<TCheckBox>(Panel5, "CheckBox13", "scan", 4, 28, 53, 17);
  CheckBox21 = NewCaptioned<TCheckBox>(Panel5, "CheckBox21", "MASK_BUSY", 4, 52, 97, 17);
}

void TChipSettingsLayout::BuildTemperatureGroup(TControl* sheet) {
  GroupBox1 = NewCaptioned<TGroupBox>(sheet, "GroupBox1", "Temperature", 440, 36, 193, 229);
  Label20 = NewPlacedLabel(GroupBox1, "Label20", "Internal sensor, C", 6, 16);
  Edit1 = NewEdit(GroupBox1, "Edit1", 4, 32, 53, 21, true);
  Button1 = NewCaptioned<TButton>(GroupBox1, "Button1", "RD", 85, 32, 36, 18);
  CheckBox14 = NewCaptioned<TCheckBox>(GroupBox1, "CheckBox14", "scan", 132, 32, 57, 17);
  Label21 = NewPlacedLabel(GroupBox1, "Label21", "External sensor, C", 5, 56);
  Edit2 = NewEdit(GroupBox1, "Edit2", 4, 76, 45, 21, false);
  // Stands flush against Edit2: 4 + 45 = 49, with the same top and height. Moving or widening the
  // edit means moving this too.
  UpDown1 = NewControl<TUpDown>(GroupBox1, "UpDown1", 49, 76, 16, 21);
  // The range of a signed byte, -128 to 127.
  UpDown1->SetMin(-128);
  UpDown1->SetMax(127);
  UpDown1->SetIncrement(1);
  UpDown1->SetAssociate(Edit2);
  Button4 = NewCaptioned<TButton>(GroupBox1, "Button4", "RD", 85, 76, 36, 18);
  Button5 = NewCaptioned<TButton>(GroupBox1, "Button5", "WR", 121, 76, 36, 18);
  CheckBox8 = NewCaptioned<TCheckBox>(GroupBox1, "CheckBox8", "Start conversion", 4, 108, 117, 17);
  CheckBox9 = NewCaptioned<TCheckBox>(GroupBox1, "CheckBox9", "continuous measurement", 4, 132, 149, 17);
  // Gets no start item here, unlike the groups of BuildChipWide.
  RadioGroup4 = NewRadioGroup(GroupBox1, "RadioGroup4", "Temperature compensation source",
                              {"internal  sensor", "external  sensor"}, 4, 164, 185, 61);
}

void TChipSettingsLayout::BuildLedTestGroup(TControl* sheet) {
  GroupBox2 = NewCaptioned<TGroupBox>(sheet, "GroupBox2", "LED test", 16, 128, 281, 105);
  ComboBox8 = new TComboBox(GroupBox2);
  ComboBox8->SetName("ComboBox8");
  ComboBox8->SetLeft(8);
  ComboBox8->SetTop(20);
  ComboBox8->SetWidth(105);
  for (const char* item :
       {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "VOUT", "VDD", "INT pin", "NC"})
    ComboBox8->Items().Add(item);
  // Repeats the first item of the list, so the two have to change together.
  ComboBox8->SetText("D1");
  CheckBox10 = NewCaptioned<TCheckBox>(GroupBox2, "CheckBox10", "Start conversion", 8, 44, 121, 17);
  CheckBox11 = NewCaptioned<TCheckBox>(GroupBox2, "CheckBox11", "Interruption enabled", 8, 64, 149, 17);
  // Ends at 84 + 17 = 101 of the group's 105 pixels, which leaves no room for another row below.
  CheckBox12 = NewCaptioned<TCheckBox>(GroupBox2, "CheckBox12", "Continuous measurement", 8, 84, 157, 17);
  Edit3 = NewEdit(GroupBox2, "Edit3", 172, 20, 57, 21, true);
  Label14 = NewPlacedLabel(GroupBox2, "Label14", "Volt", 236, 24);
  Button6 = NewCaptioned<TButton>(GroupBox2, "Button6", "RD", 173, 44, 56, 18);
}
