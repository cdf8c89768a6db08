#pragma once
// The LED channel group (TabControl1 and its controls) and the "Master fader" group of the "Manual" sheet.
class TControl;

struct TLedChannelLayout {
  /// Creates the group's controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildLedChannelGroup(TControl* manual_sheet);
};
