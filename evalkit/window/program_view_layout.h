#pragma once
// The "LED mapping" group on Panel2 of the "Program" sheet.
class TControl;

struct TProgramViewLayout {
  /// Creates the group's controls on `panel2` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildProgramView(TControl* panel2);
};
