// The chip settings, "INT pin config", "Status/Interupt" and "Gain control" groups against
// the simulated board.
#include <QImage>
#include <QWidget>
#include <functional>

#include "chip_settings_fixture.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/main_menu.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"

namespace {

// Drives the settings controls of the main window and checks two results: the exact commands the
// board receives, and the shadow value the window keeps for the row. The fixture opens the window
// on a plugged board before each test. A typical test loads a known value into chip and shadow,
// changes one control or clicks one button, then compares commands, shadow, controls and asked
// questions. Tests about failure drop the board only after that loading, because the loading
// itself needs a chip that answers. The lamp tests at the end read pixels from the painted status
// box instead of control states.
const AnsiString kReadAllQuestion = "Do you want to read all registers?";

// Every setting control writes the row's shadow value with only its own bits replaced.
TEST_F(ChipSettingsTest, EachSettingWritesOnlyItsBits) {
  // Starting from 0xFF shows whether a change clears a neighbour's bit, and starting from 0x00
  // shows whether it sets one. Multi-bit fields are replaced as a whole: for "Charge pump 1.5x"
  // the field 0x18 is cleared, 0xFF to 0xE7, and item 2 shifted by three puts 0x10 back, giving
  // 0xF7. "Threshold 300 mV" clears 0xC0 and sets 0x40, giving 0x7F.
  const BitCase cases[] = {
      {"Clock second internal", 33, 0x00, [](TForm1& f) { f.RadioGroup3->SetItemIndex(1); }, 0x01},
      {"Clock fourth internal", 33, 0x00, [](TForm1& f) { f.RadioGroup3->SetItemIndex(3); }, 0x03},
      {"Clock external", 33, 0xFF, [](TForm1& f) { f.RadioGroup3->SetItemIndex(0); }, 0xFC},
      {"Charge pump 1.5x", 33, 0xFF, [](TForm1& f) { f.RadioGroup2->SetItemIndex(2); }, 0xF7},
      {"Charge pump AUTO", 33, 0x00, [](TForm1& f) { f.RadioGroup2->SetItemIndex(3); }, 0x18},
      {"I2C autoincrement", 33, 0x00, [](TForm1& f) { f.CheckBox5->SetChecked(true); }, 0x40},
      {"Powersave", 33, 0x00, [](TForm1& f) { f.CheckBox15->SetChecked(true); }, 0x20},
      {"PWM powersave off", 33, 0xFF, [](TForm1& f) { f.CheckBox16->SetChecked(false); }, 0xFB},
      {"GPO", 38, 0x01, [](TForm1& f) { f.RadioButton2->SetChecked(true); }, 0x05},
      {"INT", 38, 0x05, [](TForm1& f) { f.RadioButton1->SetChecked(true); }, 0x01},
      {"INT HIGH", 38, 0xF0, [](TForm1& f) { f.CheckBox18->SetChecked(true); }, 0xF1},
      {"MASK_BUSY", 37, 0x81, [](TForm1& f) { f.CheckBox21->SetChecked(true); }, 0xC1},
      {"Threshold 100 mV", 62, 0x00, [](TForm1& f) { f.RadioGroup10->SetItemIndex(3); }, 0xC0},
      {"Threshold 300 mV", 62, 0xFF, [](TForm1& f) { f.RadioGroup10->SetItemIndex(1); }, 0x7F},
      {"Timer 50 ms", 62, 0x00, [](TForm1& f) { f.RadioGroup11->SetItemIndex(2); }, 0x10},
      {"Timer enable", 62, 0x00, [](TForm1& f) { f.CheckBox20->SetChecked(true); }, 0x04},
      {"Adaptive hysteresis off", 62, 0xFF, [](TForm1& f) { f.CheckBox19->SetChecked(false); }, 0xDF},
  };
  // The helper refreshes the controls before each change, so each starts from what `before` holds.
  // "Clock external" for instance starts at item 3, because the low two bits of 0xFF are 3, and
  // selecting item 0 is a real change.
  ExpectEachWritesOnlyItsBits(cases);
  // Row 0 keeps bit 6 clear throughout, so neither the changes nor the refreshes between them can
  // tick "Chip enabled" and raise its question.
  EXPECT_TRUE(Questions().empty());
}

// Ticking sets 0x40 in row 0 and unticking clears it: 0x2A becomes 0x6A and then 0x2A again. The
// single command after the tick also shows that the question, left at its preset answer, starts no
// reading.
TEST_F(ChipSettingsTest, ChipEnabledWritesBit6AndAsksOnlyWhenTicked) {
  Shadow(0, 0x2A);
  EXPECT_EQ(CommandsOf(1, [&] { W().CheckBox1->SetChecked(true); }),
            std::vector<std::string>{WriteCommand(0, 0x6A)});
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
  // Without this the question from ticking would still be listed and the check after unticking
  // would fail.
  dialogs_.ClearAsked();
  EXPECT_EQ(CommandsOf(1, [&] { W().CheckBox1->SetChecked(false); }),
            std::vector<std::string>{WriteCommand(0, 0x2A)});
  EXPECT_TRUE(Questions().empty());
}

// The order matters here: the enabling write goes out first, then the question is answered, then
// the 63 rows are read from row 0 on.
TEST_F(ChipSettingsTest, ReadAllQuestionOkReadsEveryRegister) {
  Chip().SetRegister(0x3E, 0x06);  // not the window's shadow until it is read
  // The answer has to be set beforehand, because the question opens inside the SetChecked call.
  dialogs_.SetNextAnswer(true);
  const auto commands = CommandsOf(1 + 63, [&] { W().CheckBox1->SetChecked(true); });
  ASSERT_EQ(commands.size(), 64u);
  EXPECT_EQ(commands.front(), WriteCommand(0, 0x40));
  EXPECT_EQ(commands[1], ReadCommand(0));
  // Row 41 is register 0x3E, so this value can have come only from the chip.
  EXPECT_EQ(W().FRegSet.GetValue(41), 0x06);
  EXPECT_TRUE(W().CheckBox9->Checked()) << "the refresh of Read all shows what was read";
  EXPECT_EQ(Questions().size(), 1u) << "Read all's own refresh asks nothing";
}

// The reset writes 0xFF to row 40 and changes no other shadow value by itself. Until the registers
// are read again, the window and the chip may therefore disagree.
TEST_F(ChipSettingsTest, ResetWritesFFAndAsksEveryTime) {
  Shadow(33, 0x18);
  W().RefreshControls();
  Chip().SetRegister(0x36, 0x18);
  EXPECT_EQ(CommandsOf(1, [&] { W().Button3->Click(); }), std::vector<std::string>{WriteCommand(40, 0xFF)});
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
  // Cancelled: the chip is back at its defaults, the window still shows what it had.
  EXPECT_EQ(Chip().Register(0x36), 0x00);
  // The shadow still holds 0x18, whose bits 3 and 4 give item 3 of the charge pump group.
  EXPECT_EQ(W().FRegSet.GetValue(33), 0x18);
  EXPECT_EQ(W().RadioGroup2->ItemIndex(), 3);

  board_.reset();  // no board: the question comes all the same
  dialogs_.ClearAsked();
  W().Button3->Click();
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
  EXPECT_EQ(Link(), "USB error 00");
}

// Both rows start with values that differ from the defaults, 0x18 for the charge pump and 0xC4 for
// threshold item 3 plus timer enable. Controls back at zero therefore prove that the reads came
// after the reset write.
TEST_F(ChipSettingsTest, ResetThenOkReadsTheChipsDefaults) {
  Shadow(33, 0x18);
  Shadow(62, 0xC4);
  W().RefreshControls();
  dialogs_.SetNextAnswer(true);
  const auto commands = CommandsOf(1 + 63, [&] { W().Button3->Click(); });
  ASSERT_EQ(commands.size(), 64u);
  EXPECT_EQ(commands.front(), WriteCommand(40, 0xFF));
  EXPECT_EQ(commands[1], ReadCommand(0));
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
  EXPECT_EQ(W().RadioGroup2->ItemIndex(), 0);
  EXPECT_EQ(W().RadioGroup10->ItemIndex(), 0);
  EXPECT_FALSE(W().CheckBox20->Checked());
}

// Without a board every write fails, but the shadow value holds what was sent, the link
// panel and the History memo say so, and "Chip enabled" still asks.
TEST_F(ChipSettingsTest, FailedWritesKeepTheValueSent) {
  // Shadow asserts a successful read, so it has to run before the board is removed.
  Shadow(33, 0x03);
  W().RefreshControls();
  board_.reset();
  const int lines = HistoryCount();
  W().CheckBox5->SetChecked(true);
  // The new value is built from the shadow, 0x03 with 0x40 added, and stays there although the
  // write failed. A later change of another control in this row starts from 0x43.
  EXPECT_EQ(W().FRegSet.GetValue(33), 0x43);
  EXPECT_EQ(Link(), "USB error 00");
  ASSERT_EQ(HistoryCount(), lines + 1);
  EXPECT_EQ(LastHistory(), "Write I2C[32] 36 - 43");
  EXPECT_EQ(ValueCell(33), "0100 0011");

  W().CheckBox1->SetChecked(true);
  EXPECT_EQ(W().FRegSet.GetValue(0), 0x40);
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
  EXPECT_EQ(Link(), "USB error 00");
}

TEST_F(ChipSettingsTest, FailedIntPinReadShowsThePreviousValues) {
  Shadow(38, 0x05);
  W().RefreshControls();
  W().RadioButton1->SetChecked(false);  // shown differently from the shadow value
  board_.reset();
  // The button refreshes the controls even when its read fails, and the shadow value 0x05 is then
  // what they show: bit 2 selects RadioButton2 and bit 0 ticks CheckBox18.
  W().Button32->Click();
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_TRUE(W().RadioButton2->Checked()) << "the refresh shows the shadow value again";
  EXPECT_TRUE(W().CheckBox18->Checked());
}

// A refresh that ticks the box raises the question just as a user's tick does, but it must not
// send the value back to the chip.
TEST_F(ChipSettingsTest, RefreshThatTicksChipEnabledAsksButWritesNothing) {
  Shadow(0, 0x40);
  const auto commands = CommandsOf(0, [&] { W().RefreshControls(); });
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(W().CheckBox1->Checked());
  EXPECT_EQ(Questions(), std::vector<AnsiString>{kReadAllQuestion});
}

// Here the refresh belongs to Read all, which has just read the registers, so the same tick raises
// no question.
TEST_F(ChipSettingsTest, ReadAllThatTicksChipEnabledAsksNothing) {
  Chip().SetRegister(0x00, 0x40);
  W().Readall1Click(W().Readall1);
  EXPECT_TRUE(W().CheckBox1->Checked());
  EXPECT_TRUE(Questions().empty());
}

// One row value and a predicate over the window that must hold once the controls have been
// refreshed from it.
struct ShownCase {
  int row;
  std::uint8_t value;
  std::function<bool(TForm1&)> shown;
  const char* what;
};

// The page refresh sets every control from the shadow values and writes nothing.
TEST_F(ChipSettingsTest, RefreshShowsTheShadowValues) {
  // Most values set a single bit or field, and many predicates also require a neighbouring control
  // to be off, which reveals swapped masks. 0xBF is the reverse: every bit but 0x40, so MASK_BUSY
  // must be clear.
  const ShownCase cases[] = {
      {38, 0x04, [](TForm1& f) { return f.RadioButton2->Checked() && !f.RadioButton1->Checked(); }, "GPO"},
      {38, 0x04, [](TForm1& f) { return !f.CheckBox18->Checked(); }, "INT HIGH unticked"},
      {38, 0x01, [](TForm1& f) { return f.RadioButton1->Checked() && !f.RadioButton2->Checked(); }, "INT"},
      {38, 0x01, [](TForm1& f) { return f.CheckBox18->Checked(); }, "INT HIGH ticked"},
      {33, 0x03, [](TForm1& f) { return f.RadioGroup3->ItemIndex() == 3; }, "fourth clock item"},
      {33, 0x10, [](TForm1& f) { return f.RadioGroup2->ItemIndex() == 2; }, "1.5x"},
      {33, 0x40, [](TForm1& f) { return f.CheckBox5->Checked() && !f.CheckBox15->Checked(); },
       "autoincrement"},
      {33, 0x20, [](TForm1& f) { return f.CheckBox15->Checked() && !f.CheckBox16->Checked(); }, "powersave"},
      {33, 0x04, [](TForm1& f) { return f.CheckBox16->Checked() && !f.CheckBox5->Checked(); },
       "PWM powersave"},
      {62, 0x80, [](TForm1& f) { return f.RadioGroup10->ItemIndex() == 2; }, "200 mV"},
      {62, 0x18, [](TForm1& f) { return f.RadioGroup11->ItemIndex() == 3; }, "infinite"},
      {62, 0x04, [](TForm1& f) { return f.CheckBox20->Checked() && !f.CheckBox19->Checked(); },
       "timer enable"},
      {62, 0x20, [](TForm1& f) { return f.CheckBox19->Checked() && !f.CheckBox20->Checked(); }, "hysteresis"},
      {37, 0x40, [](TForm1& f) { return f.CheckBox21->Checked(); }, "MASK_BUSY"},
      {37, 0xBF, [](TForm1& f) { return !f.CheckBox21->Checked(); }, "MASK_BUSY clear"},
  };
  // The window is kept between cases, so consecutive cases for row 38 must move the radio pair and
  // the tick in both directions.
  for (const ShownCase& c : cases) {
    Shadow(c.row, c.value);
    EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty()) << c.what;
    EXPECT_TRUE(c.shown(W())) << c.what;
  }
}

// No separate refresh is called: the button itself reads row 38 and updates the controls.
TEST_F(ChipSettingsTest, IntPinReadRefreshesThePair) {
  Chip().SetRegister(0x3B, 0x05);
  EXPECT_EQ(CommandsOf(1, [&] { W().Button32->Click(); }), std::vector<std::string>{ReadCommand(38)});
  EXPECT_TRUE(W().RadioButton2->Checked());
  EXPECT_TRUE(W().CheckBox18->Checked());
  EXPECT_EQ(ValueCell(38), "0000 0101");
}

// The lamp centres of PaintBox1: green when lit, the group's background when dark.
class StatusLampsTest : public ChipSettingsTest {
 protected:
  // Each pair is a corner in widget coordinates; LitMask samples 8 pixels right and 8 down from
  // it, so the lamp at {162, 26} is tested at (170, 34).
  static constexpr int kLamps[7][2] = {{2, 2}, {112, 2}, {2, 26}, {82, 26}, {162, 26}, {2, 50}, {122, 50}};
  // Each pass clears the lowest set bit, so the loop runs once per lit lamp: 0x05 goes to 0x04 and
  // then 0.
  int LitLamps() {
    int lit = 0;
    for (int mask = LitMask(); mask != 0; mask &= mask - 1) ++lit;
    return lit;
  }
  /// Bit i set when lamp i (in the order of kLamps) is lit.
  int LitMask() {
    const QImage image = W().PaintBox1->Handle()->grab().toImage();
    // The grabbed image is in device pixels. At a ratio of 1.5 the point x = 120 lies at 180 in
    // the image, and an unscaled position would miss the lamp.
    const qreal scale = image.devicePixelRatio();
    int mask = 0;
    for (int i = 0; i < 7; ++i) {
      const QColor c = image.pixelColor(int((kLamps[i][0] + 8) * scale), int((kLamps[i][1] + 8) * scale));
      if (c == QColor(0x00, 0xD0, 0x00)) mask |= 1 << i;
    }
    return mask;
  }
};

// Bit 6 is the mask setting and has no lamp, so 0xBF lights seven and 0x40 none.
TEST_F(StatusLampsTest, StatusReadShowsTheFlags) {
  const struct {
    std::uint8_t status;
    int lit;
  } cases[] = {{0x00, 0}, {0x40, 0}, {0xBF, 7}, {0x81, 2}, {0x30, 2}};
  for (const auto& c : cases) {
    Chip().SetRegister(0x3A, c.status);
    EXPECT_EQ(CommandsOf(1, [&] { W().Button31->Click(); }), std::vector<std::string>{ReadCommand(37)});
    EXPECT_EQ(W().FRegSet.GetValue(37), c.status);
    EXPECT_EQ(LitLamps(), c.lit) << "status " << int(c.status);
    EXPECT_EQ(W().CheckBox21->Checked(), (c.status & 0x40) != 0) << "status " << int(c.status);
  }
}

// Each flag lights its own lamp: the lamps in the table's order are 0x80, 0x08, 0x04,
// 0x02, 0x01, 0x20, 0x10.
TEST_F(StatusLampsTest, EachFlagLightsItsOwnLamp) {
  const std::uint8_t flags[7] = {0x80, 0x08, 0x04, 0x02, 0x01, 0x20, 0x10};
  for (int i = 0; i < 7; ++i) {
    Chip().SetRegister(0x3A, flags[i]);
    W().Button31->Click();
    // Comparing the whole mask catches a flag that lights the wrong lamp, which a count of one
    // would not.
    EXPECT_EQ(LitMask(), 1 << i) << "flag " << int(flags[i]);
  }
}

// The last check puts the panel's left edge exactly at the right edge of the paint box, with no
// gap or overlap.
TEST_F(StatusLampsTest, PaintBoxFillsTheGroupBesideItsPanel) {
  EXPECT_EQ(W().PaintBox1->Width(), 314);
  EXPECT_EQ(W().PaintBox1->Height(), 80);
  EXPECT_EQ(W().Panel5->Width(), 99);
  EXPECT_EQ(W().Panel5->Left() + W().Panel5->Width(), W().PaintBox1->Left() + 314 + 99);
}

TEST_F(StatusLampsTest, FailedStatusReadKeepsTheLamps) {
  Chip().SetRegister(0x3A, 0x3F);
  W().Button31->Click();
  // 0x3F has six bits set. The starting count must be right, or an unchanged count after the
  // failure would prove nothing.
  ASSERT_EQ(LitLamps(), 6);
  board_.reset();
  W().Button31->Click();
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(LitLamps(), 6);
}

}  // namespace
