// The board's own signals ("EN PIN", "I2C address", "Trig", the INT line and the "AL Sensor"
// input), sent as raw board commands, and the timer that polls the ticked scan boxes.
#include <string_view>

#include "rtl/float_text.h"
#include "rtl/hex_scan.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/check_box.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "ui/timer.h"
#include "window/form1.h"

namespace {

// Answer bytes the board sends: port set, clear and trigger commands; the port read; the
// analog read.
constexpr int kPortAnswerBytes = 3;
constexpr int kIntAnswerBytes = 6;
constexpr int kAnalogAnswerBytes = 7;

/// The INT line in the board port's value.
constexpr int kIntLineBit = 0x08;
/// ImageList2: the lit and the dark lamp.
constexpr int kLitLamp = 2;
constexpr int kDarkLamp = 3;
/// Volts per converter step: 2.5 V over 4095 steps.
constexpr double kVoltsPerCode = 0.0006105006105006105;

// Sends one raw board command and reads the hexadecimal number its answer begins with.
// False (value untouched) when no board answered or the answer holds no number; only the
// bytes received are looked at.
bool CommandNumber(TRegSet& regs, const char* command, int answer_bytes, int& value) {
  char answer[kAnalogAnswerBytes] = {};
  int received = regs.SendCommand(command, answer, answer_bytes);
  if (received < 0) received = 0;
  if (received > answer_bytes) received = answer_bytes;
  return ScanHex(std::string_view(answer, static_cast<std::size_t>(received)), value);
}

// A command whose answer is not used.
void SendPortCommand(TRegSet& regs, const char* command) {
  char answer[kPortAnswerBytes];
  regs.SendCommand(command, answer, kPortAnswerBytes);
}

// One poll of Timer1: the scan box that asks for it and the read handler it runs.
struct PollStep {
  TCheckBox* TForm1::*scan_box;
  void (TForm1::*read)(TObject*);
};

// In this order at every tick, whatever order the boxes were ticked in.
const PollStep kPollSteps[] = {
    {&TForm1::CheckBox13, &TForm1::Button31Click},  // status flags: row 37, page refresh
    {&TForm1::CheckBox14, &TForm1::Button1Click},   // internal temperature: row 42
    {&TForm1::CheckBox22, &TForm1::Button34Click},  // LED mapping: rows 56 to 61
    {&TForm1::CheckBox24, &TForm1::Button36Click},  // INT line
    {&TForm1::CheckBox23, &TForm1::Button37Click},  // "AL Sensor"
};

}  // namespace

void TForm1::ConnectBoardSignalsEvents() {
  CheckBox6->OnClick = [this](TObject* s) { CheckBox6Click(s); };
  RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
  Button35->OnClick = [this](TObject* s) { Button35Click(s); };
  Button36->OnClick = [this](TObject* s) { Button36Click(s); };
  PaintBox3->OnPaint = [this](TObject* s) { PaintBox3Paint(s); };
  Button37->OnClick = [this](TObject* s) { Button37Click(s); };
}

void TForm1::CheckBox6Click(TObject*) {
  if (!PagesUsable()) return;
  if (!CheckBox6->Checked()) {
    SendPortCommand(FRegSet, "R0101");
    return;
  }
  SendPortCommand(FRegSet, "S0101");
  // Asked every time, also when no board took the command.
  if (ConfirmOkCancel("Do you want to read all registers?")) Readall1Click(this);
}

void TForm1::RadioGroup1Click(TObject*) {
  if (!PagesUsable()) return;
  FRegSet.SetI2CAddress(RadioGroup1->ItemIndex());
}

void TForm1::Button35Click(TObject*) {
  if (!PagesUsable()) return;
  for (const char* command : {"R0102", "C016704", "C016504"}) SendPortCommand(FRegSet, command);
}

void TForm1::Button36Click(TObject*) {
  if (!PagesUsable()) return;
  int port = 0;
  if (CommandNumber(FRegSet, "V01", kIntAnswerBytes, port)) FIntState = (port & kIntLineBit) != 0;
  PaintBox3->Repaint();
}

void TForm1::PaintBox3Paint(TObject*) {
  ImageList2->Draw(PaintBox3->Canvas(), 2, 2, FIntState ? kLitLamp : kDarkLamp);
}

void TForm1::Button37Click(TObject*) {
  if (!PagesUsable()) return;
  int code = 0;
  if (!CommandNumber(FRegSet, "A", kAnalogAnswerBytes, code)) return;
  const float volts = static_cast<float>(code * kVoltsPerCode);
  Label3->SetCaption(FloatToStrFixed(volts, 3, 2) + "V");
}

void TForm1::Timer1Timer(TObject* Sender) {
  // The pages address registers by row: with another register list they stay off, and so
  // do their polls. Each step finishes its exchanges before the next one begins.
  if (!PagesUsable()) return;
  for (const PollStep& step : kPollSteps)
    if ((this->*step.scan_box)->Checked()) (this->*step.read)(Sender);
}
