#pragma once
// The kit board and the QV7140 chip model, no I/O. Deterministic: the same commands give the same
// answers. The chip's register defaults come from regmap.ini (see register_defaults.h).
//
// Answers (CR LF ends each; padded mode inserts spaces before the CR LF up to the bytes the PC reads):
//   CR                 "?"                                  (probe; 2 bytes read, the answer is 3)
//   "I" aa rr          "00 vv" acknowledged, "01" not        (9 bytes read)
//   "O" aa rr vv       "00" acknowledged, "01" not           (6 bytes read)
//   "S" / "R" 01 mm    "0": sets / clears board port 01 bits mm (3 bytes read)
//   "C" 01 pp mm       "0": pin pulse, recorded only          (3 bytes read)
//   "V01"              port value, two hex digits; bit 0x08 is the INT line, 0x01 EN, 0x60 address select
//   "A"                analog converter code, three hex digits (7 bytes read)
//   malformed hex, or a port other than 01: "?"
// The chip acknowledges only while the EN pin is on and only at address 0x32 + select lines.
// See board_model.cpp's register notes for what each register does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace boardsim {

class BoardModel {
 public:
  /// Chip addresses of the program-memory window, page register, reset and read-only registers.
  static constexpr int kProgramWords = 96;

  /// Reads the defaults from regmap_path; a missing or unreadable file gives the built-in defaults.
  explicit BoardModel(const std::string& regmap_path);

  /// The answer to one framed command; padded=true pads with spaces before the line end to the byte
  /// count the PC program reads for that command, false = bare answer. Unknown commands answer "?".
  std::string Answer(std::string_view command, bool padded);

  /// Chip register as the chip holds it (program-memory registers show the selected page).
  std::uint8_t Register(std::uint8_t address) const;
  /// Test access: sets the register, ignoring read-only rules (program memory through the page).
  void SetRegister(std::uint8_t address, std::uint8_t value);
  /// Program memory word 0..95; 0 outside.
  std::uint16_t ProgramWord(int word) const;
  /// Test access: sets program memory word 0..95; ignored outside.
  void SetProgramWord(int word, std::uint16_t value);
  /// The default the chip resets the register to.
  std::uint8_t Default(std::uint8_t address) const;

  /// State of the chip's EN pin (board port 01 bit 0x01); on at power-up.
  bool EnPin() const;
  /// The one I2C address that acknowledges: 0x32 + address-select lines (0x32..0x35).
  int ChipAddress() const;
  /// Board port 01 as "V01" reads it.
  std::uint8_t PortValue() const;

  /// Board input: the chip's INT line (active = bit 0x08 of "V01" set).
  void SetIntLine(bool active);
  /// Board input: the analog converter code, kept to 0..4095.
  void SetAnalogCode(int code);

  /// Resets every chip register and the program memory to the defaults (as writing FF to 0x3D).
  void ResetChip();

 private:
  std::string AnswerRead(std::string_view digits);
  std::string AnswerWrite(std::string_view digits);
  std::string AnswerPort(std::string_view command);
  void WriteChip(std::uint8_t address, std::uint8_t value);
  std::uint8_t ReadChip(std::uint8_t address);

  std::array<std::uint8_t, 256> defaults_{};
  std::array<std::uint8_t, 256> regs_{};
  std::array<std::uint16_t, kProgramWords> program_{};
  std::uint8_t port_ = 0x01;  // EN pin on, select lines 0, INT line inactive
  int analog_code_ = 0;
};

}  // namespace boardsim
