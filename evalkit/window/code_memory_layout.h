#pragma once
// The page buttons and the "Page", "Address" and "Data" edits on Panel4 of the "Code memory" sheet.
class TControl;

struct TCodeMemoryLayout {
  /// Creates the group's controls on `panel4` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildCodeMemoryControls(TControl* panel4);
};
