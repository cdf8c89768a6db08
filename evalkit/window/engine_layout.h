#pragma once
// The engine mode groups, run buttons, "Master control" and the engine register edits on
// Panel2 of the "Program" sheet.
#include <cstdint>

class TBevel;
class TButton;
class TControl;
class TGroupBox;
class TImageList;
class TLabeledEdit;
class TRadioGroup;
class TSpeedButton;
class TUpDown;

/// Number of engine register edits: program counters 1-3, start addresses 1-3, variable D.
inline constexpr int kEngineRegisterEdits = 7;
/// The run buttons of an engine, in this order.
enum TEngineRun { erStop, erStep, erExec, erRun };
/// The master control's place among the engines (0..2 are engines 1..3).
inline constexpr int kMasterEngine = 3;

/// One member of the engine register edit family: its controls, register row, dirty bit
/// in FEditDirty and whether the program grid is repainted after its "RD" and "WR".
struct TEngineRegisterEdit {
  TLabeledEdit* edit;
  TUpDown* up_down;
  TButton* read;
  TButton* write;
  int row;
  std::uint32_t dirty_bit;
  bool repaints_grid;
};

struct TEngineLayout {
  /// Creates the group's controls on `panel2` in their places, with their properties and
  /// the run buttons' glyphs (an image list owned by `panel2`); no handler is connected yet.
  void BuildEngineControls(TControl* panel2);

  /// The mode group of engine 0..2, RadioGroup9 for kMasterEngine; nullptr otherwise.
  TRadioGroup* ModeGroup(int engine) const;
  /// The run button of engine 0..2 or kMasterEngine; nullptr for an engine out of range.
  TSpeedButton* RunButton(int engine, TEngineRun run) const;
  /// Member 0..6 of the register edit family (program counters 1-3, start addresses 1-3,
  /// variable D); all null pointers and row -1 for a member out of range.
  TEngineRegisterEdit RegisterEdit(int member) const;

  TGroupBox* GroupBox6;
  TRadioGroup* RadioGroup9;
  TSpeedButton* SBtnStopM;
  TSpeedButton* SBtnStepM;
  TSpeedButton* SBtnExecM;
  TSpeedButton* SBtnRunM;
  TRadioGroup* RadioGroup6;
  TRadioGroup* RadioGroup7;
  TRadioGroup* RadioGroup8;
  TSpeedButton* SBtnStop1;
  TSpeedButton* SBtnStep1;
  TSpeedButton* SBtnExec1;
  TSpeedButton* SBtnRun1;
  TSpeedButton* SBtnStop2;
  TSpeedButton* SBtnStep2;
  TSpeedButton* SBtnExec2;
  TSpeedButton* SBtnRun2;
  TSpeedButton* SBtnStop3;
  TSpeedButton* SBtnStep3;
  TSpeedButton* SBtnExec3;
  TSpeedButton* SBtnRun3;
  /// The frame of the three columns, the two lines between them, the line above variable D.
  TBevel* Bevel1;
  TBevel* Bevel2;
  TBevel* Bevel3;
  TBevel* Bevel4;
  /// The run buttons' glyphs: 0 stop, 1 step, 2 execute command, 3 free run.
  TImageList* RunGlyphs;

  // Engine registers: program counters, start addresses, variable A, variable D.
  TLabeledEdit* LabeledEdit1;
  TLabeledEdit* LabeledEdit2;
  TLabeledEdit* LabeledEdit3;
  TUpDown* UpDown3;
  TUpDown* UpDown4;
  TUpDown* UpDown5;
  TButton* Button9;
  TButton* Button10;
  TButton* Button11;
  TButton* Button12;
  TButton* Button13;
  TButton* Button14;
  TLabeledEdit* LabeledEdit8;
  TLabeledEdit* LabeledEdit9;
  TLabeledEdit* LabeledEdit10;
  TUpDown* UpDown6;
  TUpDown* UpDown7;
  TUpDown* UpDown8;
  TButton* Button15;
  TButton* Button16;
  TButton* Button17;
  TButton* Button18;
  TButton* Button19;
  TButton* Button20;
  TLabeledEdit* LabeledEdit4;
  TLabeledEdit* LabeledEdit5;
  TLabeledEdit* LabeledEdit6;
  TButton* Button21;
  TButton* Button22;
  TButton* Button23;
  TLabeledEdit* LabeledEdit7;
  TUpDown* UpDown9;
  TButton* Button24;
  TButton* Button25;
  TRadioGroup* RadioGroup5;

 private:
  void BuildMasterControl(TControl* panel2);
  void BuildEngineColumns(TControl* panel2);
  void BuildRegisterEdits(TControl* panel2);
};
