/*
 * Answers the board's text commands from an in-memory chip and board port. Answer picks a handler
 * by the command's first character, then fits the text to the byte count the PC reads. Register
 * commands must pass the EN and address check before they reach ReadChip and WriteChip, which add
 * the chip's side effects to the plain storage behind Register and SetRegister. Port commands
 * change port_, which decides whether the chip acknowledges and at which address; switching EN off
 * there also resets the chip.
 */
#include "boardsim/board_model.h"

#include <algorithm>

#include "rtl/number_text.h"

namespace boardsim {
namespace {

constexpr std::uint8_t kStatus = 0x3A;
constexpr std::uint8_t kIntConfig = 0x3B;
constexpr std::uint8_t kReset = 0x3D;
constexpr std::uint8_t kTempControl = 0x3E;
constexpr std::uint8_t kTempRead = 0x3F;
constexpr std::uint8_t kLedTestControl = 0x41;
constexpr std::uint8_t kLedTestResult = 0x42;
constexpr std::uint8_t kPage = 0x4F;
constexpr std::uint8_t kProgramFirst = 0x50;
constexpr std::uint8_t kProgramLast = 0x6F;
constexpr std::uint8_t kMaskBusy = 0x40;
constexpr std::uint8_t kLedTestDone = 0x80;
constexpr int kPages = 6;

const std::string kLineEnd = "\r\n";

// Bytes the PC program reads for the command that begins with `first`.
std::size_t ReadCount(char first) {
  switch (first) {
    case '\r':
      return 2;
    case 'I':
      return 9;
    case 'O':
    case 'V':
      return 6;
    case 'A':
      return 7;
    default:  // S, R, C
      return 3;
  }
}

// Parses `digits` as upper- or lower-case hexadecimal of exactly its length; false on any other byte.
bool ParseHex(std::string_view digits, unsigned& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char c : digits) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (d < 0) return false;
    // There is no overflow check because the callers here fix the length at 4 or 6 digits, at most
    // 24 bits. After a failure value may hold a partial result.
    value = value * 16 + static_cast<unsigned>(d);
  }
  return true;
}

// The LED test converter's code for a channel (bits 0-4 of the LED test control register).
std::uint8_t LedTestCode(std::uint8_t channel) {
  // The code and voltage pairs fit volts = 0.03 * code - 1.49: 0x9C is 156 and gives 3.19, 0xC8 is
  // 200 and gives 4.51.
  if (channel <= 8) return 0x9C;     // an LED's forward voltage, 3.19 V
  if (channel == 0x0F) return 0xC8;  // VOUT, 4.51 V
  if (channel == 0x10) return 0xAA;  // VDD, 3.61 V
  if (channel == 0x11) return 0x32;  // INT pin, 0.01 V
  return 0x00;                       // nothing connected
}

}  // namespace

BoardModel::BoardModel(const std::string& regmap_path) : BoardModel(ReadRegisterDefaults(regmap_path)) {}

BoardModel::BoardModel(const RegisterDefaults& defaults) : defaults_(defaults) {
  ResetChip();
}

// Only the chip is reset: port_, the INT input, the analog code and the temperature keep their
// values. The page register returns to its default as well, so the window at 50-6F may show
// another page afterwards.
void BoardModel::ResetChip() {
  regs_ = defaults_;
  program_.fill(0);
}

std::string BoardModel::Answer(std::string_view command, bool padded) {
  std::string text;
  if (!command.empty()) {
    switch (command[0]) {
      case '\r':
        text = "?";
        break;
      case 'I':
        text = AnswerRead(command.substr(1));
        break;
      case 'O':
        text = AnswerWrite(command.substr(1));
        break;
      default:
        text = AnswerPort(command);
        break;
    }
  } else {
    text = "?";
  }
  std::size_t count = ReadCount(command.empty() ? '?' : command[0]);
  // The test comes before the subtraction because the sizes are unsigned and would wrap for a
  // longer text. A good read has 5 + 2 bytes against 9 and gets two spaces; the probe has 1 + 2
  // against 2 and gets none.
  if (padded && text.size() + kLineEnd.size() < count)
    text.append(count - text.size() - kLineEnd.size(), ' ');
  text += kLineEnd;
  // Never more than the PC reads: a byte left over would begin the answer to its next command.
  if (text.size() > count) text.resize(count);
  return text;
}

std::string BoardModel::AnswerRead(std::string_view digits) {
  unsigned value = 0;
  // The form is checked before the chip is asked, so a malformed read answers "?" even with EN
  // off.
  if (digits.size() != 4 || !ParseHex(digits, value)) return "?";
  int chip = static_cast<int>(value >> 8);
  if (!EnPin() || chip != ChipAddress()) return "01";
  return "00 " + IntToHex(ReadChip(static_cast<std::uint8_t>(value & 0xFF)), 2);
}

std::string BoardModel::AnswerWrite(std::string_view digits) {
  unsigned value = 0;
  if (digits.size() != 6 || !ParseHex(digits, value)) return "?";
  // Chip, register and value are one byte each, from the top down: "O323DFF" parses to 0x323DFF,
  // which is chip 0x32, register 0x3D, value 0xFF.
  int chip = static_cast<int>(value >> 16);
  if (!EnPin() || chip != ChipAddress()) return "01";
  WriteChip(static_cast<std::uint8_t>((value >> 8) & 0xFF), static_cast<std::uint8_t>(value & 0xFF));
  return "00";
}

std::string BoardModel::AnswerPort(std::string_view command) {
  unsigned value = 0;
  switch (command[0]) {
    case 'S':
    case 'R': {
      if (command.size() != 5 || !ParseHex(command.substr(1), value) || (value >> 8) != 0x01) return "?";
      // Dropping the INT bit from the mask keeps it out of port_ for good, since PortValue works
      // it out from IntLine.
      std::uint8_t mask = static_cast<std::uint8_t>(value & 0xFF & ~kIntBit);
      bool was_on = EnPin();
      port_ = command[0] == 'S' ? port_ | mask : port_ & ~mask;
      // Only the change from on to off resets; clearing EN again while it is off, or switching it
      // on, leaves the registers alone.
      if (was_on && !EnPin()) ResetChip();  // EN low holds the chip in reset
      return "";
    }
    case 'C':
      if (command.size() != 7 || !ParseHex(command.substr(1), value)) return "?";
      return "";
    case 'V':
      if (command != "V01") return "?";
      return IntToHex(PortValue(), 2);
    case 'A':
      return IntToHex(analog_code_, 3);
    default:
      return "?";
  }
}

std::uint8_t BoardModel::PortValue() const {
  return static_cast<std::uint8_t>((port_ & ~kIntBit) | (IntLine() ? kIntBit : 0));
}

bool BoardModel::IntLine() const {
  // The outside input wins over whatever the chip's configuration says, GPO mode included.
  if (int_input_) return true;
  std::uint8_t config = regs_[kIntConfig];
  if (config & 0x04) return (config & 0x01) != 0;  // GPO: bit 0 is the pin's level
  // Nothing is latched here: in INT mode, reading the status over I2C clears the done bit and so
  // releases the line.
  return (regs_[kStatus] & kLedTestDone) != 0 && (regs_[kLedTestControl] & 0x40) != 0;
}

int BoardModel::ProgramByteWord(std::uint8_t address) const {
  if (address < kProgramFirst || address > kProgramLast) return -1;
  int page = regs_[kPage];
  if (page >= kPages) return -1;
  // Two addresses share a word: page 2, address 0x55 gives 32 + 5 / 2 = 34. The largest result,
  // page 5 at 0x6F, is 80 + 15 = 95, the last index of program_.
  return page * 16 + (address - kProgramFirst) / 2;
}

std::uint8_t BoardModel::Register(std::uint8_t address) const {
  if (address >= kProgramFirst && address <= kProgramLast) {
    int word = ProgramByteWord(address);
    if (word < 0) return 0;
    bool high = ((address - kProgramFirst) & 1) == 0;
    return static_cast<std::uint8_t>(high ? program_[word] >> 8 : program_[word] & 0xFF);
  }
  return regs_[address];
}

void BoardModel::SetRegister(std::uint8_t address, std::uint8_t value) {
  if (address >= kProgramFirst && address <= kProgramLast) {
    int word = ProgramByteWord(address);
    if (word < 0) return;
    bool high = ((address - kProgramFirst) & 1) == 0;
    std::uint16_t w = program_[word];
    // The other half of the word is kept: 0xAB written to the high byte of 0x1234 gives 0xAB34.
    program_[word] = high ? static_cast<std::uint16_t>((w & 0x00FF) | (value << 8))
                          : static_cast<std::uint16_t>((w & 0xFF00) | value);
    return;
  }
  regs_[address] = value;
}

std::uint16_t BoardModel::ProgramWord(int word) const {
  return word >= 0 && word < kProgramWords ? program_[word] : 0;
}

void BoardModel::SetProgramWord(int word, std::uint16_t value) {
  if (word >= 0 && word < kProgramWords) program_[word] = value;
}

void BoardModel::SetAnalogCode(int code) {
  // 4095 is 0xFFF, the largest code that fits the three hex digits of the "A" answer.
  analog_code_ = std::clamp(code, 0, 4095);
}

void BoardModel::SetTemperature(int celsius) {
  temperature_ = std::clamp(celsius, -128, 127);
}

std::uint8_t BoardModel::ReadChip(std::uint8_t address) {
  // The value is taken before the done bit is cleared, so the PC sees that bit once. Register
  // itself must stay free of this effect.
  std::uint8_t value = Register(address);
  if (address == kStatus) regs_[kStatus] &= static_cast<std::uint8_t>(~kLedTestDone);  // read clears
  return value;
}

void BoardModel::WriteChip(std::uint8_t address, std::uint8_t value) {
  // Cases that break go on to store the value at the end; those that return have already done all
  // that the write may do.
  switch (address) {
    case kReset:
      if (value == 0xFF) {
        ResetChip();
        // Storing the FF after the reset would overwrite the default just restored to 3D.
        return;
      }
      break;
    case kStatus:
      regs_[kStatus] = static_cast<std::uint8_t>((regs_[kStatus] & ~kMaskBusy) | (value & kMaskBusy));
      return;
    case kTempRead:
    case kLedTestResult:
      return;  // read only
    case kTempControl:
      // The sensor value is stored as a two's complement byte, so -5 becomes 0xFB.
      if (value & 0x06) regs_[kTempRead] = static_cast<std::uint8_t>(temperature_);
      break;
    case kLedTestControl:
      if (value & 0x80) {
        // The conversion finishes within the write: 0xCF converts channel 0x0F to 0xC8, sets done,
        // and is then stored whole, leaving the interrupt enable in bit 6 for IntLine.
        regs_[kLedTestResult] = LedTestCode(value & 0x1F);
        regs_[kStatus] |= kLedTestDone;
      }
      break;
    default:
      break;
  }
  SetRegister(address, value);
}

}  // namespace boardsim
