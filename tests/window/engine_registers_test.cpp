// The engine register edits (program counters, start addresses, variable D), variable A and
// the "Variable D" source group against the simulated board.
#include "engine_fixture.h"
#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace {

using Cmds = std::vector<std::string>;

// Members in the window's order: program counters 1-3, start addresses 1-3, variable D.
enum Member { kPc1, kPc2, kPc3, kStart1, kStart2, kStart3, kVarD };

class EngineRegistersTest : public EngineTest {
 protected:
  TEngineRegisterEdit M(int k) { return W().RegisterEdit(k); }
  /// The member shows `value` as "RD" shows it: the chip holds it and "RD" is clicked.
  void Load(int k, std::uint8_t value) {
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(M(k).row)), value);
    Click(M(k).read);
    ASSERT_EQ(W().FRegSet.GetValue(M(k).row), value);
  }
  static std::string Name(int k) {
    const char* const names[] = {"PC1", "PC2", "PC3", "Start1", "Start2", "Start3", "VarD"};
    return names[k];
  }
};

struct EditPlace {
  TLabeledEdit* edit;
  const char* caption;
  const char* text;
  int left, top, width;
};

TEST_F(EngineRegistersTest, ControlsInTheirPlacesWithTheirTexts) {
  TForm1& f = W();
  const EditPlace edits[] = {
      {f.LabeledEdit1, "Program counter 1", "00", 20, 228, 73},
      {f.LabeledEdit2, "Program counter 2", "00", 140, 228, 73},
      {f.LabeledEdit3, "Program counter 3", "00", 264, 228, 73},
      {f.LabeledEdit8, "Start address 1", "00", 20, 292, 73},
      {f.LabeledEdit9, "Start address 2", "00", 140, 292, 73},
      {f.LabeledEdit10, "Start address 3", "00", 264, 292, 73},
      {f.LabeledEdit4, "Variable A", "00", 20, 356, 81},
      {f.LabeledEdit5, "Variable A", "00", 140, 356, 81},
      {f.LabeledEdit6, "Variable A", "00", 264, 356, 81},
      {f.LabeledEdit7, "Variable D (r/w)", "0", 56, 420, 73},
  };
  for (const EditPlace& e : edits) {
    EXPECT_EQ(e.edit->Parent(), f.Panel2) << e.edit->Name();
    EXPECT_EQ(e.edit->EditLabel()->Caption(), e.caption) << e.edit->Name();
    EXPECT_EQ(e.edit->Text(), e.text) << e.edit->Name() << ": the first refresh keeps the form's text";
    EXPECT_EQ(e.edit->Left(), e.left) << e.edit->Name();
    EXPECT_EQ(e.edit->Top(), e.top) << e.edit->Name();
    EXPECT_EQ(e.edit->Width(), e.width) << e.edit->Name();
    EXPECT_LT(e.edit->EditLabel()->Top(), e.edit->Top()) << e.edit->Name() << ": caption above";
    EXPECT_EQ(e.edit->EditLabel()->Left(), e.left) << e.edit->Name();
    const bool variable_a = e.edit == f.LabeledEdit4 || e.edit == f.LabeledEdit5 || e.edit == f.LabeledEdit6;
    EXPECT_EQ(e.edit->ReadOnly(), variable_a) << e.edit->Name();
  }

  const struct {
    TUpDown* up_down;
    int left, top, max;
  } up_downs[] = {
      {f.UpDown3, 93, 228, 95},   {f.UpDown4, 213, 228, 95}, {f.UpDown5, 337, 228, 95},
      {f.UpDown6, 93, 292, 95},   {f.UpDown7, 213, 292, 95}, {f.UpDown8, 337, 292, 95},
      {f.UpDown9, 129, 420, 255},
  };
  for (const auto& u : up_downs) {
    EXPECT_EQ(u.up_down->Left(), u.left) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Top(), u.top) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Width(), 17) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Height(), 21) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Min(), 0) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Max(), u.max) << u.up_down->Name();
    EXPECT_EQ(u.up_down->Position(), 0) << u.up_down->Name();
  }

  const struct {
    TButton* button;
    const char* caption;
    int left, top;
  } buttons[] = {
      {f.Button9, "RD", 24, 252},   {f.Button10, "WR", 64, 252},  {f.Button11, "RD", 140, 252},
      {f.Button12, "WR", 180, 252}, {f.Button13, "RD", 272, 252}, {f.Button14, "WR", 312, 252},
      {f.Button15, "RD", 24, 316},  {f.Button16, "WR", 64, 316},  {f.Button17, "RD", 140, 316},
      {f.Button18, "WR", 180, 316}, {f.Button19, "RD", 268, 316}, {f.Button20, "WR", 308, 316},
      {f.Button21, "RD", 40, 380},  {f.Button22, "RD", 160, 380}, {f.Button23, "RD", 284, 380},
      {f.Button24, "RD", 60, 444},  {f.Button25, "WR", 100, 444},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->Caption(), b.caption) << b.button->Name();
    EXPECT_EQ(b.button->Left(), b.left) << b.button->Name();
    EXPECT_EQ(b.button->Top(), b.top) << b.button->Name();
    EXPECT_EQ(b.button->Width(), 36) << b.button->Name();
    EXPECT_EQ(b.button->Height(), 18) << b.button->Name();
  }

  EXPECT_EQ(f.RadioGroup5->Caption(), "Variable D");
  ASSERT_EQ(f.RadioGroup5->Items().Count(), 2);
  EXPECT_EQ(f.RadioGroup5->Items().Strings(0), "register 3C");
  EXPECT_EQ(f.RadioGroup5->Items().Strings(1), "LED TEST ADC");
  EXPECT_EQ(f.RadioGroup5->ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup5->Left(), 192);
  EXPECT_EQ(f.RadioGroup5->Top(), 408);
  EXPECT_EQ(f.RadioGroup5->Width(), 121);
  EXPECT_EQ(f.RadioGroup5->Height(), 57);
  EXPECT_EQ(f.FEditDirty, 0u);
  EXPECT_FALSE(f.FSettingPos);
}

struct TypedCase {
  int member;
  std::uint8_t before;  // the value shown before typing
  const char* typed;
  const char* shown;     // after leaving the edit
  std::uint8_t written;  // by the "WR" click that left it
};

// Typing, then "WR": the click leaves the edit first, so the typed number, limited to the
// member's range, is shown and written; a text without a number shows the value again.
TEST_F(EngineRegistersTest, TypedNumberIsLimitedShownAndWritten) {
  const TypedCase cases[] = {
      {kPc1, 0x00, "3g", "03", 0x03},       {kPc2, 0x00, "FF", "5F", 0x5F},
      {kStart1, 0x00, "FF", "5F", 0x5F},    {kVarD, 0x00, "FF", "FF", 0xFF},
      {kPc3, 0x10, "8000", "00", 0x00},     {kStart3, 0x00, "1005F", "5F", 0x5F},
      {kStart2, 0x00, " 0x2a", "2A", 0x2A}, {kVarD, 0x20, "-1", "00", 0x00},
      {kPc1, 0x00, "7FFF", "5F", 0x5F},     {kVarD, 0x00, "100", "FF", 0xFF},
      {kPc1, 0x21, "", "21", 0x21},         {kStart2, 0x07, "zz", "07", 0x07},
      {kVarD, 0x00, "+1a", "1A", 0x1A},     {kPc2, 0x30, "5F", "5F", 0x5F},
      {kStart1, 0x44, "0", "00", 0x00},     {kVarD, 0x99, "  ", "99", 0x99},
      {kPc3, 0x00, "0x", "00", 0x00},
  };
  for (const TypedCase& c : cases) {
    const std::string what = Name(c.member) + " typed '" + c.typed + "'";
    Load(c.member, c.before);
    Type(M(c.member).edit, c.typed);
    EXPECT_NE(W().FEditDirty & M(c.member).dirty_bit, 0u) << what;
    EXPECT_EQ(CommandsOf(1, [&] { Click(M(c.member).write); }),
              Cmds{WriteCommand(M(c.member).row, c.written)})
        << what;
    EXPECT_EQ(M(c.member).edit->Text(), c.shown) << what;
    EXPECT_EQ(M(c.member).up_down->Position(), c.written) << what;
    EXPECT_EQ(W().FEditDirty, 0u) << what;
  }
}

// Leaving the edit alone takes the number too, without writing.
TEST_F(EngineRegistersTest, LeavingTheEditTakesTheNumberWithoutWriting) {
  Type(W().LabeledEdit1, "3g");
  EXPECT_TRUE(CommandsOf(0, [&] { Leave(W().LabeledEdit1); }).empty());
  EXPECT_EQ(W().LabeledEdit1->Text(), "03");
  EXPECT_EQ(W().UpDown3->Position(), 3);
  EXPECT_EQ(W().FRegSet.GetValue(34), 0) << "the register keeps its value until WR";

  // Variable D keeps the form's "0" until its edit is left.
  EXPECT_EQ(W().LabeledEdit7->Text(), "0");
  W().LabeledEdit7->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return W().LabeledEdit7->Focused(); }, 5000));
  Leave(W().LabeledEdit7);
  EXPECT_EQ(W().LabeledEdit7->Text(), "00");
}

struct ArrowCase {
  int member;
  std::uint8_t before;  // the up-down's position, from "RD"
  const char* typed;    // nullptr: nothing typed
  bool up;
  const char* shown;
  int position;
};

// An arrow steps the typed number when the edit was changed, else the position; the shown
// value keeps to the range, the position steps from its own value within the range. At a
// bound the arrow has no direction, so the typed number is shown unstepped.
TEST_F(EngineRegistersTest, ArrowsStepTheShownNumber) {
  const ArrowCase cases[] = {
      {kPc1, 0x5F, nullptr, true, "5F", 95},   {kPc1, 0x00, nullptr, false, "00", 0},
      {kVarD, 0xFF, nullptr, true, "FF", 255}, {kVarD, 0x00, nullptr, true, "01", 1},
      {kPc2, 0x05, "10", false, "0F", 4},      {kStart1, 0x05, "zz", true, "06", 6},
      {kPc3, 0x00, "70", true, "5F", 1},       {kStart3, 0x00, "3", false, "03", 0},
      {kVarD, 0x10, "FF", true, "FF", 0x11},   {kStart2, 0x5F, "2", true, "02", 95},
  };
  for (const ArrowCase& c : cases) {
    const std::string what =
        Name(c.member) + (c.typed ? std::string(" typed '") + c.typed + "'" : "") + (c.up ? " up" : " down");
    Load(c.member, c.before);
    if (c.typed) Type(M(c.member).edit, c.typed);
    EXPECT_TRUE(CommandsOf(0, [&] { Arrow(M(c.member).up_down, c.up); }).empty()) << what;
    EXPECT_EQ(M(c.member).edit->Text(), c.shown) << what;
    EXPECT_EQ(M(c.member).up_down->Position(), c.position) << what;
    Leave(M(c.member).edit);
  }
}

// 40 typed into "Start address 2", the up arrow (the edit keeps the focus), then "WR".
TEST_F(EngineRegistersTest, ArrowAfterTypingThenWriteTakesTheShownNumber) {
  Type(W().LabeledEdit9, "40");
  Arrow(W().UpDown7, true);
  EXPECT_TRUE(W().LabeledEdit9->Focused());
  EXPECT_EQ(W().LabeledEdit9->Text(), "41");
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button18); }), Cmds{WriteCommand(53, 0x41)});
  EXPECT_EQ(W().LabeledEdit9->Text(), "41");
  EXPECT_EQ(W().UpDown7->Position(), 0x41);
  EXPECT_EQ(Chip().Register(0x4D), 0x41);
}

// A changing handler clears the bits of every member: the typed 40 of program counter 1 is
// dropped by an arrow click of program counter 2.
TEST_F(EngineRegistersTest, AnyArrowClearsEveryMembersTypedState) {
  Load(kPc2, 0x07);  // the text that "RD" shows sets program counter 2's bit
  Type(W().LabeledEdit1, "40");
  ASSERT_EQ(W().FEditDirty, 0x03u);
  Arrow(W().UpDown4, true);  // edit 1 keeps the focus
  EXPECT_EQ(W().LabeledEdit2->Text(), "08");
  EXPECT_EQ(W().FEditDirty & 0x01u, 0u);
  Arrow(W().UpDown3, true);
  EXPECT_EQ(W().LabeledEdit1->Text(), "01") << "stepped from the position, 40 replaced";
  EXPECT_EQ(W().UpDown3->Position(), 1);
}

// A click on a control that takes the focus runs the exit of the edit that had it first.
// "Program counter 1" holds 05 (written); 00 typed into it and the focus left there; a
// click elsewhere; engine 1's "Step", whose read of the counter answers 05: the exit made
// 0 the value, so the read moves the up-down to 5 and shows 05, and "WR" writes 05. Engine
// 1 runs for the "Step" ("Run", item 2 of its group).
TEST_F(EngineRegistersTest, AClickThatTakesTheFocusLeavesTheEditBeforeItsHandler) {
  const struct {
    const char* what;
    int mode_before;  // of engine 1
    std::function<void()> click;
    Cmds sent;
  } cases[] = {
      {"\"Run\" of \"Engine 1\"", 0, [&] { Choose(W().RadioGroup6, 2); }, Cmds{"O320120"}},
      {"the \"scan\" check box", 2, [&] { QTest::mouseClick(W().CheckBox22->Handle(), Qt::LeftButton); },
       Cmds{}},
  };
  for (const auto& c : cases) {
    Choose(W().RadioGroup6, c.mode_before);
    ASSERT_EQ(W().RadioGroup6->ItemIndex(), c.mode_before);
    Load(kPc1, 0x00);
    Type(W().LabeledEdit1, "05");
    EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button10); }), Cmds{"O323705"}) << c.what;
    Type(W().LabeledEdit1, "00");
    EXPECT_EQ(CommandsOf(c.sent.size(), c.click), c.sent) << c.what;
    EXPECT_FALSE(W().LabeledEdit1->Focused()) << c.what;
    EXPECT_EQ(W().LabeledEdit1->Text(), "00") << c.what;
    EXPECT_EQ(W().UpDown3->Position(), 0) << c.what << ": the exit took the typed 00";
    EXPECT_EQ(CommandsOf(2, [&] { Click(W().SBtnStep1); }), (Cmds{"O320010", "I3237"})) << c.what;
    EXPECT_EQ(W().LabeledEdit1->Text(), "05") << c.what;
    EXPECT_EQ(W().UpDown3->Position(), 5) << c.what;
    EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button10); }), Cmds{"O323705"}) << c.what;
  }
}

struct ReadCase {
  int member;
  std::uint8_t chip;
  const char* shown;
  int position;
};

// "RD" shows the value read without range limit; the up-down holds it within its range.
TEST_F(EngineRegistersTest, ReadShowsTheRegister) {
  const ReadCase cases[] = {
      {kPc1, 0x12, "12", 0x12},  {kPc2, 0x5F, "5F", 95},    {kPc3, 0x01, "01", 1},
      {kStart1, 0x10, "10", 16}, {kStart2, 0x70, "70", 95}, {kStart3, 0xFF, "FF", 95},
      {kVarD, 0xC8, "C8", 200},  {kVarD, 0x00, "00", 0},
  };
  for (const ReadCase& c : cases) {
    const std::string what = Name(c.member) + " " + c.shown;
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(M(c.member).row)), c.chip);
    EXPECT_EQ(CommandsOf(1, [&] { Click(M(c.member).read); }), Cmds{ReadCommand(M(c.member).row)}) << what;
    EXPECT_EQ(M(c.member).edit->Text(), c.shown) << what;
    EXPECT_EQ(M(c.member).up_down->Position(), c.position) << what;
    EXPECT_EQ(W().FRegSet.GetValue(M(c.member).row), c.chip) << what;
    EXPECT_FALSE(W().FSettingPos) << what;
  }
}

// A start address above the range: "RD" shows 70, the up-down holds 95, "WR" writes 5F.
TEST_F(EngineRegistersTest, StartAddressAboveTheRangeWritesBackTheLimit) {
  Load(kStart3, 0x70);
  EXPECT_EQ(W().LabeledEdit10->Text(), "70");
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button20); }), Cmds{WriteCommand(54, 0x5F)});
  EXPECT_EQ(W().FRegSet.GetValue(54), 0x5F);
  EXPECT_EQ(W().LabeledEdit10->Text(), "70") << "WR does not show";
}

// A failed read shows the previous shadow value; "RD" rewrites the text only when the
// position moves.
TEST_F(EngineRegistersTest, FailedReadShowsThePreviousValue) {
  Load(kPc2, 0x2C);
  W().CheckBox6->SetChecked(false);  // EN pin off: the chip acknowledges nothing
  Chip().SetRegister(0x38, 0x11);
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button11); }), Cmds{ReadCommand(35)});
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(W().LabeledEdit2->Text(), "2C");
  EXPECT_EQ(W().UpDown4->Position(), 0x2C);
  EXPECT_EQ(LastHistory(), "Read I2C[32] 38 - FFFFFFFF");

  W().LabeledEdit2->SetText("zz");
  Click(W().Button11);
  EXPECT_EQ(W().LabeledEdit2->Text(), "zz") << "same position: the text stays";
}

// "WR" writes the up-down's position; a write the chip does not take is reported and still
// changes the shadow value.
TEST_F(EngineRegistersTest, WriteSendsThePosition) {
  Load(kVarD, 0x3C);
  Chip().SetRegister(0x3C, 0x00);
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button25); }), Cmds{WriteCommand(39, 0x3C)});
  EXPECT_EQ(Chip().Register(0x3C), 0x3C);
  EXPECT_EQ(Link(), "USB OK");

  Load(kPc1, 0x09);
  W().CheckBox6->SetChecked(false);
  Arrow(W().UpDown3, true);
  EXPECT_EQ(CommandsOf(1, [&] { Click(W().Button10); }), Cmds{WriteCommand(34, 0x0A)});
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(W().FRegSet.GetValue(34), 0x0A);
}

// "RD" and "WR" of a program counter or start address paint the program grid again (its
// marks move); those of variable D leave it alone.
TEST_F(EngineRegistersTest, CounterAndStartButtonsRepaintTheProgramGrid) {
  CountGridPaints();
  for (int k = kPc1; k <= kVarD; ++k) {
    for (TButton* b : {M(k).read, M(k).write}) {
      grid_paints_ = 0;
      Click(b);
      EXPECT_EQ(grid_paints_ > 0, k != kVarD) << Name(k) << " " << b->Caption() << ": " << grid_paints_;
    }
  }
}

// Variable A: "RD" reads the engine's row and shows it in its own edit only.
TEST_F(EngineRegistersTest, VariableAReadShowsTheEnginesValue) {
  const struct {
    TButton* button;
    TLabeledEdit* edit;
    int row;
    std::uint8_t value;
    const char* shown;
  } cases[] = {
      {W().Button23, W().LabeledEdit6, 48, 0x0A, "0A"},
      {W().Button21, W().LabeledEdit4, 46, 0xFE, "FE"},
      {W().Button22, W().LabeledEdit5, 47, 0x00, "00"},
  };
  for (const auto& c : cases) {
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(c.row)), c.value);
    const AnsiString before[3] = {W().LabeledEdit4->Text(), W().LabeledEdit5->Text(),
                                  W().LabeledEdit6->Text()};
    EXPECT_EQ(CommandsOf(1, [&] { Click(c.button); }), Cmds{ReadCommand(c.row)}) << c.row;
    EXPECT_EQ(c.edit->Text(), c.shown) << c.row;
    TLabeledEdit* const edits[3] = {W().LabeledEdit4, W().LabeledEdit5, W().LabeledEdit6};
    for (int e = 0; e < 3; ++e)
      if (edits[e] != c.edit) {
        EXPECT_EQ(edits[e]->Text(), before[e]) << c.row;
      }
  }
  // A failed read shows the previous value again.
  W().CheckBox6->SetChecked(false);
  Click(W().Button23);
  EXPECT_EQ(W().LabeledEdit6->Text(), "0A");
  EXPECT_EQ(Link(), "USB error 00");
}

// "Variable D" owns bit 7 of row 33 and keeps the other bits.
TEST_F(EngineRegistersTest, VariableDSourceWritesBit7) {
  const struct {
    std::uint8_t before;
    int item;
    std::uint8_t written;
  } cases[] = {{0x45, 1, 0xC5}, {0xC5, 0, 0x45}, {0x7F, 1, 0xFF}, {0x80, 0, 0x00}};
  for (const auto& c : cases) {
    Shadow(33, c.before);
    W().RefreshControls();
    ASSERT_EQ(W().RadioGroup5->ItemIndex(), c.item == 1 ? 0 : 1) << IntToHex(c.before, 2);
    EXPECT_EQ(CommandsOf(1, [&] { Choose(W().RadioGroup5, c.item); }), Cmds{WriteCommand(33, c.written)})
        << IntToHex(c.before, 2);
    EXPECT_EQ(W().FRegSet.GetValue(33), c.written);
  }
  EXPECT_TRUE(Questions().empty());
}

// The page refresh sets every register edit, variable A and the source group from the
// shadow values, writes nothing, and leaves FSettingPos clear.
TEST_F(EngineRegistersTest, RefreshShowsEveryEngineRegister) {
  const struct {
    int row;
    std::uint8_t value;
  } shadows[] = {{34, 0x01}, {35, 0x22}, {36, 0x5F}, {52, 0x10}, {53, 0x70}, {54, 0x00},
                 {46, 0x0A}, {47, 0xB0}, {48, 0x33}, {39, 0xE1}, {33, 0x80}};
  for (const auto& s : shadows) Shadow(s.row, s.value);
  W().LabeledEdit10->SetText("zz");  // start address 3 stays at 0: its text is not rewritten
  W().LabeledEdit6->SetText("zz");   // variable A is rewritten by every refresh
  const int lines = HistoryCount();
  EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty());
  EXPECT_EQ(HistoryCount(), lines);
  const struct {
    TLabeledEdit* edit;
    const char* shown;
    TUpDown* up_down;
    int position;
  } shown[] = {
      {W().LabeledEdit1, "01", W().UpDown3, 1},   {W().LabeledEdit2, "22", W().UpDown4, 0x22},
      {W().LabeledEdit3, "5F", W().UpDown5, 95},  {W().LabeledEdit8, "10", W().UpDown6, 16},
      {W().LabeledEdit9, "70", W().UpDown7, 95},  {W().LabeledEdit10, "zz", W().UpDown8, 0},
      {W().LabeledEdit7, "E1", W().UpDown9, 225}, {W().LabeledEdit4, "0A", nullptr, 0},
      {W().LabeledEdit5, "B0", nullptr, 0},       {W().LabeledEdit6, "33", nullptr, 0},
  };
  for (const auto& s : shown) {
    EXPECT_EQ(s.edit->Text(), s.shown) << s.edit->Name();
    if (s.up_down) {
      EXPECT_EQ(s.up_down->Position(), s.position) << s.up_down->Name();
    }
  }
  EXPECT_EQ(W().RadioGroup5->ItemIndex(), 1);
  EXPECT_FALSE(W().FSettingPos);
  EXPECT_EQ(W().FRegSet.GetValue(33), 0x80) << "the group's click wrote nothing";
}

}  // namespace
