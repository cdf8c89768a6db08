// I2C register transfers through the board's read ("I") and write ("O") commands,
// and the choice of the chip's I2C address.
#include <string_view>

#include "regset/board_answer.h"
#include "regset/reg_set.h"
#include "rtl/number_text.h"

namespace {
constexpr int kReadAnswerBytes = 9;
constexpr int kWriteAnswerBytes = 6;
constexpr int kPortAnswerBytes = 3;

// For chip 0x32 and register address 0x05, "Read " gives "Read I2C[32] 05 - "; the callers append
// the value.
AnsiString TracePrefix(const char* what, int chip, int address) {
  return AnsiString(what) + "I2C[" + IntToHex(chip, 2) + "] " + IntToHex(address, 2) + " - ";
}
}  // namespace

// Common path of the single and the bulk read; bulk only decides how Exchange treats the port.
// Only an answer graded kValue changes the result and the shadow value, so after a failed read the
// row keeps its earlier value.
int TRegSet::Read(bool bulk, int row) {
  if (!ValidRow(row)) return -1;  // outside the table: nothing is sent
  TRegister& reg = FRegs[static_cast<std::size_t>(row)];
  int result = -1;
  FError = 0;
  const int address = reg.Address;
  FLog = TracePrefix("Read ", FI2CAddr, address);
  const int chip = FI2CAddr & 0x7F;
  char answer[kReadAnswerBytes];
  AnsiString command = "I";
  // Chip address in the high byte, register address in the low one: chip 0x32 and address 0x05
  // give "I3205".
  command += IntToHex(chip * 256 + address, 4);
  const int received = Exchange(bulk, command, answer, kReadAnswerBytes);
  int value = 0;
  // The buffer is not initialised, so the view covers just the bytes received; with none, the
  // empty view is graded kNoWord.
  switch (ParseReadAnswer(std::string_view(answer, static_cast<std::size_t>(received)), value)) {
    case ReadAnswer::kNoWord:  // the reply panel keeps what it shows
      break;
    case ReadAnswer::kNoAck:
      ShowPanel(kReplyPanel, "NOACK I2C error");
      break;
    case ReadAnswer::kNoValue:
      ShowPanel(kReplyPanel, "");
      break;
    case ReadAnswer::kNotANumber:
      ShowPanel(kReplyPanel, "");
      ShowPanel(kReplyPanel, "Message didn't recognize");
      break;
    case ReadAnswer::kValue:
      ShowPanel(kReplyPanel, "");
      ShowPanel(kReplyPanel, "");
      result = value;
      reg.Value = static_cast<std::uint8_t>(value);
      break;
  }
  FLog += IntToHex(result, 2);
  return result;
}

// Common path of the single and the bulk write. The trace line is complete before anything is
// sent, so it shows the value but not whether the chip acknowledged; the return value tells that.
int TRegSet::Write(bool bulk, int row, std::uint8_t value) {
  if (!ValidRow(row)) return -1;  // outside the table: nothing is sent
  TRegister& reg = FRegs[static_cast<std::size_t>(row)];
  const int address = reg.Address;
  reg.Value = value;  // the shadow value follows every write, whatever the outcome
  FLog = TracePrefix("Write ", FI2CAddr, address) + IntToHex(value, 2);
  const int chip = FI2CAddr & 0x7F;
  char answer[kWriteAnswerBytes];
  AnsiString command = "O";
  // Chip 0x32, address 0x05 and value 0xA0 give "O3205A0". The mask to seven bits keeps the chip
  // part within two of the six digits.
  command += IntToHex(chip * 65536 + address * 256 + value, 6);
  const int received = Exchange(bulk, command, answer, kWriteAnswerBytes);
  switch (ParseWriteAnswer(std::string_view(answer, static_cast<std::size_t>(received)))) {
    case WriteAnswer::kNoWord:
      return -1;
    case WriteAnswer::kAck:
      ShowPanel(kReplyPanel, "");
      return value;
    case WriteAnswer::kNoAck:
      ShowPanel(kReplyPanel, "NOACK I2C error");
      return -1;
  }
  return -1;
}

int TRegSet::ReadRegister(int row) {
  return Read(false, row);
}

int TRegSet::ReadRegisterBulk(int row) {
  return Read(true, row);
}

int TRegSet::WriteRegister(int row, std::uint8_t value) {
  return Write(false, row, value);
}

int TRegSet::WriteRegisterBulk(int row, std::uint8_t value) {
  return Write(true, row, value);
}

AnsiString TRegSet::GetErrorText() const {
  return "USB error " + IntToHex(FError, 2);
}

AnsiString TRegSet::GetLog() const {
  return FLog;
}

// The new chip address takes effect for later transfers even when no board takes the commands, as
// their results are not checked. "R0160" goes out first for every accepted n, and n above 0 adds
// one more command: n = 2 selects 0x34 and sends "R0160", then "S0140".
void TRegSet::SetI2CAddress(int n) {
  if (n < 0 || n > 3) return;
  FI2CAddr = static_cast<std::uint8_t>(0x32 + n);
  static const char* const kAddressLines[] = {"S0120", "S0140", "S0160"};
  char answer[kPortAnswerBytes];
  SendCommand("R0160", answer, kPortAnswerBytes);
  if (n > 0) SendCommand(kAddressLines[n - 1], answer, kPortAnswerBytes);
}
