#pragma once
// Chip settings, "INT pin config", "Status/Interupt", "Gain control", "Temperature" and "LED test" groups of
// the "Manual" sheet.
class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TGroupBox;
class TLabel;
class TPaintBox;
class TPanel;
class TRadioButton;
class TRadioGroup;
class TUpDown;

struct TChipSettingsLayout {
  /// Creates the group's controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildChipSettings(TControl* manual_sheet);

  // Chip-wide settings (rows 0, 33, 40).
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox5;
  TCheckBox* CheckBox15;
  TCheckBox* CheckBox16;
  TButton* Button3;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup2;
  // "Gain control" (row 62).
  TGroupBox* GroupBox7;
  TRadioGroup* RadioGroup10;
  TRadioGroup* RadioGroup11;
  TCheckBox* CheckBox20;
  TCheckBox* CheckBox19;
  // "INT pin config" (row 38).
  TGroupBox* GroupBox3;
  TRadioButton* RadioButton1;
  TCheckBox* CheckBox18;
  TButton* Button32;
  TRadioButton* RadioButton2;
  // "Status/Interupt" (row 37).
  TGroupBox* GroupBox5;
  TPaintBox* PaintBox1;
  TPanel* Panel5;
  TButton* Button31;
  TCheckBox* CheckBox13;
  TCheckBox* CheckBox21;
  // "Temperature" (rows 41-43).
  TGroupBox* GroupBox1;
  TLabel* Label20;
  TEdit* Edit1;
  TButton* Button1;
  TCheckBox* CheckBox14;
  TLabel* Label21;
  TEdit* Edit2;
  TUpDown* UpDown1;
  TButton* Button4;
  TButton* Button5;
  TCheckBox* CheckBox8;
  TCheckBox* CheckBox9;
  TRadioGroup* RadioGroup4;
  // "LED test" (rows 44, 45).
  TGroupBox* GroupBox2;
  TComboBox* ComboBox8;
  TCheckBox* CheckBox10;
  TCheckBox* CheckBox11;
  TCheckBox* CheckBox12;
  TEdit* Edit3;
  TLabel* Label14;
  TButton* Button6;

 private:
  void BuildChipWide(TControl* sheet);
  void BuildStatusGroups(TControl* sheet);
  void BuildTemperatureGroup(TControl* sheet);
  void BuildLedTestGroup(TControl* sheet);
};
