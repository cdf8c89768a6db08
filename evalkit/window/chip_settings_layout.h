#pragma once
// Chip settings, "INT pin config", "Status/Interupt", "Gain control", "Temperature" and "LED test" groups of the "Manual" sheet.
class TControl;

struct TChipSettingsLayout {
  /// Creates the group's controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildChipSettings(TControl* manual_sheet);
};
