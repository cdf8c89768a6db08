#pragma once
// The components of the main window, created in their places with their properties:
// the window's layout. TForm1 builds on it, so the layout stands before anything else.
// Controls of the pages are added by the code of their pages at the marked places.
#include "window/board_signals_layout.h"
#include "window/chip_settings_layout.h"
#include "window/code_memory_layout.h"
#include "window/engine_layout.h"
#include "window/led_channel_layout.h"
#include "window/program_view_layout.h"

class TButton;
class TForm;
class TImageList;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TPageControl;
class TPaintBox;
class TPanel;
class TSaveDialog;
class TSpeedButton;
class TStatusBar;
class TStringGrid;
class TTabSheet;
class TTimer;
class TToolBar;
class TToolButton;

// The groups of the pages have layouts of their own; their controls are members here too.
class TForm1Layout : public TLedChannelLayout,
                     public TChipSettingsLayout,
                     public TBoardSignalsLayout,
                     public TEngineLayout,
                     public TProgramViewLayout,
                     public TCodeMemoryLayout {
 public:
  /// Creates every component on `form` (which owns them) with the layout's properties;
  /// no event handler is connected yet.
  explicit TForm1Layout(TForm* form);

  TStringGrid* RegMapGrid;
  TPanel* Panel1;
  TPaintBox* BitPaintBox;
  TLabel* AddrLbl;
  TLabel* NameLbl;
  TLabel* DefaultLbl;
  TSpeedButton* Bit7Btn;
  TSpeedButton* Bit6Btn;
  TSpeedButton* Bit5Btn;
  TSpeedButton* Bit4Btn;
  TSpeedButton* Bit3Btn;
  TSpeedButton* Bit2Btn;
  TSpeedButton* Bit1Btn;
  TSpeedButton* Bit0Btn;
  TLabel* HexValLbl;
  TButton* ReadBtn;
  TButton* WriteBtn;
  TStatusBar* StatusBar1;
  TPageControl* PageControl1;
  TTabSheet* ManualSheet;
  TButton* InitUsb;
  TTabSheet* ProgSheet;
  TPanel* Panel2;
  TToolBar* ToolBar1;
  TToolButton* ToolButton1;
  TToolButton* ToolButton2;
  TToolButton* ToolButton3;
  TStringGrid* DebugGrid;
  TTabSheet* MemTabSheet;
  TPanel* Panel4;
  TStringGrid* MemoryGrid;
  TTabSheet* HistTabSheet;
  TPanel* Panel3;
  TButton* Button2;
  TMemo* Memo1;
  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* Save1;
  TMenuItem* Load1;
  TMenuItem* N1;
  TMenuItem* Exit1;
  TMenuItem* Operation1;
  TMenuItem* Readall1;
  TMenuItem* Help1;
  TMenuItem* About1;
  TTimer* Timer1;
  TOpenDialog* OpenDialog1;
  TSaveDialog* SaveDialog1;
  TImageList* ImageList1;
  TImageList* ImageList2;

  /// The bit buttons by bit number: BitBtn(0) is Bit0Btn ... BitBtn(7) is Bit7Btn;
  /// nullptr outside 0..7.
  TSpeedButton* BitBtn(int bit) const;

 private:
  void BuildImages(TForm* form);
  void BuildMenu(TForm* form);
  void BuildRegisterSide(TForm* form);
  void BuildBitEditor();
  void BuildManualSheet();
  void BuildProgramSheet();
  void BuildMemorySheet();
  void BuildHistorySheet();
};
