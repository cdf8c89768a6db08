#pragma once
// The "LED mapping" group on Panel2 of the "Program" sheet.
class TButton;
class TCheckBox;
class TControl;
class TGroupBox;
class TPaintBox;

struct TProgramViewLayout {
  /// Creates the group's controls on `panel2` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildProgramView(TControl* panel2);

  TGroupBox* GroupBox8;
  /// The lamps of the three engines' LED mappings.
  TPaintBox* PaintBox2;
  /// "Read": the six mapping registers.
  TButton* Button34;
  /// "scan": the timer reads the mapping registers while ticked.
  TCheckBox* CheckBox22;
};
