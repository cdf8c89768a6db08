#pragma once
// The register set: the table of the chip's registers built from regmap.ini, the
// link to the kit's board over a serial port, and the I2C register transfers.
#include <cstdint>
#include <vector>

#include "regset/panel_sink.h"
#include "regset/register.h"
#include "rtl/ansi_string.h"

class TRegSet {
 public:
  /// Builds the table from regmap.ini in the program's folder; a missing or
  /// unreadable file gives the built-in defaults (five rows).
  TRegSet();
  /// Builds the table from the given INI file instead; same defaults on error.
  explicit TRegSet(const AnsiString& ini_path);
  /// Releases the table. Closes a port still held open between OpenLink and CloseLink.
  ~TRegSet();
  TRegSet(const TRegSet&) = delete;
  TRegSet& operator=(const TRegSet&) = delete;

  /// Installs the sink for the reply and command panels; an empty sink drops the texts.
  void SetPanelSink(PanelSink sink);

  // Register table. A row outside 0..GetCount()+32 or a bit outside 0..7 gives 0 or "".
  /// Number of rows that regmap.ini describes (the 33 built-in rows are not counted).
  int GetCount() const;
  /// The row's chip address, 0..255.
  int GetAddress(int row) const;
  /// The row's name.
  AnsiString GetName(int row) const;
  /// The bit's name; empty when the bit has none.
  AnsiString GetBitName(int row, int bit) const;
  /// The bit's hint text.
  AnsiString GetBitHint(int row, int bit) const;
  /// The row's shadow value, 0..255.
  int GetValue(int row) const;
  /// The row's default value, 0..255.
  int GetDefault(int row) const;

  // Board link.
  /// Probes COM1..COM16 for the board; returns its port index 0..15 (also kept as
  /// the known board), or -1 when no port answers with "?". Writes no panel.
  int FindBoard();
  /// Index 0..15 (COM1..COM16) of the board's port, or -1 when no board is known.
  int GetPortIndex() const { return FPortIndex; }
  /// Opens the board's port and holds it open; on failure shows "USB - no board 1/2".
  /// Does nothing when a port is already held open.
  void OpenLink();
  /// Closes the port held open; does nothing when none is.
  void CloseLink();
  /// Opens the board's port, writes `command`, reads up to n bytes into `answer`
  /// (ends at n bytes or after 100 ms), closes the port and shows the command.
  /// Returns the number of bytes received; 0 when no port could be opened (nothing
  /// sent, buffer untouched). While a port is held open, runs on it and leaves it open.
  int SendCommand(const AnsiString& command, char* answer, int n);
  /// As SendCommand on the port held open by OpenLink; 0 and nothing sent without one.
  int SendCommandBulk(const AnsiString& command, char* answer, int n);

  // I2C register transfers.
  /// Reads the row's register; returns its value 0..255, or -1 when the read gave
  /// no value (row outside the table: -1, nothing sent).
  int ReadRegister(int row);
  /// As ReadRegister on the port held open.
  int ReadRegisterBulk(int row);
  /// Writes value to the row's register; returns value when the chip acknowledged,
  /// else -1 (row outside the table: -1, nothing sent).
  int WriteRegister(int row, std::uint8_t value);
  /// As WriteRegister on the port held open.
  int WriteRegisterBulk(int row, std::uint8_t value);
  /// "USB error " followed by the last read's status code in two hex digits.
  AnsiString GetErrorText() const;
  /// Trace line of the last register transfer; empty before the first.
  AnsiString GetLog() const;
  /// For n = 0..3 selects chip address 0x32 + n and sets the board's address lines;
  /// any other n does nothing.
  void SetI2CAddress(int n);

 private:
  void SetupPort();
  void OpenPort();
  void ClosePort();
  void Build();
  bool ValidRow(int row) const;
  int Exchange(bool bulk, const AnsiString& command, char* answer, int n);
  int Read(bool bulk, int row);
  int Write(bool bulk, int row, std::uint8_t value);
  void ShowPanel(int panel, const AnsiString& text);

  AnsiString FIniPath;
  std::vector<TRegister> FRegs;
  std::int32_t FCount = 0;
  AnsiString FLog;
  std::int32_t FError = 0;
  std::uint8_t FI2CAddr = 0x32;
  std::int32_t FPortIndex = -1;
  PanelSink FPanelSink;
};
