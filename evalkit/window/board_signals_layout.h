#pragma once
// "EN PIN", "I2C address", "Trig", "INT" and "AL Sensor" of the "Manual" sheet.
class TButton;
class TCheckBox;
class TControl;
class TGroupBox;
class TLabel;
class TPaintBox;
class TRadioGroup;

struct TBoardSignalsLayout {
  /// Creates the group's controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildBoardSignals(TControl* manual_sheet);

  TCheckBox* CheckBox6;      // "EN PIN", ticked at start
  TRadioGroup* RadioGroup1;  // "I2C address", "32H" to "35H"
  TButton* Button35;         // "Trig"
  TGroupBox* GroupBox9;      // "INT"
  TPaintBox* PaintBox3;      // the INT lamp
  TButton* Button36;         // "Read" of "INT"
  TCheckBox* CheckBox24;     // "scan" of "INT"
  TGroupBox* GroupBox10;     // "AL Sensor"
  TLabel* Label3;            // the reading in volts
  TButton* Button37;         // "Read" of "AL Sensor"
  TCheckBox* CheckBox23;     // "Scan" of "AL Sensor"
};
