/*
 * Creates the controls for the board's own signals on the sheet it is given and keeps them in
 * members. It attaches no handlers; the form's ConnectBoardSignalsEvents does that through the
 * same members, so the controls must be built first. Each group box is made before the controls
 * that are placed in it.
 */
#include "window/board_signals_layout.h"

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "window/layout_helpers.h"

void TBoardSignalsLayout::BuildBoardSignals(TControl* manual_sheet) {
  // The board's EN signal is not read at start: the box shows it on until the user says otherwise.
  CheckBox6 = NewCaptioned<TCheckBox>(manual_sheet, "CheckBox6", "EN PIN", 0, 8, 61, 17);
  CheckBox6->SetChecked(true);

  RadioGroup1 = NewCaptioned<TRadioGroup>(manual_sheet, "RadioGroup1", "I2C address", 16, 36, 81, 89);
  // The order matters: RadioGroup1Click passes the item's index to SetI2CAddress, which adds it to
  // 0x32, so index 2 must be "34H".
  for (const char* item : {"32H", "33H", "34H", "35H"}) RadioGroup1->Items().Add(item);
  // Matches the address 0x32 that the register set starts with.
  RadioGroup1->SetItemIndex(0);

  Button35 = NewCaptioned<TButton>(manual_sheet, "Button35", "Trig", 288, 248, 36, 16);

  GroupBox9 = NewCaptioned<TGroupBox>(manual_sheet, "GroupBox9", "INT", 216, 232, 65, 73);
  PaintBox3 = NewControl<TPaintBox>(GroupBox9, "PaintBox3", 2, 15, 61, 18);
  PaintBox3->SetAlign(alTop);
  Button36 = NewCaptioned<TButton>(GroupBox9, "Button36", "Read", 12, 36, 36, 16);
  CheckBox24 = NewCaptioned<TCheckBox>(GroupBox9, "CheckBox24", "scan", 4, 52, 53, 17);

  GroupBox10 = NewCaptioned<TGroupBox>(manual_sheet, "GroupBox10", "AL Sensor", 332, 232, 101, 73);
  Label3 = new TLabel(GroupBox10);
  Label3->SetName("Label3");
  Label3->SetLeft(20);
  Label3->SetTop(16);
  Label3->SetCaption("0.0V");
  Button37 = NewCaptioned<TButton>(GroupBox10, "Button37", "Read", 24, 32, 36, 16);
  CheckBox23 = NewCaptioned<TCheckBox>(GroupBox10, "CheckBox23", "Scan", 20, 52, 61, 17);
}
