// The "Temperature" and "LED test" groups against the simulated board, and the texts they
// show.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "chip_settings_fixture.h"
#include "rtl/float_text.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/up_down.h"
#include "window/measurement_text.h"

namespace {

// The locale's separator in place of the point of a expected text.
AnsiString Local(AnsiString text) {
  // The text is a copy, so the caller's stays as it is. One without a point, such as "-25", comes
  // back unchanged, which lets temperatures and volts share the same tables.
  for (char& c : text)
    if (c == '.') c = DecimalSeparator();
  return text;
}

// The byte is read as two's complement: 0xE7 is 231, and 231 - 256 = -25. The cases include both
// ends, 0x7F and 0x80, where the sign changes.
TEST(MeasurementText, TemperatureIsASignedByte) {
  const struct {
    std::uint8_t value;
    const char* text;
  } cases[] = {{0xE7, "-25"}, {0x7F, "127"}, {0x80, "-128"}, {0x00, "0"}, {0xFF, "-1"}, {0x19, "25"}};
  // The cast makes a failure print the number; an 8-bit value would be printed as a character.
  for (const auto& c : cases) EXPECT_EQ(TemperatureText(c.value), c.text) << int(c.value);
}

// The sign changes between 49 and 50: 49 x 0.03 - 1.49 = -0.02 and 50 x 0.03 - 1.49 = 0.01. No
// byte gives exactly zero, since 149 is not a multiple of 3.
TEST(MeasurementText, VoltsHaveTwoDecimals) {
  const struct {
    std::uint8_t value;
    const char* text;
  } cases[] = {{0, "-1.49"}, {49, "-0.02"}, {50, "0.01"}, {100, "1.51"}, {255, "6.16"}, {0x9C, "3.19"}};
  for (const auto& c : cases) EXPECT_EQ(VoltText(c.value), Local(c.text)) << int(c.value);
}

// value x 0.03 - 1.49 is a whole number of hundredths, 3 x value - 149: every byte's text
// is exactly that number with two decimals, none rounded the wrong way.
TEST(MeasurementText, EveryByteGivesItsHundredths) {
  for (int value = 0; value <= 255; ++value) {
    const int hundredths = 3 * value - 149;
    // The sign is split off first, because -2 / 100 is 0 in whole numbers and would lose its
    // minus. For value 49 the hundredths are -2, the magnitude is 2, and the parts "-", "0", the
    // separator, "0" and "2" make -0.02.
    const int magnitude = hundredths < 0 ? -hundredths : hundredths;
    const AnsiString expected = (hundredths < 0 ? "-" : "") + IntToStr(magnitude / 100) + DecimalSeparator() +
                                (magnitude % 100 < 10 ? "0" : "") + IntToStr(magnitude % 100);
    EXPECT_EQ(VoltText(static_cast<std::uint8_t>(value)), expected) << value;
  }
}

// The two functions are not exact inverses. Items 0 to 8 have equal codes, items 9 to 11 stand for
// 15 to 17, and item 12 for 31; an index outside 0 to 12 gives -1. In the other direction each
// code without an item of its own, such as 9 or 18, shows item 12.
TEST(MeasurementText, ChannelCodesAndItems) {
  const struct {
    int index;
    int code;
  } codes[] = {{0, 0}, {8, 8}, {9, 15}, {10, 16}, {11, 17}, {12, 31}, {-1, -1}, {13, -1}};
  for (const auto& c : codes) EXPECT_EQ(LedTestChannelCode(c.index), c.code) << c.index;
  const struct {
    int code;
    int item;
  } items[] = {{0, 0},   {8, 8},   {9, 12},  {12, 12}, {14, 12}, {15, 9},
               {16, 10}, {17, 11}, {18, 12}, {31, 12}, {0x23, 3}};
  // Only the low five bits of the code count: 0x23 & 0x1F is 3, so the flags above them can stay
  // in the argument.
  for (const auto& c : items) EXPECT_EQ(LedTestChannelItem(c.code), c.item) << c.code;
}

using MeasurementTest = ChipSettingsTest;

TEST_F(MeasurementTest, EachSettingWritesOnlyItsBits) {
  // Each case gives the register's row, its value before, the user's action and the value after.
  // Row 41 uses bit 2 for start, bit 1 for continuous and bit 0 for the sensor. Row 44 uses bits
  // 7, 6 and 5 for the check boxes and the low five bits for the channel. The start values have
  // other bits set that must survive: with 0xE3, item 9 is code 0x0F, so 0xE0 stays and the result
  // is 0xEF.
  const BitCase cases[] = {
      {"temperature start", 41, 0xF0, [](TForm1& f) { f.CheckBox8->SetChecked(true); }, 0xF4},
      {"temperature continuous", 41, 0x00, [](TForm1& f) { f.CheckBox9->SetChecked(true); }, 0x02},
      {"internal  sensor", 41, 0x07, [](TForm1& f) { f.RadioGroup4->SetItemIndex(0); }, 0x06},
      {"external  sensor", 41, 0x00, [](TForm1& f) { f.RadioGroup4->SetItemIndex(1); }, 0x01},
      {"LED test start", 44, 0x11, [](TForm1& f) { f.CheckBox10->SetChecked(true); }, 0x91},
      {"interruption", 44, 0x00, [](TForm1& f) { f.CheckBox11->SetChecked(true); }, 0x40},
      {"LED continuous off", 44, 0xFF, [](TForm1& f) { f.CheckBox12->SetChecked(false); }, 0xDF},
      {"VOUT", 44, 0xE3, [](TForm1& f) { f.ComboBox8->UserChose(9); }, 0xEF},
      {"NC", 44, 0x00, [](TForm1& f) { f.ComboBox8->UserChose(12); }, 0x1F},
      {"D9", 44, 0x1F, [](TForm1& f) { f.ComboBox8->UserChose(8); }, 0x08},
      {"INT pin", 44, 0x20, [](TForm1& f) { f.ComboBox8->UserChose(11); }, 0x31},
  };
  ExpectEachWritesOnlyItsBits(cases);
}

TEST_F(MeasurementTest, ReadButtonsShowTheShadowValue) {
  // The controls are named by pointers to members, so the table does not need a window; they are
  // applied to the current one in the loop.
  const struct {
    int row;
    std::uint8_t value;
    TButton* TChipSettingsLayout::*button;
    TEdit* TChipSettingsLayout::*edit;
    const char* text;
  } cases[] = {
      {42, 0xE7, &TChipSettingsLayout::Button1, &TChipSettingsLayout::Edit1, "-25"},
      {42, 0x80, &TChipSettingsLayout::Button1, &TChipSettingsLayout::Edit1, "-128"},
      {43, 0x7F, &TChipSettingsLayout::Button4, &TChipSettingsLayout::Edit2, "127"},
      {45, 50, &TChipSettingsLayout::Button6, &TChipSettingsLayout::Edit3, "0.01"},
      {45, 255, &TChipSettingsLayout::Button6, &TChipSettingsLayout::Edit3, "6.16"},
  };
  for (const auto& c : cases) {
    // The value is put into the chip and not into the window's copy, so the text checked below can
    // only come from a real read.
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(c.row)), c.value);
    // Exactly one command may go out, the read of this row; a second one or a write would make the
    // lists differ.
    EXPECT_EQ(CommandsOf(1, [&] { (W().*c.button)->Click(); }), std::vector<std::string>{ReadCommand(c.row)});
    EXPECT_EQ((W().*c.edit)->Text(), Local(c.text)) << c.row;
  }
  // Without the board the previous value is shown again and the link panel says why.
  board_.reset();
  // Emptied first, so that the text found afterwards must have been written by the click. The last
  // case left 255 in row 45, which is 6.16.
  W().Edit3->SetText("");
  W().Button6->Click();
  EXPECT_EQ(W().Edit3->Text(), Local("6.16"));
  EXPECT_EQ(Link(), "USB error 00");
}

TEST_F(MeasurementTest, FailedReadShowsThePreviousValueAgain) {
  const struct {
    int row;
    std::uint8_t value;
    TButton* TChipSettingsLayout::*button;
    TEdit* TChipSettingsLayout::*edit;
    const char* text;
  } cases[] = {
      {42, 0xE7, &TChipSettingsLayout::Button1, &TChipSettingsLayout::Edit1, "-25"},
      {43, 0x19, &TChipSettingsLayout::Button4, &TChipSettingsLayout::Edit2, "25"},
      {45, 100, &TChipSettingsLayout::Button6, &TChipSettingsLayout::Edit3, "1.51"},
  };
  // The values go in while the board is still there; after the reset below, the window's copy is
  // the only source for them.
  for (const auto& c : cases) Shadow(c.row, c.value);
  board_.reset();
  for (const auto& c : cases) {
    (W().*c.edit)->SetText("");
    // Counted anew for each case, since every click adds its own line.
    const int lines = HistoryCount();
    (W().*c.button)->Click();
    EXPECT_EQ((W().*c.edit)->Text(), Local(c.text)) << c.row;
    // The failed read must not replace the stored value, or the text would show a number that was
    // never measured.
    EXPECT_EQ(W().FRegSet.GetValue(c.row), c.value) << c.row;
    EXPECT_EQ(Link(), "USB error 00") << c.row;
    ASSERT_EQ(HistoryCount(), lines + 1) << c.row;
    // FFFFFFFF is -1 written with eight hex digits, so a failed read cannot be mistaken for a
    // byte, not even for FF.
    EXPECT_EQ(LastHistory(), "Read I2C[32] " + IntToHex(W().FRegSet.GetAddress(c.row), 2) + " - FFFFFFFF");
  }
}

TEST_F(MeasurementTest, ExternalTemperatureWriteTakesTheUpDownPosition) {
  // The cases run in this order on the same window and depend on it: "300" and "abc" expect 5
  // because the case before them left the up-down there.
  const struct {
    const char* typed;
    const char* shown;
    std::uint8_t written;
  } cases[] = {
      {"-1", "-1", 0xFF}, {"127", "127", 0x7F}, {"-128", "-128", 0x80},
      {"5", "5", 0x05},   {"300", "5", 0x05},  // not in range: the last valid position
      {"abc", "5", 0x05},                      // no number
  };
  for (const auto& c : cases) {
    W().Edit2->SetText(c.typed);
    EXPECT_EQ(CommandsOf(1, [&] { W().Button5->Click(); }),
              std::vector<std::string>{WriteCommand(43, c.written)})
        << c.typed;
    // The button also puts the number it has written back into the field, so a refused text does
    // not stay visible.
    EXPECT_EQ(W().Edit2->Text(), c.shown) << c.typed;
  }
}

// The up-down takes the number that a refresh puts into Edit2, also one that was never
// written, so a text that is no number then writes that one.
TEST_F(MeasurementTest, ExternalTemperatureWriteAfterRefreshTakesTheShownNumber) {
  W().Edit2->SetText("7");  // the up-down's position from an earlier use
  // The starting position must differ from the -25 that follows; otherwise the test could not tell
  // a followed refresh from a missed one.
  ASSERT_EQ(W().UpDown1->Position(), 7);
  Shadow(43, 0xE7);
  W().RefreshControls();
  ASSERT_EQ(W().Edit2->Text(), "-25");
  // A number with a letter behind it, an empty text and a lone minus: none is a whole number. Had
  // the up-down kept 7, the written byte would be 0x07 and not 0xE7.
  for (const char* typed : {"-25x", "", "-"}) {
    W().Edit2->SetText(typed);
    EXPECT_EQ(CommandsOf(1, [&] { W().Button5->Click(); }), std::vector<std::string>{WriteCommand(43, 0xE7)})
        << typed;
    EXPECT_EQ(W().Edit2->Text(), "-25") << typed;
  }
}

// Typed key by key, the texts on the way ("3", "30") are whole numbers in range too; "WR"
// writes the typed text only when it is such a number itself, else the number shown before.
TEST_F(MeasurementTest, ExternalTemperatureTypedKeyByKey) {
  // The refused texts all pass through valid numbers while they are typed: "-129" goes through -1
  // and -12, and "12a" through 12. None of these may be written; the fallback is the 5 shown
  // before the typing.
  const struct {
    const char* typed;
    const char* shown;
    std::uint8_t written;
  } cases[] = {
      {"300", "5", 0x05}, {"-129", "5", 0x05}, {"1000", "5", 0x05},  {"12a", "5", 0x05},
      {"42", "42", 0x2A}, {"-1", "-1", 0xFF},  {"127", "127", 0x7F}, {"-128", "-128", 0x80},
  };
  QWidget* edit = W().Edit2->Handle();
  for (const auto& c : cases) {
    // Every case begins with 5 again, so a case's fallback does not depend on the one before it.
    Shadow(43, 0x05);
    W().RefreshControls();
    ASSERT_EQ(W().Edit2->Text(), "5");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // the typing replaces the number
    QTest::keyClicks(edit, c.typed);
    // The field takes any text as typed. It is judged only when "WR" is pressed.
    ASSERT_EQ(W().Edit2->Text(), c.typed);
    // A real click and not Click(), so the press reaches the button the way a user's does, after
    // the keys.
    EXPECT_EQ(CommandsOf(1, [&] { QTest::mouseClick(W().Button5->Handle(), Qt::LeftButton); }),
              std::vector<std::string>{WriteCommand(43, c.written)})
        << c.typed;
    EXPECT_EQ(W().Edit2->Text(), c.shown) << c.typed;
  }
}

// Setting the text moves the up-down along, so a step starts from the number shown. At 127 and
// -128 a step outwards changes nothing and does not wrap round; -127 is written as 0x81.
TEST_F(MeasurementTest, ExternalTemperatureArrowsStayInRange) {
  const struct {
    const char* start;
    bool up;
    const char* shown;
    std::uint8_t written;
  } cases[] = {
      {"0", false, "-1", 0xFF},
      {"127", true, "127", 0x7F},
      {"-128", false, "-128", 0x80},
      {"-128", true, "-127", 0x81},
  };
  for (const auto& c : cases) {
    W().Edit2->SetText(c.start);
    if (c.up)
      W().UpDown1->StepUp();
    else
      W().UpDown1->StepDown();
    EXPECT_EQ(W().Edit2->Text(), c.shown) << c.start;
    EXPECT_EQ(CommandsOf(1, [&] { W().Button5->Click(); }),
              std::vector<std::string>{WriteCommand(43, c.written)})
        << c.start;
  }
}

TEST_F(MeasurementTest, RefreshShowsTheMeasurementRows) {
  // 0x07 sets the start, continuous and external sensor bits at once.
  Shadow(41, 0x07);
  Shadow(42, 0xE7);
  Shadow(43, 0x80);
  Shadow(44, 0xEC);  // channel code 12, no item of its own
  Shadow(45, 100);
  // Filling the controls must not look like a user's change: without that distinction every
  // refresh would write the registers back to the chip.
  EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty());
  EXPECT_EQ(W().Edit1->Text(), "-25");
  EXPECT_EQ(W().Edit2->Text(), "-128");
  EXPECT_EQ(W().Edit3->Text(), Local("1.51"));
  EXPECT_TRUE(W().CheckBox8->Checked());
  EXPECT_TRUE(W().CheckBox9->Checked());
  EXPECT_EQ(W().RadioGroup4->ItemIndex(), 1);
  // 0xEC is 1110 1100 in binary: the three top bits tick the three check boxes, and the low five
  // are 12, which falls back to the item "NC".
  EXPECT_TRUE(W().CheckBox10->Checked());
  EXPECT_TRUE(W().CheckBox11->Checked());
  EXPECT_TRUE(W().CheckBox12->Checked());
  EXPECT_EQ(W().ComboBox8->ItemIndex(), 12);
  EXPECT_EQ(W().ComboBox8->Text(), "NC");
}

TEST_F(MeasurementTest, TypedChannelTextWritesNothing) {
  Shadow(44, 0x03);
  W().RefreshControls();
  auto* box = static_cast<QComboBox*>(W().ComboBox8->Handle());
  // A Qt combo box has a line edit only while it is editable, and the typing below needs one.
  ASSERT_NE(box->lineEdit(), nullptr);
  // The log is emptied so that the check at the end sees only what the typing caused.
  board_->Device().ClearLog();
  const int lines = HistoryCount();
  QTest::keyClicks(box->lineEdit(), "x");
  // The text matches no item, and LedTestChannelCode has no code for -1, so there is nothing that
  // could be written.
  EXPECT_EQ(W().ComboBox8->ItemIndex(), -1);
  EXPECT_EQ(HistoryCount(), lines);
  EXPECT_EQ(W().FRegSet.GetValue(44), 0x03);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MeasurementTest, LayoutStatesBeforeTheFirstRefresh) {
  // A window without a board keeps the layout's states.
  board_.reset();
  // A second window is opened after the board is gone, since a window that has once met a board
  // may have been refreshed from it.
  OpenWindow();
  // No item is selected although the box shows "D1": until the first refresh, the text and the
  // index do not agree, so code must not take one for the other.
  EXPECT_EQ(W().ComboBox8->ItemIndex(), -1);
  EXPECT_EQ(W().ComboBox8->Text(), "D1");
  EXPECT_EQ(W().RadioGroup4->ItemIndex(), -1);
  EXPECT_EQ(W().Edit1->Text(), "0");
  // The limits are those of a signed byte, the same range that the "WR" button accepts.
  EXPECT_EQ(W().UpDown1->Min(), -128);
  EXPECT_EQ(W().UpDown1->Max(), 127);
  EXPECT_TRUE(W().RadioButton2->Checked());
  EXPECT_EQ(W().RadioGroup3->ItemIndex(), 0);
}

}  // namespace
