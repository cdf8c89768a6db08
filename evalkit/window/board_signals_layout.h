#pragma once
// "EN PIN", "I2C address", "Trig", "INT" and "AL Sensor" of the "Manual" sheet.
class TControl;

struct TBoardSignalsLayout {
  /// Creates the group's controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildBoardSignals(TControl* manual_sheet);
};
