#pragma once
// The page buttons and the "Page", "Address" and "Data" edits on Panel4 of the "Code memory" sheet.
class TButton;
class TControl;
class TLabeledEdit;
class TUpDown;

struct TCodeMemoryLayout {
  /// Creates the group's controls on `panel4` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildCodeMemoryControls(TControl* panel4);

  TButton* Button26;            // "Read page"
  TButton* Button27;            // "Write page"
  TButton* Button28;            // "Read all"
  TButton* Button29;            // "Write All"
  TLabeledEdit* LabeledEdit11;  // "Page"
  TUpDown* UpDown10;
  TLabeledEdit* LabeledEdit12;  // "Address"
  TLabeledEdit* LabeledEdit13;  // "Data"
  TButton* Button30;            // "Update"
};
