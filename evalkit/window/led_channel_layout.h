#pragma once
// The LED channel group (TabControl1 and its controls) and the "Master fader" group of the
// "Manual" sheet.
class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TTabControl;
class TTrackBar;

struct TLedChannelLayout {
  /// Creates both groups' controls on `manual_sheet` in their places, with their properties;
  /// no event handler is connected yet.
  void BuildLedChannelGroup(TControl* manual_sheet);

  // LED channel group: one set of controls for the channel of the chosen tab.
  TTabControl* TabControl1;
  TCheckBox* CheckBox2;  // "LED on"
  TCheckBox* CheckBox3;  // "Ratiometric dimming enabled"
  TCheckBox* CheckBox4;  // "Logarithmic adjustment"
  TComboBox* ComboBox1;  // master fader group
  TTrackBar* TrackBar2;  // PWM
  TLabel* Label5;        // PWM in hex
  TEdit* Edit4;          // PWM in percent
  TButton* Button7;
  TTrackBar* TrackBar3;  // current
  TEdit* Edit5;          // current in mA
  TButton* Button8;
  TCheckBox* CheckBox7;  // correction on
  TTrackBar* TrackBar1;  // correction factor
  TEdit* Edit6;          // correction factor
  TButton* Button33;
  TPanel* Panel6;
  TCheckBox* UpdateCheckBox;
  TButton* RefreshBtn;

  // "Master fader" group.
  TGroupBox* GroupBox4;
  TTabControl* TabControl2;
  TTrackBar* TrackBar4;

 private:
  void BuildChannelSliders();
  void BuildMasterFader(TControl* manual_sheet);
};
