#pragma once
// TForm1: the main window of QV71401. One class, its code split by page into files:
//   form1_layout.cpp      the components in their places (TForm1Layout)
//   form1.cpp             construction steps after the layout: grids, fields, first page
//   form1_menu.cpp        "Exit", "About", the "History" page's "Clear"
//   register_editor.cpp   register grid, bit editor, "Read all"
//   register_access.cpp   the transfer wrappers, the refreshes, the board discovery
//   register_files.cpp    "Save registers" and "Load registers"
//   led_channels.cpp      LED channel group and master fader
//   chip_settings.cpp     chip settings, status, gain control, temperature and LED test
//   board_signals.cpp     board signals and the timer polls
//   engine_control.cpp    engine modes, run control and engine registers
//   program_view.cpp      program grid marks, LED mapping view, program loading
//   code_memory.cpp       code memory pages, upload and download
// Handlers whose page is not built yet have stub bodies in form1_stubs.cpp.
#include <cstdint>

#include "regset/reg_set.h"
#include "rtl/ansi_string.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/string_grid.h"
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
  /// Loads the LED channel group of the chosen tab from the shadow values.
  void TabControl1Change(TObject* Sender);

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


  // Board signals and polling (board_signals.cpp).
  void ConnectBoardSignalsEvents();
  void Timer1Timer(TObject* Sender);

  // Engine modes and run control; engine registers (engine_control.cpp).
  void ConnectEngineEvents();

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
