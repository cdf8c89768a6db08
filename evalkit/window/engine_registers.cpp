// Engine registers: the register edit family (program counters, start addresses, variable
// D: a hexadecimal edit, an up-down, "RD" and "WR"), the read-only variable A edits and the
// "Variable D" source group.
#include "rtl/hex_scan.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/labeled_edit.h"
#include "ui/radio_group.h"
#include "ui/string_grid.h"
#include "ui/up_down.h"
#include "window/form1.h"
#include "window/register_flag_scope.h"

namespace {

// Moves engine register values between the edits, their up-downs and the register table, and
// connects the events that set this off. Each handler only names a member number; the shared
// functions get the controls, table row and dirty bit for it from RegisterEdit. The up-down's
// position is what gets written, and typed text becomes that position when the edit is left.
// FEditDirty records that a text was changed, and FSettingPos tells UpDownChanging that a read
// from the register is moving the position. Reads, writes and refreshes use fixed table rows, so
// they do nothing unless PagesUsable() holds.
constexpr int kConfigRow = 33;
constexpr int kFirstVariableARow = 46;
constexpr int kVariableDSource = 0x80;

// Members in FEditDirty bit order.
enum Member { kPc1, kPc2, kPc3, kStart1, kStart2, kStart3, kVariableD };

// Pads to two digits, so 5 is shown as "05".
AnsiString HexText(int value) {
  return IntToHex(value, 2);
}

// A number read from the edit's text, as its low 16 bits taken as signed; false when the
// text holds no hexadecimal number.
bool ScanEdit(const TLabeledEdit* edit, int& value) {
  // On failure the caller's value is left untouched. Sign matters for large input: "FFFF" becomes
  // -1, which the range check in UpDownChanging then raises to the minimum.
  int scanned = 0;
  if (!ScanHex(edit->Text(), scanned)) return false;
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(scanned & 0xFFFF));
  return true;
}

void EditChange(TForm1& f, int member) {
  f.FEditDirty |= f.RegisterEdit(member).dirty_bit;
}

// Before the up-down moves: the value to show. From the program (FSettingPos) it is the new
// position as it stands; from an arrow it steps the typed number when the edit was changed,
// limited to the range. The up-down itself takes the new position in either case.
void UpDownChanging(TForm1& f, int member, short new_value, TUpDownDirection direction) {
  // With "1F" typed and the up arrow pressed, the text scans as 31 and the edit shows 32 as "20".
  const TEngineRegisterEdit m = f.RegisterEdit(member);
  int v = new_value;
  // A position set under FSettingPos skips both the typed text and the limits, so the register's
  // value is shown rather than a number stepped from old text.
  if (!f.FSettingPos) {
    if ((f.FEditDirty & m.dirty_bit) != 0) {
      int typed = 0;
      // A direction that is neither up nor down adds 0 and keeps the typed number. If the text
      // holds no number, v stays at new_value.
      if (ScanEdit(m.edit, typed)) v = typed + (direction == updUp ? 1 : direction == updDown ? -1 : 0);
      // Clears the bits of all members, not just this one, and does so even when the scan failed.
      f.FEditDirty = 0;
    }
    // A step past the end is shown as the end: 96 in a range up to 95 appears as "5F".
    if (v < m.up_down->Min()) v = m.up_down->Min();
    if (v > m.up_down->Max()) v = m.up_down->Max();
  }
  m.edit->SetText(HexText(v));
}

// Leaving the edit: the typed number becomes the position (held in range) and is shown;
// a text without a number shows the position again.
void EditExit(TForm1& f, int member) {
  // The text is rebuilt from Position() and not from the typed number, so it shows what the
  // up-down accepted: "7F" with a maximum of 95 ends as "5F".
  const TEngineRegisterEdit m = f.RegisterEdit(member);
  int typed = 0;
  if (ScanEdit(m.edit, typed)) m.up_down->SetPosition(static_cast<short>(typed));
  m.edit->SetText(HexText(m.up_down->Position()));
  // Cleared last, so that a change event raised by the SetText above cannot leave a dirty bit
  // behind.
  f.FEditDirty = 0;
}

void ReadMember(TForm1& f, int member) {
  if (!f.PagesUsable()) return;
  const TEngineRegisterEdit m = f.RegisterEdit(member);
  {
    // The inner block limits the flag to the read and the position change; it is over before the
    // grid repaints. Without the flag, a dirty edit would make UpDownChanging prefer the typed
    // text to the value just read.
    const FlagScope setting_pos(f.FSettingPos, true);
    f.ReadRegAndShow(m.row);
    // Must follow ReadRegAndShow, since the value is taken from the register table that the read
    // brings up to date.
    m.up_down->SetPosition(static_cast<short>(f.FRegSet.GetValue(m.row)));
  }
  if (m.repaints_grid) f.DebugGrid->Repaint();
}

void WriteMember(TForm1& f, int member) {
  if (!f.PagesUsable()) return;
  const TEngineRegisterEdit m = f.RegisterEdit(member);
  // Sends the position, not the edit's text, so a typed number counts only after EditExit has
  // turned it into the position.
  f.WriteRegAndShow(m.row, m.up_down->Position());
  if (m.repaints_grid) f.DebugGrid->Repaint();
}

// The engine number is 0 to 2 and is not checked here; the callers pass constants or a loop index
// in that range.
TLabeledEdit* VariableAEdit(TForm1& f, int engine) {
  TLabeledEdit* const edits[3] = {f.LabeledEdit4, f.LabeledEdit5, f.LabeledEdit6};
  return edits[engine];
}

// There is no up-down to carry the value, so the text is set directly. The rows follow each other
// by engine: engine 2 reads row 46 + 2 = 48.
void ReadVariableA(TForm1& f, int engine) {
  if (!f.PagesUsable()) return;
  f.ReadRegAndShow(kFirstVariableARow + engine);
  VariableAEdit(f, engine)->SetText(HexText(f.FRegSet.GetValue(kFirstVariableARow + engine)));
}

}  // namespace

// Needs the controls to exist, because it stores a handler in each of them.
void TForm1::ConnectEngineRegisterEvents() {
  using Notify = void (TForm1::*)(TObject*);
  using Changing = void (TForm1::*)(TObject*, bool&, short, TUpDownDirection);
  struct Handlers {
    Notify change, exit, read, write;
    Changing changing;
  };
  // Row k must name the handlers for the controls in row k of RegisterEdit. Index 3, for example,
  // is start address 1 in both: LabeledEdit8, UpDown6, Button15 and Button16.
  const Handlers handlers[kEngineRegisterEdits] = {
      {&TForm1::LabeledEdit1Change, &TForm1::LabeledEdit1Exit, &TForm1::Button9Click, &TForm1::Button10Click,
       &TForm1::UpDown3ChangingEx},
      {&TForm1::LabeledEdit2Change, &TForm1::LabeledEdit2Exit, &TForm1::Button11Click, &TForm1::Button12Click,
       &TForm1::UpDown4ChangingEx},
      {&TForm1::LabeledEdit3Change, &TForm1::LabeledEdit3Exit, &TForm1::Button13Click, &TForm1::Button14Click,
       &TForm1::UpDown5ChangingEx},
      {&TForm1::LabeledEdit8Change, &TForm1::LabeledEdit8Exit, &TForm1::Button15Click, &TForm1::Button16Click,
       &TForm1::UpDown6ChangingEx},
      {&TForm1::LabeledEdit9Change, &TForm1::LabeledEdit9Exit, &TForm1::Button17Click, &TForm1::Button18Click,
       &TForm1::UpDown7ChangingEx},
      {&TForm1::LabeledEdit10Change, &TForm1::LabeledEdit10Exit, &TForm1::Button19Click,
       &TForm1::Button20Click, &TForm1::UpDown8ChangingEx},
      {&TForm1::LabeledEdit7Change, &TForm1::LabeledEdit7Exit, &TForm1::Button24Click, &TForm1::Button25Click,
       &TForm1::UpDown9ChangingEx},
  };
  for (int k = 0; k < kEngineRegisterEdits; ++k) {
    const TEngineRegisterEdit m = RegisterEdit(k);
    const Handlers h = handlers[k];
    // The lambdas copy h, as the local is gone after this turn of the loop while the handlers stay
    // in the controls.
    m.edit->OnChange = [this, h](TObject* s) { (this->*h.change)(s); };
    m.edit->OnExit = [this, h](TObject* s) { (this->*h.exit)(s); };
    m.read->OnClick = [this, h](TObject* s) { (this->*h.read)(s); };
    m.write->OnClick = [this, h](TObject* s) { (this->*h.write)(s); };
    m.up_down->OnChangingEx = [this, h](TObject* s, bool& allow, short value, TUpDownDirection d) {
      (this->*h.changing)(s, allow, value, d);
    };
  }
  // The variable A buttons and the source group lie outside the register edit family, so the loop
  // does not reach them.
  Button21->OnClick = [this](TObject* s) { Button21Click(s); };
  Button22->OnClick = [this](TObject* s) { Button22Click(s); };
  Button23->OnClick = [this](TObject* s) { Button23Click(s); };
  RadioGroup5->OnClick = [this](TObject* s) { RadioGroup5Click(s); };
}

// The register edit family, one thin entry per control and event.
void TForm1::LabeledEdit1Change(TObject*) {
  EditChange(*this, kPc1);
}
void TForm1::LabeledEdit2Change(TObject*) {
  EditChange(*this, kPc2);
}
void TForm1::LabeledEdit3Change(TObject*) {
  EditChange(*this, kPc3);
}
// Control numbers do not follow member order: edits 8 to 10 are the start addresses, and edit 7 is
// variable D, the last member.
void TForm1::LabeledEdit8Change(TObject*) {
  EditChange(*this, kStart1);
}
void TForm1::LabeledEdit9Change(TObject*) {
  EditChange(*this, kStart2);
}
void TForm1::LabeledEdit10Change(TObject*) {
  EditChange(*this, kStart3);
}
void TForm1::LabeledEdit7Change(TObject*) {
  EditChange(*this, kVariableD);
}

void TForm1::LabeledEdit1Exit(TObject*) {
  EditExit(*this, kPc1);
}
void TForm1::LabeledEdit2Exit(TObject*) {
  EditExit(*this, kPc2);
}
void TForm1::LabeledEdit3Exit(TObject*) {
  EditExit(*this, kPc3);
}
void TForm1::LabeledEdit8Exit(TObject*) {
  EditExit(*this, kStart1);
}
void TForm1::LabeledEdit9Exit(TObject*) {
  EditExit(*this, kStart2);
}
void TForm1::LabeledEdit10Exit(TObject*) {
  EditExit(*this, kStart3);
}
void TForm1::LabeledEdit7Exit(TObject*) {
  EditExit(*this, kVariableD);
}

// The bool that could refuse the move is left alone in all these handlers, so the up-down goes on
// to its new position.
void TForm1::UpDown3ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kPc1, NewValue, Direction);
}
void TForm1::UpDown4ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kPc2, NewValue, Direction);
}
void TForm1::UpDown5ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kPc3, NewValue, Direction);
}
void TForm1::UpDown6ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kStart1, NewValue, Direction);
}
void TForm1::UpDown7ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kStart2, NewValue, Direction);
}
void TForm1::UpDown8ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kStart3, NewValue, Direction);
}
void TForm1::UpDown9ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  UpDownChanging(*this, kVariableD, NewValue, Direction);
}

void TForm1::Button9Click(TObject*) {
  ReadMember(*this, kPc1);
}
void TForm1::Button11Click(TObject*) {
  ReadMember(*this, kPc2);
}
void TForm1::Button13Click(TObject*) {
  ReadMember(*this, kPc3);
}
void TForm1::Button15Click(TObject*) {
  ReadMember(*this, kStart1);
}
void TForm1::Button17Click(TObject*) {
  ReadMember(*this, kStart2);
}
void TForm1::Button19Click(TObject*) {
  ReadMember(*this, kStart3);
}
// In the pairs up to Button20 the odd number reads and the even one writes; for variable D it is
// the other way round, with Button24 reading and Button25 writing.
void TForm1::Button24Click(TObject*) {
  ReadMember(*this, kVariableD);
}

void TForm1::Button10Click(TObject*) {
  WriteMember(*this, kPc1);
}
void TForm1::Button12Click(TObject*) {
  WriteMember(*this, kPc2);
}
void TForm1::Button14Click(TObject*) {
  WriteMember(*this, kPc3);
}
void TForm1::Button16Click(TObject*) {
  WriteMember(*this, kStart1);
}
void TForm1::Button18Click(TObject*) {
  WriteMember(*this, kStart2);
}
void TForm1::Button20Click(TObject*) {
  WriteMember(*this, kStart3);
}
void TForm1::Button25Click(TObject*) {
  WriteMember(*this, kVariableD);
}

void TForm1::Button21Click(TObject*) {
  ReadVariableA(*this, 0);
}
void TForm1::Button22Click(TObject*) {
  ReadVariableA(*this, 1);
}
void TForm1::Button23Click(TObject*) {
  ReadVariableA(*this, 2);
}

void TForm1::RadioGroup5Click(TObject*) {
  const int index = RadioGroup5->ItemIndex();
  // An index of -1 means that no item is chosen. It must not go on, because -1 & 1 is 1 and would
  // select the second source.
  if (!PagesUsable() || index < 0) return;
  // Replaces bit 7 and keeps the other seven bits as the table holds them: 15 hex with index 1
  // becomes 95, and with index 0 stays 15.
  const int v = (FRegSet.GetValue(kConfigRow) & ~kVariableDSource) | ((index & 1) << 7);
  WriteRegAndShow(kConfigRow, v & 0xFF);
}

// Shows what the table already holds and starts no register read itself. For the family only the
// position is set here; the edit's text follows through UpDownChanging.
void TForm1::RefreshEngineRegisterEdits() {
  if (!PagesUsable()) return;
  for (int k = 0; k < kEngineRegisterEdits; ++k) {
    if (k == kVariableD) {
      // Variable A of the three engines stands between the start addresses and variable D.
      for (int engine = 0; engine < 3; ++engine)
        VariableAEdit(*this, engine)->SetText(HexText(FRegSet.GetValue(kFirstVariableARow + engine)));
    }
    const TEngineRegisterEdit m = RegisterEdit(k);
    m.up_down->SetPosition(static_cast<short>(FRegSet.GetValue(m.row)));
  }
}

void TForm1::RefreshVariableDSource() {
  if (!PagesUsable()) return;
  // The reverse of RadioGroup5Click: a register value of 95 hex has bit 7 set and selects item 1,
  // while 15 hex selects item 0.
  RadioGroup5->SetItemIndex((FRegSet.GetValue(kConfigRow) & kVariableDSource) != 0 ? 1 : 0);
}
