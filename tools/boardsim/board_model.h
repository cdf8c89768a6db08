#pragma once
// The kit board and the QV7140 chip model, no I/O. Deterministic: the same commands give the same
// answers. The chip's register defaults come from regmap.ini (register_defaults.h).
//
// Commands and answers. Each answer is a text and CR LF; a padded answer carries spaces before the
// CR LF up to the bytes the PC reads for the command (in brackets), a bare one is sent as it stands.
// No answer is longer than the PC reads (the probe's CR LF is cut to CR), so no byte is ever left
// over to begin the answer to the next command.
//   CR            "?"                                   [2]  the probe: "?" CR in both modes
//   "I" aa rr     "00 vv" acknowledged, "01" not         [9]  vv = register rr, two hex digits
//   "O" aa rr vv  "00" acknowledged, "01" not            [6]  register rr := vv
//   "S01" mm      ""                                     [3]  board port 01 |= mm
//   "R01" mm      ""                                     [3]  board port 01 &= ~mm
//   "C" hhhhhh    ""                                     [3]  trigger; recorded only
//   "V01"         port 01, two hex digits                [6]
//   "A"           the analog converter code, three hex   [7]
//   hex digits that do not scan, or S/R/V of a port other than 01: "?".
// Board port 01: bit 0x01 the chip's EN pin (on at power-up), 0x02 the trigger line, 0x08 the INT
// line (read only: "V01" shows the line, S and R do not change it), 0x20 and 0x40 the address-select
// lines. The chip acknowledges only while EN is on, and only at 0x32 + (select lines).
//
// Chip registers (chip addresses; every address 00-FF is storage and acknowledges, those the
// register map does not name simply hold what is written):
//   3D  reset: writing FF restores every register and the program memory to the defaults (3D
//       then reads its default); another value is only stored.
//   4F  page: selects the program memory page that 50-6F show (pages 0-5; above 5 they read 00 and
//       ignore writes). 50 + 2n / 51 + 2n: high / low byte of word 16 * page + n.
//   3A  status: read only but bit 6 (MASK_BUSY). Bit 7 (LED test done) is set by starting an LED
//       test conversion and cleared when the status is read over I2C.
//   3E  temperature control: writing bit 2 (start) or bit 1 (continuous) measures: 3F := the sensor.
//   3F  temperature read: read only; its default until a measurement stores the internal sensor,
//       25 C (0x19) unless SetTemperature.
//   41  LED test control: writing bit 7 (start) converts the channel in bits 0-4 into 42 and sets
//       status bit 7: D1-D9 (0-8) 0x9C (3.19 V), VOUT (0x0F) 0xC8 (4.51 V), VDD (0x10) 0xAA
//       (3.61 V), INT pin (0x11) 0x32 (0.01 V), other codes 0x00.
//   42  LED test result: read only.
//   3B  INT pin configuration: bit 2 = GPO mode, in which bit 0 drives the INT line; in INT mode
//       the chip pulls the line while LED test done is set with the interrupt enabled (41 bit 6).
//   Everything else (engine control and mode, program counters, start addresses, variables, faders,
//   LED mapping, gain control, ...) is plain storage: the engines do not run.
// EN off holds the chip in reset: its registers return to the defaults when the pin goes off.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "boardsim/register_defaults.h"

namespace boardsim {

class BoardModel {
 public:
  static constexpr int kProgramWords = 96;

  /// Reads the defaults from regmap_path; a missing or unreadable file gives the built-in defaults.
  explicit BoardModel(const std::string& regmap_path);
  /// The chip with these register defaults.
  explicit BoardModel(const RegisterDefaults& defaults);

  /// The answer to one framed command; padded=true pads with spaces before the line end to the byte
  /// count the PC program reads for that command, false = bare answer. A malformed command answers "?".
  std::string Answer(std::string_view command, bool padded);

  /// Chip register as the chip holds it (50-6F show the selected page). No side effects.
  std::uint8_t Register(std::uint8_t address) const;
  /// Test access: sets the register, ignoring read-only rules and side effects (50-6F go to the
  /// selected page's words; a page above 5 ignores them).
  void SetRegister(std::uint8_t address, std::uint8_t value);
  /// Program memory word 0..95; 0 outside.
  std::uint16_t ProgramWord(int word) const;
  /// Test access: sets program memory word 0..95; ignored outside.
  void SetProgramWord(int word, std::uint16_t value);
  /// The value the chip resets the register to.
  std::uint8_t Default(std::uint8_t address) const { return defaults_[address]; }

  /// The chip's EN pin (port bit 0x01).
  bool EnPin() const { return (port_ & kEnBit) != 0; }
  /// The one I2C address that acknowledges: 0x32 + address-select lines (0x32..0x35).
  int ChipAddress() const { return 0x32 + ((port_ >> 5) & 3); }
  /// Board port 01 as "V01" reads it (with the INT line in bit 0x08).
  std::uint8_t PortValue() const;
  /// The INT line as the board sees it: the board input or the chip driving it.
  bool IntLine() const;

  /// Board input: the INT line driven from outside (tests).
  void SetIntLine(bool active) { int_input_ = active; }
  /// Board input: the analog converter code, kept to 0..4095. 0x800 at power-up.
  void SetAnalogCode(int code);
  /// The internal temperature sensor, degrees C, kept to -128..127; what a measurement stores in 3F.
  void SetTemperature(int celsius);

  /// Every chip register and the program memory back to the defaults (as writing FF to 3D).
  void ResetChip();

 private:
  static constexpr std::uint8_t kEnBit = 0x01;
  static constexpr std::uint8_t kIntBit = 0x08;

  std::string AnswerRead(std::string_view digits);
  std::string AnswerWrite(std::string_view digits);
  std::string AnswerPort(std::string_view command);
  void WriteChip(std::uint8_t address, std::uint8_t value);
  std::uint8_t ReadChip(std::uint8_t address);
  int ProgramByteWord(std::uint8_t address) const;  // word index behind 50-6F, or -1

  RegisterDefaults defaults_{};
  std::array<std::uint8_t, 256> regs_{};
  std::array<std::uint16_t, kProgramWords> program_{};
  std::uint8_t port_ = kEnBit;  // EN on, select lines 0, trigger low
  bool int_input_ = false;
  int analog_code_ = 0x800;
  int temperature_ = 25;
};

}  // namespace boardsim
