#pragma once
// The engine mode groups, run buttons, "Master control" and the engine register edits on Panel2 of the "Program" sheet.
class TControl;

struct TEngineLayout {
  /// Creates the group's controls on `panel2` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildEngineControls(TControl* panel2);
};
