#pragma once
// TForm1: the main window of QV71401. One class, its code split by page into files:
//   form1_layout.cpp      the components in their places (TForm1Layout)
//   form1.cpp             construction steps after the layout: grids, fields, first page
//   form1_menu.cpp        "Exit", "About", the "History" page's "Clear"
//   register_editor.cpp   register grid, bit editor, "Read all"
//   register_access.cpp   the transfer wrappers, the refreshes, the board discovery
//   register_files.cpp    "Save registers" and "Load registers"
//   led_channels.cpp      LED channel group
//   master_fader.cpp      master fader
//   chip_settings.cpp     chip settings, status, gain control, temperature and LED test
//   board_signals.cpp     board signals and the timer polls
//   engine_control.cpp    engine modes and run control
//   engine_registers.cpp  engine registers
//   program_view.cpp      program grid marks, LED mapping view, program loading
//   code_memory.cpp       code memory pages, upload and download
#include <cstdint>
#include <functional>

#include "regset/reg_set.h"
#include "rtl/ansi_string.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/string_grid.h"
#include "ui/up_down.h"
#include "window/form1_layout.h"

/// Number of register rows that the window's pages are built for.
inline constexpr int kPageRows = 63;

class TForm1 : public TForm, public TForm1Layout {
 public:
  /// Builds the window; the register table comes from regmap.ini in the program's folder.
  explicit TForm1(TComponent* Owner);
  /// As above with the register table read from `regmap_path` (tests use their own files).
  TForm1(TComponent* Owner, const AnsiString& regmap_path);
  ~TForm1() override;

  // Window start-up and main form (form1.cpp, form1_menu.cpp).
  void FormCreate(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void About1Click(TObject* Sender);
  void Button2Click(TObject* Sender);

  // Register grid and bit editor (register_editor.cpp).
  void RegMapGridClick(TObject* Sender);
  void RegMapGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  /// Bit buttons down for the 1 bits of value; HexValLbl the value in hex with "H".
  void ShowBits(int value);
  /// The eight binary digits of value, bit 7 first, a space after the fourth ("0101 1100").
  AnsiString BinStr(std::uint8_t value);
  void BitBtnClick(TObject* Sender);
  void ReadBtnClick(TObject* Sender);
  void WriteBtnClick(TObject* Sender);
  void Readall1Click(TObject* Sender);
  void Panel1Resize(TObject* Sender);
  void BitPaintBoxPaint(TObject* Sender);

  // Register access with feedback and the refreshes (register_access.cpp).
  /// Reads the row and shows the outcome; the value 0..255, or below 0 when none came.
  int ReadRegAndShow(int row);
  /// As ReadRegAndShow on the port held open between OpenLink and CloseLink.
  int ReadRegAndShowBulk(int row);
  /// Writes the low 8 bits of value to the row and shows the outcome; nothing while FSyncing.
  void WriteRegAndShow(int row, int value);
  /// As WriteRegAndShow on the port held open between OpenLink and CloseLink.
  void WriteRegAndShowBulk(int row, int value);
  void RefreshValueColumn();
  void RefreshControls();
  void InitUsbClick(TObject* Sender);

  // Register-set files (register_files.cpp).
  void Save1Click(TObject* Sender);
  void Load1Click(TObject* Sender);

  // LED channel settings and master fader (led_channels.cpp).
  void ConnectLedChannelEvents();
  /// Loads the LED channel group of the chosen tab from the shadow values; writes nothing.
  void TabControl1Change(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  void CheckBox4Click(TObject* Sender);
  /// A typed text that names no item of the list changes nothing.
  void ComboBox1Change(TObject* Sender);
  void TrackBar2Change(TObject* Sender);
  void TrackBar3Change(TObject* Sender);
  void TrackBar1Change(TObject* Sender);
  void CheckBox7Click(TObject* Sender);
  void UpdateCheckBoxClick(TObject* Sender);
  /// Writes the channel's five registers from the controls, in their fixed order.
  void RefreshBtnClick(TObject* Sender);
  /// "WR" of the percent, mA and correction edits: a text that is no number, or a number
  /// out of range, gives a message box and changes nothing.
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button33Click(TObject* Sender);
  /// The LED channel index of the chosen tab, 0..8.
  int LedChannel() const;
  /// Writes one setting of the channel under the update rule: in immediate mode row :=
  /// shadow value with the `mask` bits taken from `bits`; in deferred mode enables "Update".
  void ApplyLedSetting(int row, int mask, int bits);
  // Master fader (master_fader.cpp).
  void TabControl2Change(TObject* Sender);
  void TrackBar4Change(TObject* Sender);
  /// Page refresh step 12: the fader slider from the shadow value of the chosen fader.
  void RefreshMasterFader();
  /// The register row of the fader of the chosen tab, 49..51.
  int MasterFaderRow() const;

  // Chip settings, status and gain control; temperature and LED test (chip_settings.cpp).
  void ConnectChipSettingsEvents();
  void ConnectMeasurementEvents();
  void CheckBox1Click(TObject* Sender);
  void RadioGroup3Click(TObject* Sender);
  void RadioGroup2Click(TObject* Sender);
  void CheckBox5Click(TObject* Sender);
  void CheckBox15Click(TObject* Sender);
  void CheckBox16Click(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void CheckBox18Click(TObject* Sender);
  void CheckBox21Click(TObject* Sender);
  void RadioGroup10Click(TObject* Sender);
  void RadioGroup11Click(TObject* Sender);
  void CheckBox20Click(TObject* Sender);
  void CheckBox19Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  /// "RD" of "INT pin config": reads row 38, then refreshes the pages.
  void Button32Click(TObject* Sender);
  /// "RD" of "Status/Interupt" (also the status scan): reads row 37, refreshes, repaints.
  void Button31Click(TObject* Sender);
  void PaintBox1Paint(TObject* Sender);
  /// "RD" of the internal temperature (also the temperature scan): reads row 42 into Edit1.
  void Button1Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void CheckBox8Click(TObject* Sender);
  void CheckBox9Click(TObject* Sender);
  void RadioGroup4Click(TObject* Sender);
  void ComboBox8Change(TObject* Sender);
  void CheckBox10Click(TObject* Sender);
  void CheckBox11Click(TObject* Sender);
  void CheckBox12Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  /// Page refresh steps 2-4 and 9-10: the chip settings' controls from the shadow values.
  void RefreshIntPinConfig();
  void RefreshChipEnable();
  void RefreshConfiguration();
  void RefreshGainControl();
  void RefreshMaskBusy();
  /// Page refresh steps 5-8 and 11: the temperature and LED test controls.
  void RefreshTemperatures();
  void RefreshTemperatureControl();
  void RefreshLedTestVoltage();
  void RefreshLedTestControl();
  void RefreshLedTestChannel();
  /// Edit2 := the external temperature's shadow value, which UpDown1 takes as its position.
  void ShowExternalTemperature();

  // Board signals and polling (board_signals.cpp).
  void ConnectBoardSignalsEvents();
  /// "EN PIN": sets or clears the board's EN signal; a tick then asks the read-all question.
  void CheckBox6Click(TObject* Sender);
  /// "I2C address": the chip address of later transfers, and the board's address lines.
  void RadioGroup1Click(TObject* Sender);
  /// "Trig": the three trigger commands, whatever each one's answer.
  void Button35Click(TObject* Sender);
  /// "Read" of "INT" (also the INT scan): the INT line; no number in the answer keeps the lamp.
  void Button36Click(TObject* Sender);
  void PaintBox3Paint(TObject* Sender);
  /// "Read" of "AL Sensor" (also its scan): the input in volts; no number keeps Label3.
  void Button37Click(TObject* Sender);
  /// The polls of the ticked scan boxes, in their fixed order; nothing while the pages are off.
  void Timer1Timer(TObject* Sender);

  // Engine modes and run control; engine registers (engine_control.cpp,
  // engine_registers.cpp).
  void ConnectEngineEvents();
  /// Engine mode groups: enable or disable the engine's run buttons and its "Load" item,
  /// then write the engine's bit pair of row 1; nothing at all while FMasterSync is set.
  void RadioGroup6Click(TObject* Sender);
  void RadioGroup7Click(TObject* Sender);
  void RadioGroup8Click(TObject* Sender);
  /// Master mode group: moves the three engine groups, enables or disables all sixteen run
  /// buttons and the four "Load" items, writes row 1 as the item in all three pairs.
  void RadioGroup9Click(TObject* Sender);
  /// Run buttons: replace the engine's bit pair of row 0; "Step" and "Execute command"
  /// then wait and read the engine's program counter back.
  void SBtnStop1Click(TObject* Sender);
  void SBtnStep1Click(TObject* Sender);
  void SBtnExec1Click(TObject* Sender);
  void SBtnRun1Click(TObject* Sender);
  void SBtnStop2Click(TObject* Sender);
  void SBtnStep2Click(TObject* Sender);
  void SBtnExec2Click(TObject* Sender);
  void SBtnRun2Click(TObject* Sender);
  void SBtnStop3Click(TObject* Sender);
  void SBtnStep3Click(TObject* Sender);
  void SBtnExec3Click(TObject* Sender);
  void SBtnRun3Click(TObject* Sender);
  /// Master run buttons: bits 5-0 of row 0 for all three engines; bits 7-6 carried over.
  void SBtnStopMClick(TObject* Sender);
  void SBtnStepMClick(TObject* Sender);
  void SBtnExecMClick(TObject* Sender);
  void SBtnRunMClick(TObject* Sender);
  /// Page refresh step 13: engine 1's "Stop" or "Free run" down by bits 5-4 of row 0.
  void RefreshEngineRunButtons();
  /// Page refresh step 14: the three mode groups from row 1, each followed by its handler.
  void RefreshEngineModes();
  /// Page refresh step 15 (FSettingPos is set by the caller): the register edits'
  /// up-downs and the "Variable A" edits from the shadow values.
  void RefreshEngineRegisterEdits();
  /// Page refresh step 16: "Variable D" from bit 7 of row 33.
  void RefreshVariableDSource();
  /// Construction step 13: the sixteen run buttons disabled until an engine is in "Run".
  void DisableRunButtons();
  void ConnectEngineRegisterEvents();
  /// The wait of "Step" and "Execute command" before the program counter is read; blocks
  /// the GUI thread without handling messages. Tests replace it.
  std::function<void(int milliseconds)> EngineStepWait;

  // Engine registers: edits of program counters, start addresses and variable D
  // (engine_registers.cpp). A text without a hexadecimal number is no error.
  void LabeledEdit1Change(TObject* Sender);
  void LabeledEdit2Change(TObject* Sender);
  void LabeledEdit3Change(TObject* Sender);
  void LabeledEdit8Change(TObject* Sender);
  void LabeledEdit9Change(TObject* Sender);
  void LabeledEdit10Change(TObject* Sender);
  void LabeledEdit7Change(TObject* Sender);
  void LabeledEdit1Exit(TObject* Sender);
  void LabeledEdit2Exit(TObject* Sender);
  void LabeledEdit3Exit(TObject* Sender);
  void LabeledEdit8Exit(TObject* Sender);
  void LabeledEdit9Exit(TObject* Sender);
  void LabeledEdit10Exit(TObject* Sender);
  void LabeledEdit7Exit(TObject* Sender);
  void UpDown3ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown4ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown5ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown6ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown7ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown8ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  void UpDown9ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  /// "RD" of program counters 1-3 (also after "Step" and "Execute command"), start
  /// addresses 1-3 and variable D; a failed read shows the previous shadow value.
  void Button9Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void Button13Click(TObject* Sender);
  void Button15Click(TObject* Sender);
  void Button17Click(TObject* Sender);
  void Button19Click(TObject* Sender);
  void Button24Click(TObject* Sender);
  /// "WR" of the same members: the up-down's position to the member's row.
  void Button10Click(TObject* Sender);
  void Button12Click(TObject* Sender);
  void Button14Click(TObject* Sender);
  void Button16Click(TObject* Sender);
  void Button18Click(TObject* Sender);
  void Button20Click(TObject* Sender);
  void Button25Click(TObject* Sender);
  /// "RD" of variable A of engines 1-3 (rows 46-48).
  void Button21Click(TObject* Sender);
  void Button22Click(TObject* Sender);
  void Button23Click(TObject* Sender);
  /// "Variable D" source: bit 7 of row 33, the other bits carried over.
  void RadioGroup5Click(TObject* Sender);

  // Program grid marks, LED mapping view and program loading (program_view.cpp,
  // program_loading.cpp).
  void ConnectProgramViewEvents();
  /// DebugGrid's draw-cell event: start marks in column 0, program counter marks in column 1.
  void DebugGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  /// Draws the LED mapping lamps of the three engines from the shadow values of rows 56-61.
  void PaintBox2Paint(TObject* Sender);
  /// "Read" of "LED mapping" (also the mapping scan): reads rows 56-61, repaints PaintBox2.
  void Button34Click(TObject* Sender);
  /// "Load source file": a program image file and its listing into DebugGrid and MemoryGrid.
  void ToolButton1Click(TObject* Sender);
  /// Reads the image file's words into the "DATA" column and its first three segment
  /// starts into FStartAddr; a file that cannot be opened reads nothing.
  void ReadImageFile(const AnsiString& path);
  /// Reads the listing's statement lines into the "Label" and "Code" columns; a file that
  /// cannot be opened reads nothing.
  void ReadListingFile(const AnsiString& path);

  // Code memory pages, upload and download (code_memory.cpp).
  void ConnectCodeMemoryEvents();
  /// "Page" arrows: writes the new page to row 55 (not while FSyncing, not beyond 0..5), repaints.
  void UpDown10ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
  /// Draws the modified mark in the header corner and the arrow on the selected page's rows.
  void MemoryGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  /// "Read page": the 32 program-memory rows of the page in row 55 into both grids.
  void Button26Click(TObject* Sender);
  /// "Write page": the page's 16 "DATA" words of the program grid into the 32 rows (0 for no number).
  void Button27Click(TObject* Sender);
  /// "Read all": pages 0 to 5, each selected by a write of row 55; row 55 ends at 5.
  void Button28Click(TObject* Sender);
  /// "Write All": pages 0 to 5, each selected by a write of row 55; row 55 ends at 5.
  void Button29Click(TObject* Sender);
  /// The clicked cell's text into "Data" and its word address into "Address".
  void MemoryGridClick(TObject* Sender);
  /// Enables "Update".
  void LabeledEdit13Change(TObject* Sender);
  /// "Update": the "Data" word into the current cell and the program grid; no number stores nothing.
  void Button30Click(TObject* Sender);
  /// Upload: engines stopped and in Load mode, "Write All", the start addresses, engines disabled.
  void ToolButton2Click(TObject* Sender);
  /// Download: engines 1 and 2 stopped, all in Load mode, then "Read all".
  void ToolButton3Click(TObject* Sender);
  /// Page refresh step 17: the "Page" up-down from row 55 (0 when it names no page).
  void RefreshCodeMemoryPage();

  // The window's state, in this order after the components.
  std::int32_t FSelReg = 0;
  std::int32_t FEditValue = 0;
  std::uint32_t FEditDirty = 0;
  std::int32_t FStartAddr[3] = {0, 16, 32};
  bool FSettingPos = false;
  TRegSet FRegSet;
  bool FBulk = false;
  bool FIntState = false;
  bool FSyncing = false;
  bool FMemModified = false;
  bool FMasterSync = false;

  /// True when regmap.ini describes the kPageRows registers that the pages address by row;
  /// otherwise the "Manual", "Program" and "Code memory" pages stay disabled and only the
  /// register grid, the bit editor, "Read all" and the register-set files work.
  bool PagesUsable() const { return FPagesUsable; }

 private:
  void Construct();
  void ConnectEvents();
  void SetUpRegisterGrid();
  void SetUpProgramGrid();
  void SetUpMemoryGrid();
  void DisablePagesForOtherCounts();

  bool FPagesUsable = true;
};

/// The main window, set when the application creates it; valid for the program's life.
extern TForm1* Form1;
