// The link to the kit's board: discovery on COM1..COM16, opening and closing the
// board's port, and command exchanges (one command written, one answer block read).
#include <cstddef>

#include "regset/reg_set.h"
#include "serial/serial_port.h"

namespace {
// Process-wide state of the link: at most one port is open at any time.
serial::SerialPort PortHandle;
serial::PortSettings SavedDCB{};
serial::CommTimeouts SavedTimeouts;

const char* const PortNames[16] = {"COM1", "COM2",  "COM3",  "COM4",  "COM5",  "COM6",  "COM7",  "COM8",
                                   "COM9", "COM10", "COM11", "COM12", "COM13", "COM14", "COM15", "COM16"};
constexpr int kPortCount = 16;

constexpr char kBoardProbe = '\r';
constexpr std::size_t kProbeAnswerBytes = 2;
constexpr std::uint32_t kReadTotalTimeoutMs = 100;

// Runs one exchange on the open port: the command's bytes, then up to n answer bytes.
// A device that does not take the command in time gives no answer: nothing is read.
int WriteAndRead(const AnsiString& command, char* answer, int n) {
  // A failed write is not reported otherwise; the read finds nothing then.
  if (PortHandle.Write(command) == serial::Outcome::kTimedOut) return 0;
  std::size_t received = 0;
  if (answer != nullptr && n > 0) PortHandle.Read(answer, static_cast<std::size_t>(n), received);
  return static_cast<int>(received);
}
}  // namespace

TRegSet::~TRegSet() {
  // A caller that left a bulk sequence open: put the port back as it was found.
  ClosePort();
}

void TRegSet::SetupPort() {
  // Failures are neither reported nor stop the set-up.
  PortHandle.GetTimeouts(SavedTimeouts);
  serial::CommTimeouts timeouts;
  timeouts.ReadIntervalTimeout = 0;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = kReadTotalTimeoutMs;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = 0;
  PortHandle.SetTimeouts(timeouts);
  PortHandle.GetSettings(SavedDCB);
  serial::PortSettings settings = SavedDCB;
  if (serial::BuildPortSettings("115200,N,8,1", settings)) PortHandle.SetSettings(settings);
  PortHandle.Purge(serial::kPurgeRxClear);
}

void TRegSet::OpenPort() {
  if (PortHandle.IsOpen()) return;  // already held: keep it (and its saved settings)
  if (FPortIndex < 0 || FPortIndex >= kPortCount) {
    ShowPanel(kReplyPanel, "USB - no board 1");
    return;
  }
  if (PortHandle.Open(PortNames[FPortIndex]) != serial::Outcome::kOk) {
    ShowPanel(kReplyPanel, "USB - no board 2");
    FPortIndex = -1;
    return;
  }
  SetupPort();
}

void TRegSet::ClosePort() {
  if (!PortHandle.IsOpen()) return;
  PortHandle.SetSettings(SavedDCB);
  PortHandle.Purge(serial::kPurgeRxAbort);
  PortHandle.SetTimeouts(SavedTimeouts);
  PortHandle.Close();
}

void TRegSet::OpenLink() {
  OpenPort();
}

void TRegSet::CloseLink() {
  ClosePort();
}

int TRegSet::FindBoard() {
  // Discovery opens every port itself; a port still held would keep the board's
  // port locked and have its saved settings overwritten, so it is closed first.
  ClosePort();
  int found = -1;
  for (int i = 0; i < kPortCount && found < 0; ++i) {
    if (PortHandle.Open(PortNames[i]) != serial::Outcome::kOk) continue;
    SetupPort();
    char answer[kProbeAnswerBytes] = {};
    std::size_t received = 0;
    // A device that does not take the probe in time has not answered it.
    if (PortHandle.SendChar(kBoardProbe) != serial::Outcome::kTimedOut) {
      PortHandle.Read(answer, kProbeAnswerBytes, received);
    }
    ClosePort();
    if (received >= 1 && answer[0] == '?') found = i;
  }
  FPortIndex = found;
  return found;
}

int TRegSet::SendCommand(const AnsiString& command, char* answer, int n) {
  if (PortHandle.IsOpen()) return SendCommandBulk(command, answer, n);  // a held port stays held
  OpenPort();
  if (!PortHandle.IsOpen()) return 0;
  const int received = WriteAndRead(command, answer, n);
  ClosePort();
  ShowPanel(kCommandPanel, command);
  return received;
}

int TRegSet::SendCommandBulk(const AnsiString& command, char* answer, int n) {
  if (!PortHandle.IsOpen()) return 0;
  const int received = WriteAndRead(command, answer, n);
  ShowPanel(kCommandPanel, command);
  return received;
}

int TRegSet::Exchange(bool bulk, const AnsiString& command, char* answer, int n) {
  return bulk ? SendCommandBulk(command, answer, n) : SendCommand(command, answer, n);
}
