// The LED channel group and the master fader on the "Manual" sheet, through the window's
// own controls against the simulated board.
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <clocale>

#include "register_window_fixture.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/tab_control.h"
#include "ui/track_bar.h"

namespace {

using Cmds = std::vector<std::string>;

// Drives the controls of the LED channel group and the master fader, then compares the commands
// reaching the simulated board, the chip's registers, the history lines and the other controls.
// The window's shadow value of each register row links the parts: choosing a tab loads controls
// from shadow values, and a control's handler merges its bits into the shadow row and sends that.
// Tests mostly seed rows with `Shadow`, choose a tab to load them, act inside `CommandsOf` with
// the expected number of commands, and compare with `Write`. Rows 2 to 5 hold on and ratiometric
// bits shared between LEDs, rows 6, 15 and 24 start the per-LED control, PWM and current rows, and
// rows 49 to 51 belong to the faders.
class LedChannelsTest : public RegisterWindowTest {
 protected:
  // Leaves every test of the fixture with LED1 chosen, immediate mode on and an empty history, the
  // state that StartStateIsTheFormsAndLed1 checks. Tests that use LED1 without choosing a tab rely
  // on it.
  void SetUp() override {
    PlugBoard();
    OpenWindow();
  }
  /// The write command of `value` to register row `row`.
  std::string Write(int row, int value) {
    // Takes the address from the window's own table, so tests speak in rows. Row 15 lies at
    // address 16 hex, so Write(15, 7) gives "O321607".
    return "O32" + IntToHex(W().FRegSet.GetAddress(row), 2) + IntToHex(value, 2);
  }
  /// Gives row `row` the shadow value `value` by reading it from the chip.
  void Shadow(int row, int value) {
    // The chip is set first and then read through the window, so chip and shadow value agree
    // afterwards. The controls are not brought up to date by this helper; tests choose another tab
    // and come back for that. A failing ASSERT here leaves the helper but not the test that called
    // it.
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(row)),
                       static_cast<std::uint8_t>(value));
    ASSERT_EQ(W().ReadRegAndShow(row), value);
  }
  // Looks at the simulated chip directly, past the window and its shadow values, to prove that a
  // write really arrived.
  std::uint8_t ChipValue(int row) {
    return Chip().Register(static_cast<std::uint8_t>(W().FRegSet.GetAddress(row)));
  }
  /// Chooses a tab as the user's click on it does.
  static void ChooseTab(TTabControl* tabs, int index) {
    // QTabBar signals a change only when the index differs from the present one. Choosing the tab
    // that is already shown therefore loads nothing, which is why tests go to another channel and
    // back.
    tabs->Handle()->findChild<QTabBar*>("tabs")->setCurrentIndex(index);
  }
  void ChooseChannel(int t) { ChooseTab(W().TabControl1, t); }
  /// Types `text` into `edit` and presses its "WR" button.
  void Type(TEdit* edit, TButton* wr, const std::string& text) {
    // Setting the text alone sends nothing; the click runs the handler that parses it and moves
    // the slider.
    edit->SetText(text);
    QTest::mouseClick(wr->Handle(), Qt::LeftButton);
  }
  static void Key(TTrackBar* bar, Qt::Key key) { QTest::keyClick(bar->Handle(), key); }
  /// The end of a drag: the slider tells its position once more.
  static void EndDrag(TTrackBar* bar) { QTest::mouseRelease(bar->Handle(), Qt::LeftButton); }
  // Gives an empty string when no dialog was asked, since back() on an empty list is undefined.
  AnsiString LastMessage() {
    return dialogs_.AskedList().empty() ? AnsiString() : dialogs_.AskedList().back().text;
  }
};

TEST_F(LedChannelsTest, GroupsLieOnTheSheetBesideTheOtherControls) {
  ShowSheet(W().ManualSheet);
  TControl* sheet = W().ManualSheet;
  const TControl* mine[] = {W().TabControl1, W().GroupBox4, W().InitUsb};
  for (const TControl* c : mine) {
    const TRect r = c->BoundsRect();
    EXPECT_GE(r.Left, 0) << c->Name();
    EXPECT_GE(r.Top, 0) << c->Name();
    EXPECT_LE(r.Right, sheet->ClientWidth()) << c->Name();
    EXPECT_LE(r.Bottom, sheet->ClientHeight()) << c->Name();
    for (int i = 0; i < sheet->ControlCount(); ++i) {
      const TControl* other = sheet->Controls(i);
      if (other == c) continue;
      const TRect o = other->BoundsRect();
      // Two rectangles are apart when one ends at or before the start of the other in either
      // direction. Edges that merely touch count as apart, because the comparisons include
      // equality.
      const bool apart = r.Right <= o.Left || o.Right <= r.Left || r.Bottom <= o.Top || o.Bottom <= r.Top;
      EXPECT_TRUE(apart) << c->Name() << " overlaps " << other->Name();
    }
  }
}

TEST_F(LedChannelsTest, StartStateIsTheFormsAndLed1) {
  EXPECT_EQ(W().TabControl1->Tabs().Count(), 9);
  EXPECT_EQ(W().TabControl1->Tabs().Strings(8), "LED9");
  EXPECT_EQ(W().TabControl1->TabIndex(), 0);
  EXPECT_EQ(W().TabControl2->Tabs().Count(), 3);
  EXPECT_EQ(W().TabControl2->TabIndex(), 0);
  EXPECT_TRUE(W().UpdateCheckBox->Checked());
  EXPECT_FALSE(W().RefreshBtn->Enabled());
  EXPECT_EQ(W().ComboBox1->Items().Count(), 4);
  EXPECT_EQ(W().ComboBox1->Text(), "None");
  EXPECT_EQ(W().Label5->Caption(), "00");
  EXPECT_EQ(W().Edit4->Text(), "0");
  EXPECT_EQ(W().Edit5->Text(), "17.5") << "the form's text until the slider first moves";
  EXPECT_EQ(W().TrackBar3->Position(), 0);
  EXPECT_EQ(W().TrackBar2->Max(), 255);
  EXPECT_EQ(W().TrackBar1->Max(), 30);
  EXPECT_EQ(W().TrackBar4->Max(), 255);
  // The middle of 0 to 30 stands for a correction of zero; each step away from it is 0.1, so the
  // ends are -1.5 and 1.5.
  EXPECT_EQ(W().TrackBar1->Position(), 15);
  EXPECT_EQ(W().TrackBar2->Frequency(), 8);
  EXPECT_EQ(W().TrackBar3->Frequency(), 8);
  EXPECT_EQ(W().TrackBar1->Frequency(), 1);
  EXPECT_EQ(W().TrackBar4->Frequency(), 16);
  EXPECT_EQ(W().TrackBar4->Position(), 0);
  const struct {
    AnsiString shown, form;
  } captions[] = {{W().CheckBox2->Caption(), "LED on"},
                  {W().CheckBox3->Caption(), "Ratiometric dimming enabled"},
                  {W().CheckBox4->Caption(), "Logarithmic adjustment"},
                  {W().CheckBox7->Caption(), ""},
                  {W().UpdateCheckBox->Caption(), "Update immediately"},
                  {W().RefreshBtn->Caption(), "Update"},
                  {W().Button7->Caption(), "WR"},
                  {W().Button8->Caption(), "WR"},
                  {W().Button33->Caption(), "WR"},
                  {W().GroupBox4->Caption(), "Master fader"},
                  {W().ComboBox1->Items().Strings(3), "Group 3"},
                  {W().TabControl2->Tabs().Strings(2), "3"}};
  for (const auto& c : captions) EXPECT_EQ(c.shown, c.form);
  EXPECT_FALSE(W().TrackBar1->Enabled()) << "correction off";
  EXPECT_FALSE(W().CheckBox7->Checked());
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(LedChannelsTest, ChoosingAChannelLoadsItAndWritesNothing) {
  // The control byte holds the group in bits 7 and 6, the logarithmic flag in bit 5, the sign in
  // bit 4 and the size of the correction in tenths in bits 3 to 0. For example, D3 hex is group 3,
  // linear, negative, 3: the slider stands at 15 - 3 = 12 and the edit shows -0.3. A field of 10
  // hex is zero with the sign set, which shows the correction as on, while a field of 00 shows it
  // as off.
  const struct {
    int t, control;
    int position;
    bool enabled, log;
    int group;
    const char* factor;
  } cases[] = {{1, 0x25, 20, true, true, 0, "0.5"},
               {2, 0xD3, 12, true, false, 3, "-0.3"},
               {3, 0x10, 15, true, false, 0, "0"},
               {4, 0x00, 15, false, false, 0, "0"},
               {5, 0x5F, 0, true, false, 1, "-1.5"}};
  for (const auto& c : cases) {
    Shadow(6 + c.t, c.control);
    Shadow(15 + c.t, 0x80 + c.t);
    Shadow(24 + c.t, 175);
    const int before = HistoryCount();
    // Loading moves sliders and ticks boxes whose handlers write when the user moves them, so a
    // load that let those handlers through would show up here as commands and below as history
    // lines.
    const Cmds sent = CommandsOf(0, [&] { ChooseChannel(c.t); });
    EXPECT_TRUE(sent.empty()) << "LED" << c.t + 1;
    EXPECT_EQ(HistoryCount(), before);
    EXPECT_EQ(W().TrackBar1->Position(), c.position) << "LED" << c.t + 1;
    EXPECT_EQ(W().TrackBar1->Enabled(), c.enabled) << "LED" << c.t + 1;
    EXPECT_EQ(W().CheckBox7->Checked(), c.enabled) << "LED" << c.t + 1;
    EXPECT_EQ(W().CheckBox4->Checked(), c.log) << "LED" << c.t + 1;
    EXPECT_EQ(W().ComboBox1->ItemIndex(), c.group) << "LED" << c.t + 1;
    EXPECT_EQ(W().Edit6->Text(), c.factor) << "LED" << c.t + 1;
    EXPECT_EQ(W().TrackBar2->Position(), 0x80 + c.t);
    EXPECT_EQ(W().TrackBar3->Position(), 175);
    // LED1's rows are still zero, so passing through it puts the sliders back to their resting
    // positions. Without this, the current slider would stand at 175 from the previous case and
    // its check would prove nothing.
    ChooseChannel(0);
  }
}

TEST_F(LedChannelsTest, ChoosingAChannelShowsItsOwnBitsOfTheSharedRows) {
  // LED1 to LED8 use bits 0 to 7 of rows 5 (on) and 3 (ratiometric). LED9 does not fit and uses
  // bit 0 of rows 4 and 2.
  Shadow(5, 0x80);  // LED8 on
  Shadow(3, 0x01);  // LED1 ratiometric
  Shadow(4, 0x01);  // LED9 on
  const struct {
    int t;
    bool on, ratio;
  } cases[] = {{7, true, false}, {8, true, false}, {0, false, true}, {1, false, false}};
  for (const auto& c : cases) {
    // A detour over another tab makes the next choice a real change, so the channel is loaded
    // afresh from the shadow rows.
    ChooseChannel(c.t == 0 ? 1 : 0);
    ChooseChannel(c.t);
    EXPECT_EQ(W().CheckBox2->Checked(), c.on) << "LED" << c.t + 1;
    EXPECT_EQ(W().CheckBox3->Checked(), c.ratio) << "LED" << c.t + 1;
  }
}

TEST_F(LedChannelsTest, SlidersShowTheirValues) {
  // The texts are position * 100 / 255 for PWM, position / 10 for the current and (position - 15)
  // / 10 for the correction. Position 128 gives 50.196... percent. Successive positions of one
  // slider differ, because setting the present position again would not run the handler; that is
  // why 15, the start position of the correction slider, comes last.
  const struct {
    TTrackBar* bar;
    int position;
    TEdit* edit;
    const char* text;
  } cases[] = {{W().TrackBar2, 1, W().Edit4, "0.392156862745098"},
               {W().TrackBar2, 128, W().Edit4, "50.1960784313725"},
               {W().TrackBar2, 255, W().Edit4, "100"},
               {W().TrackBar3, 175, W().Edit5, "17.5"},
               {W().TrackBar3, 255, W().Edit5, "25.5"},
               {W().TrackBar1, 0, W().Edit6, "-1.5"},
               {W().TrackBar1, 14, W().Edit6, "-0.1"},
               {W().TrackBar1, 30, W().Edit6, "1.5"},
               {W().TrackBar1, 15, W().Edit6, "0"}};
  for (const auto& c : cases) {
    c.bar->SetPosition(c.position);
    EXPECT_EQ(c.edit->Text(), c.text) << c.bar->Name() << " at " << c.position;
  }
  const struct {
    int position;
    const char* hex;
  } hex[] = {{128, "80H"}, {255, "FFH"}, {10, "0AH"}};
  for (const auto& h : hex) {
    W().TrackBar2->SetPosition(h.position);
    EXPECT_EQ(W().Label5->Caption(), h.hex);
  }
}

TEST_F(LedChannelsTest, EachControlWritesItsOwnBitsAtOnce) {
  Shadow(5, 0x11);
  Shadow(3, 0x22);
  Shadow(2, 0xFF);  // LED9 ratiometric on, so that clearing it writes 0xFE
  Shadow(4, 0x00);
  Shadow(6 + 2, 0x45);
  Shadow(6 + 8, 0x80);
  struct Case {
    int t;
    std::function<void(TForm1&)> act;
    int row, value;
  };
  // The cases run in order and build on each other's results. LED3's control row goes from 45 to
  // 65 (logarithmic bit), to E5 (group 3) and to F5 hex (position 10 is -0.5, field 15). Row 5
  // goes from 11 to 15 with LED3's bit 2 and to 95 with LED8's bit 7. Reordering or dropping a
  // case changes the values expected after it.
  const Case cases[] = {
      {2, [](TForm1& w) { w.CheckBox2->SetChecked(true); }, 5, 0x15},
      {2, [](TForm1& w) { w.CheckBox3->SetChecked(true); }, 3, 0x26},
      {2, [](TForm1& w) { w.CheckBox4->SetChecked(true); }, 8, 0x65},
      {2, [](TForm1& w) { w.ComboBox1->UserChose(3); }, 8, 0xE5},
      {2, [](TForm1& w) { w.TrackBar2->SetPosition(200); }, 17, 200},
      {2, [](TForm1& w) { w.TrackBar3->SetPosition(99); }, 26, 99},
      {2, [](TForm1& w) { w.TrackBar1->SetPosition(10); }, 8, 0xF5},
      {7, [](TForm1& w) { w.CheckBox2->SetChecked(true); }, 5, 0x95},
      {7, [](TForm1& w) { w.CheckBox3->SetChecked(true); }, 3, 0xA6},
      {8, [](TForm1& w) { w.CheckBox2->SetChecked(true); }, 4, 0x01},
      {8, [](TForm1& w) { w.CheckBox3->SetChecked(false); }, 2, 0xFE},
      {8, [](TForm1& w) { w.ComboBox1->UserChose(1); }, 14, 0x40},
  };
  for (const auto& c : cases) {
    if (W().TabControl1->TabIndex() != c.t) ChooseChannel(c.t);
    const Cmds sent = CommandsOf(1, [&] { c.act(W()); });
    // The whole byte is compared, so a handler that disturbed the bits of another LED or another
    // field in the same row fails here.
    EXPECT_EQ(sent, Cmds{Write(c.row, c.value)}) << "LED" << c.t + 1 << " row " << c.row;
    EXPECT_EQ(ChipValue(c.row), c.value);
    EXPECT_EQ(LastHistory(),
              "Write I2C[32] " + IntToHex(W().FRegSet.GetAddress(c.row), 2) + " - " + IntToHex(c.value, 2));
  }
}

TEST_F(LedChannelsTest, CorrectionBoxWritesTheFieldAsTheSliderStands) {
  Shadow(6, 0x65);  // group 1, logarithmic, +0.5
  // LED1 is already chosen, so it has to be left and chosen again before its controls show the new
  // shadow value.
  ChooseChannel(1);
  ChooseChannel(0);
  ASSERT_TRUE(W().CheckBox7->Checked());
  ASSERT_EQ(W().TrackBar1->Position(), 20);
  // Position 15 with the box ticked is written as field 10 hex, not 00. The set sign bit keeps "on
  // with zero correction" distinct from "off": 65 becomes 70, clearing the box gives 60, and
  // ticking it brings 70 back. Group 1 and the logarithmic bit stay throughout.
  EXPECT_EQ(CommandsOf(1, [&] { W().TrackBar1->SetPosition(15); }), Cmds{Write(6, 0x70)});
  EXPECT_EQ(CommandsOf(1, [&] { W().CheckBox7->SetChecked(false); }), Cmds{Write(6, 0x60)});
  EXPECT_FALSE(W().TrackBar1->Enabled());
  EXPECT_EQ(W().TrackBar1->Position(), 15);
  EXPECT_EQ(CommandsOf(1, [&] { W().CheckBox7->SetChecked(true); }), Cmds{Write(6, 0x70)});
  EXPECT_TRUE(W().TrackBar1->Enabled());
}

TEST_F(LedChannelsTest, ClearingTheCorrectionBoxMovesTheSliderHomeWithOneWrite) {
  Shadow(6, 0x03);
  ChooseChannel(1);
  ChooseChannel(0);
  ASSERT_EQ(W().TrackBar1->Position(), 18);
  const int before = HistoryCount();
  // Clearing the box also moves the slider from 18 to 15, and the slider has a writing handler of
  // its own. Exactly one command and one history line show that the move home does not add a
  // second write.
  EXPECT_EQ(CommandsOf(1, [&] { W().CheckBox7->SetChecked(false); }), Cmds{Write(6, 0x00)});
  EXPECT_EQ(HistoryCount(), before + 1);
  EXPECT_EQ(W().Edit6->Text(), "0");
}

TEST_F(LedChannelsTest, TypedCorrectionMovesTheDisabledSlider) {
  ASSERT_FALSE(W().CheckBox7->Checked());
  // The typed value moves the slider by program, which works although the slider is disabled for
  // the user. The field follows the position: 18 is +0.3, so 03 is written while the box stays
  // clear.
  EXPECT_EQ(CommandsOf(1, [&] { Type(W().Edit6, W().Button33, "0.3"); }), Cmds{Write(6, 0x03)});
  EXPECT_EQ(W().TrackBar1->Position(), 18);
  EXPECT_FALSE(W().CheckBox7->Checked());
  ChooseChannel(1);
  ChooseChannel(0);
  // A load derives the box from the field, and any field other than zero counts as on. The same
  // register can thus show a clear box before the reload and a ticked one after it.
  EXPECT_TRUE(W().CheckBox7->Checked()) << "loading shows the correction as on";
  EXPECT_TRUE(W().TrackBar1->Enabled());
}

TEST_F(LedChannelsTest, DeferredModeWritesAllFiveOnUpdate) {
  Shadow(3, 0x80);
  Shadow(5, 0x01);
  // Unticking enables "Update" by itself, before any value has changed; the load that follows
  // disables it again, so the later check sees the effect of the handlers alone.
  W().UpdateCheckBox->SetChecked(false);
  EXPECT_TRUE(W().RefreshBtn->Enabled());
  ChooseChannel(1);  // LED2
  EXPECT_FALSE(W().RefreshBtn->Enabled()) << "loading a channel disables Update";
  const Cmds none = CommandsOf(0, [&] {
    W().TrackBar2->SetPosition(0x40);
    W().CheckBox2->SetChecked(true);
    W().ComboBox1->UserChose(2);
    W().CheckBox7->SetChecked(true);
    W().TrackBar1->SetPosition(13);
  });
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(W().RefreshBtn->Enabled());
  const Cmds sent = CommandsOf(5, [&] { QTest::mouseClick(W().RefreshBtn->Handle(), Qt::LeftButton); });
  // One update sends the five rows of the channel in ascending order, including those nobody
  // changed: row 3 keeps 80 and the current stays 0. Row 5 gains LED2's bit 1, so 01 becomes 03.
  // Row 7 combines group 2 (80) with position 13, which is -0.2 or field 12.
  EXPECT_EQ(sent,
            (Cmds{Write(3, 0x80), Write(5, 0x03), Write(7, 0x80 | 0x12), Write(16, 0x40), Write(25, 0)}));
  EXPECT_FALSE(W().RefreshBtn->Enabled());
}

// In deferred mode each handler of the group writes nothing and enables "Update".
TEST_F(LedChannelsTest, DeferredModeEveryHandlerOnlyEnablesUpdate) {
  W().UpdateCheckBox->SetChecked(false);
  const struct {
    const char* what;
    std::function<void(TForm1&)> act;
  } cases[] = {
      {"LED on", [](TForm1& w) { w.CheckBox2->SetChecked(true); }},
      {"ratiometric", [](TForm1& w) { w.CheckBox3->SetChecked(true); }},
      {"logarithmic", [](TForm1& w) { w.CheckBox4->SetChecked(true); }},
      {"group", [](TForm1& w) { w.ComboBox1->UserChose(2); }},
      {"PWM", [](TForm1& w) { w.TrackBar2->SetPosition(9); }},
      {"current", [](TForm1& w) { w.TrackBar3->SetPosition(9); }},
      {"correction on", [](TForm1& w) { w.CheckBox7->SetChecked(true); }},
      {"typed correction",
       [](TForm1& w) {
         w.Edit6->SetText("0.4");
         w.Button33->Click();
       }},
  };
  for (const auto& c : cases) {
    // The reload drops the pending values of the previous case and disables "Update", so each
    // handler has to enable the button on its own.
    ChooseChannel(1);
    ChooseChannel(0);
    ASSERT_FALSE(W().RefreshBtn->Enabled());
    const int before = HistoryCount();
    EXPECT_TRUE(CommandsOf(0, [&] { c.act(W()); }).empty()) << c.what;
    EXPECT_EQ(HistoryCount(), before) << c.what;
    EXPECT_TRUE(W().RefreshBtn->Enabled()) << c.what;
  }
}

TEST_F(LedChannelsTest, DeferredValuesAreDroppedByAnotherTabAndByTickingImmediateAgain) {
  W().UpdateCheckBox->SetChecked(false);
  W().TrackBar2->SetPosition(99);
  ASSERT_TRUE(W().RefreshBtn->Enabled());
  EXPECT_TRUE(CommandsOf(0, [&] { ChooseChannel(4); }).empty());
  EXPECT_FALSE(W().RefreshBtn->Enabled());
  ChooseChannel(0);
  // Only the slider held the 99; the shadow value was not touched, so loading LED1 again shows 0.
  EXPECT_EQ(W().TrackBar2->Position(), 0) << "the pending value is gone";

  W().TrackBar3->SetPosition(50);
  EXPECT_TRUE(CommandsOf(0, [&] { W().UpdateCheckBox->SetChecked(true); }).empty());
  EXPECT_FALSE(W().RefreshBtn->Enabled());
  // The current of 50 that was pending when the box was ticked is not sent along with the next
  // change.
  EXPECT_EQ(CommandsOf(1, [&] { W().TrackBar2->SetPosition(7); }), Cmds{Write(15, 7)}) << "only its own row";
}

// The slider's handler replaces the typed text by the value it stands for and writes the
// register (LED1, correction off: the field follows the position alone).
TEST_F(LedChannelsTest, TypedValuesSetTheirSliders) {
  // Values halfway between two steps go to the even one: 10 percent is 25.5 and gives 26, 30
  // percent is 76.5 and gives 76, and 0.25 is 2.5 tenths and gives 2. Leading blanks are skipped
  // and parsing stops at the first character that does not belong to a number, so "50abc" is 50
  // and "1,5" is 1. Negative corrections set the sign bit: -0.25 gives position 13 and field 12
  // hex.
  const struct {
    TEdit* edit;
    TButton* wr;
    TTrackBar* bar;
    const char* text;
    int position;
    const char* shown;
    int row, value;
  } cases[] = {{W().Edit4, W().Button7, W().TrackBar2, "10", 26, "10.1960784313725", 15, 26},
               {W().Edit4, W().Button7, W().TrackBar2, "30", 76, "29.8039215686275", 15, 76},
               {W().Edit4, W().Button7, W().TrackBar2, "50", 128, "50.1960784313725", 15, 128},
               {W().Edit4, W().Button7, W().TrackBar2, "70", 178, "69.8039215686274", 15, 178},
               {W().Edit4, W().Button7, W().TrackBar2, "90", 230, "90.1960784313725", 15, 230},
               {W().Edit4, W().Button7, W().TrackBar2, "100", 255, "100", 15, 255},
               {W().Edit4, W().Button7, W().TrackBar2, "  0", 0, "0", 15, 0},
               {W().Edit4, W().Button7, W().TrackBar2, "50abc", 128, "50.1960784313725", 15, 128},
               {W().Edit5, W().Button8, W().TrackBar3, "25.5", 255, "25.5", 24, 255},
               {W().Edit5, W().Button8, W().TrackBar3, "0.25", 2, "0.2", 24, 2},
               {W().Edit5, W().Button8, W().TrackBar3, "0.75", 8, "0.8", 24, 8},
               {W().Edit6, W().Button33, W().TrackBar1, "-1.5", 0, "-1.5", 6, 0x1F},
               {W().Edit6, W().Button33, W().TrackBar1, "1.5", 30, "1.5", 6, 0x0F},
               {W().Edit6, W().Button33, W().TrackBar1, "-0.25", 13, "-0.2", 6, 0x12},
               {W().Edit6, W().Button33, W().TrackBar1, "1.25", 27, "1.2", 6, 0x0C},
               {W().Edit6, W().Button33, W().TrackBar1, "1,5", 25, "1", 6, 0x0A}};
  for (const auto& c : cases) {
    // Moves the slider off the target first, so that the typed value causes a change and therefore
    // a write. This move sends its own command, which stays outside the recorded part.
    c.bar->SetPosition(c.position == 1 ? 2 : 1);
    const Cmds sent = CommandsOf(1, [&] { Type(c.edit, c.wr, c.text); });
    EXPECT_EQ(c.bar->Position(), c.position) << c.text;
    EXPECT_EQ(c.edit->Text(), c.shown) << c.text;
    EXPECT_EQ(sent, Cmds{Write(c.row, c.value)}) << c.text;
  }
  EXPECT_TRUE(dialogs_.AskedList().empty());
}

TEST_F(LedChannelsTest, BadTypedValuesGiveAMessageAndChangeNothing) {
  // The message gives the number with one decimal, so -1.51 is reported as -1.5 although -1.5
  // itself is accepted. Text without a number is quoted as typed, blanks included, which leaves
  // the empty text with just the leading space of the message.
  const struct {
    TEdit* edit;
    TButton* wr;
    TTrackBar* bar;
    const char* text;
    const char* message;
  } cases[] = {{W().Edit4, W().Button7, W().TrackBar2, "101", "101.0 is out of range"},
               {W().Edit4, W().Button7, W().TrackBar2, "150", "150.0 is out of range"},
               {W().Edit4, W().Button7, W().TrackBar2, "-2", "-2.0 is out of range"},
               {W().Edit4, W().Button7, W().TrackBar2, "100.5", "101.0 is out of range"},
               {W().Edit4, W().Button7, W().TrackBar2, "abc", "abc is not valid number"},
               {W().Edit4, W().Button7, W().TrackBar2, "", " is not valid number"},
               {W().Edit4, W().Button7, W().TrackBar2, "   ", "    is not valid number"},
               {W().Edit5, W().Button8, W().TrackBar3, "25.6", "25.6 is out of range"},
               {W().Edit6, W().Button33, W().TrackBar1, "1.6", "1.6 is out of range"},
               {W().Edit6, W().Button33, W().TrackBar1, "-1.51", "-1.5 is out of range"}};
  for (const auto& c : cases) {
    const int position = c.bar->Position();
    const Cmds sent = CommandsOf(0, [&] { Type(c.edit, c.wr, c.text); });
    EXPECT_EQ(LastMessage(), c.message) << c.text;
    EXPECT_TRUE(sent.empty()) << c.text;
    EXPECT_EQ(c.bar->Position(), position) << c.text;
    // The rejected text stays in the edit, unlike an accepted one, which the slider's handler
    // replaces.
    EXPECT_EQ(c.edit->Text(), c.text) << c.text;
  }
}

// A user's locale with a decimal comma: the edits still show and read a decimal point; the
// out-of-range message writes the number with the locale's separator.
TEST_F(LedChannelsTest, CommaLocaleKeepsThePointInTheEdits) {
  // Copied into a string because a later setlocale call may overwrite the buffer that the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  if (!comma) {
    std::setlocale(LC_NUMERIC, previous.c_str());
    GTEST_SKIP() << "no locale with a decimal comma";
  }
  W().TrackBar3->SetPosition(1);
  const Cmds sent = CommandsOf(1, [&] { Type(W().Edit5, W().Button8, "17.5"); });
  const AnsiString shown = W().Edit5->Text();
  Type(W().Edit5, W().Button8, "25.6");
  const AnsiString message = LastMessage();
  // The locale belongs to the whole process, so it is put back before the checks, and on the skip
  // path too; tests that run later would otherwise inherit the comma. The results were captured
  // beforehand for this reason.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(sent, Cmds{Write(24, 175)});
  EXPECT_EQ(shown, "17.5");
  EXPECT_EQ(message, "25,6 is out of range");
}

TEST_F(LedChannelsTest, HugeTypedValueIsOutOfRange) {
  Type(W().Edit4, W().Button7, "1e39");  // beyond single precision
  EXPECT_EQ(W().TrackBar2->Position(), 0);
  ASSERT_EQ(dialogs_.AskedList().size(), 1u);
  // Looks for the ending alone, because the test does not fix how such a large number is printed.
  EXPECT_NE(LastMessage().find(" is out of range"), std::string::npos) << LastMessage();
}

TEST_F(LedChannelsTest, TypedValueAtThePresentPositionWritesNothing) {
  W().TrackBar2->SetPosition(128);
  // 50.1 percent is 127.755 and rounds to 128, where the slider already stands. With no change of
  // position its handler does not run, so nothing is written and the typed text is not replaced by
  // 50.196...
  const Cmds sent = CommandsOf(0, [&] { Type(W().Edit4, W().Button7, "50.1"); });
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(W().Edit4->Text(), "50.1");
}

TEST_F(LedChannelsTest, EveryNotificationOfTheUsersSliderWrites) {
  const Cmds sent = CommandsOf(3, [&] {
    Key(W().TrackBar2, Qt::Key_Right);
    Key(W().TrackBar2, Qt::Key_Right);
    EndDrag(W().TrackBar2);
  });
  // The release at the end repeats position 2 and is written again; equal values are not filtered
  // out.
  EXPECT_EQ(sent, (Cmds{Write(15, 1), Write(15, 2), Write(15, 2)}));
}

TEST_F(LedChannelsTest, FailedWriteKeepsTheControlAndTheValueSent) {
  // With the board gone every transfer fails, but the shadow value still takes what was sent.
  // Later handlers build on it: clearing the box brings row 5 back from 01 to 00.
  board_.reset();
  W().CheckBox2->SetChecked(true);
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_TRUE(W().CheckBox2->Checked());
  EXPECT_EQ(W().FRegSet.GetValue(5), 0x01);
  W().CheckBox3->SetChecked(true);
  EXPECT_EQ(W().FRegSet.GetValue(3), 0x01);
  W().CheckBox2->SetChecked(false);
  EXPECT_EQ(W().FRegSet.GetValue(5), 0x00);

  const int before = HistoryCount();
  W().TrackBar4->SetPosition(60);
  EXPECT_EQ(Link(), "USB error 00");
  // The history records the attempted write even though it failed.
  EXPECT_EQ(HistoryCount(), before + 1);
  EXPECT_EQ(LastHistory(), "Write I2C[32] 48 - 3C");
  EXPECT_EQ(W().TrackBar4->Position(), 60);
  EXPECT_EQ(W().FRegSet.GetValue(49), 60);
}

TEST_F(LedChannelsTest, EditorReadAndWriteReloadTheGroup) {
  ChooseRow(15);
  Chip().SetRegister(0x16, 0x33);
  const Cmds read = CommandsOf(1, [&] { QTest::mouseClick(W().ReadBtn->Handle(), Qt::LeftButton); });
  EXPECT_EQ(read, Cmds{"I3216"}) << "the loading writes nothing";
  EXPECT_EQ(W().TrackBar2->Position(), 0x33);
  EXPECT_EQ(W().Label5->Caption(), "33H");
  EXPECT_EQ(W().HexValLbl->Caption(), "33H") << "the loading leaves the editor as the read showed it";

  ChooseRow(24);
  // Row 24 is still zero, so toggling bit 7 makes the edited value 80 hex, that is 128 or 12.8 on
  // the current slider.
  QTest::mouseClick(W().BitBtn(7)->Handle(), Qt::LeftButton);
  const Cmds written = CommandsOf(1, [&] { QTest::mouseClick(W().WriteBtn->Handle(), Qt::LeftButton); });
  EXPECT_EQ(written, Cmds{Write(24, 0x80)});
  EXPECT_EQ(W().TrackBar3->Position(), 0x80);
  EXPECT_EQ(W().Edit5->Text(), "12.8");
}

// "RD" that gets no value keeps the bit editor's toggles, also when the LED group's loading
// after it runs the group's handlers (LED1 with correction off ticks and clears the box).
TEST_F(LedChannelsTest, FailedReadKeepsTheEditorThroughTheLoading) {
  ChooseRow(5);
  QTest::mouseClick(W().BitBtn(3)->Handle(), Qt::LeftButton);
  ASSERT_EQ(W().HexValLbl->Caption(), "08H");
  board_.reset();
  QTest::mouseClick(W().ReadBtn->Handle(), Qt::LeftButton);
  EXPECT_EQ(W().HexValLbl->Caption(), "08H");
  EXPECT_EQ(W().FEditValue, 0x08);
  EXPECT_TRUE(W().BitBtn(3)->Down());
  EXPECT_EQ(W().WriteBtn->Font().Color(), clRed);
  EXPECT_FALSE(W().CheckBox7->Checked());
}

TEST_F(LedChannelsTest, TypedGroupTextChangesNoGroup) {
  Shadow(6, 0x85);
  ChooseChannel(1);
  ChooseChannel(0);
  EXPECT_TRUE(CommandsOf(0, [&] { W().ComboBox1->UserTyped(); }).empty());
  W().UpdateCheckBox->SetChecked(false);
  // Unticking the box above has enabled the button, so it is disabled by hand to see whether
  // typing would enable it.
  W().RefreshBtn->SetEnabled(false);
  W().ComboBox1->UserTyped();
  EXPECT_FALSE(W().RefreshBtn->Enabled());
  W().CheckBox4->SetChecked(true);
  const Cmds sent = CommandsOf(5, [&] { W().RefreshBtn->Click(); });
  ASSERT_EQ(sent.size(), 5u);
  // The third of the five commands is the control row, after rows 3 and 5. The shadow value 85
  // gains the logarithmic bit 20 and becomes A5, with group 2 intact.
  EXPECT_EQ(sent[2], Write(6, 0xA5)) << "the register's group stays";
}

// Master fader.

TEST_F(LedChannelsTest, FaderWritesAtOnceAlsoInDeferredMode) {
  W().UpdateCheckBox->SetChecked(false);
  const Cmds sent = CommandsOf(3, [&] {
    Key(W().TrackBar4, Qt::Key_Right);
    Key(W().TrackBar4, Qt::Key_Right);
    EndDrag(W().TrackBar4);
  });
  // As with the PWM slider, the release repeats the last position, and here deferred mode holds
  // nothing back.
  EXPECT_EQ(sent, (Cmds{Write(49, 1), Write(49, 2), Write(49, 2)}));
  EXPECT_EQ(ChipValue(49), 2);
}

TEST_F(LedChannelsTest, ChoosingAFaderWritesItsShadowValueWhenTheSliderMoves) {
  W().TrackBar4->SetPosition(100);
  Shadow(50, 40);
  Shadow(51, 100);
  // The slider moves from 100 to row 50's value of 40, and the move runs the handler, which writes
  // 40 back to the row just chosen.
  EXPECT_EQ(CommandsOf(1, [&] { ChooseTab(W().TabControl2, 1); }), Cmds{Write(50, 40)});
  EXPECT_EQ(W().TrackBar4->Position(), 40);
  // Puts the slider on the value row 51 already holds. Choosing the third tab then moves nothing,
  // so no write and no history line follow.
  W().TrackBar4->SetPosition(100);
  const int before = HistoryCount();
  EXPECT_TRUE(CommandsOf(0, [&] { ChooseTab(W().TabControl2, 2); }).empty());
  EXPECT_EQ(HistoryCount(), before);
}

// The bit editor's "RD" of row 50 refreshes the pages from the shadow values.
TEST_F(LedChannelsTest, PageRefreshMovesTheFaderOfTheChosenTabOnly) {
  // Row 50 lies at address 49 hex and belongs to the second fader tab. Exactly one command is
  // expected, the read itself.
  auto read_row_50 = [&](int value) {
    Chip().SetRegister(0x49, static_cast<std::uint8_t>(value));
    ChooseRow(50);
    return CommandsOf(1, [&] { QTest::mouseClick(W().ReadBtn->Handle(), Qt::LeftButton); });
  };
  for (int tab : {0, 2}) {
    ChooseTab(W().TabControl2, tab);
    W().TrackBar4->SetPosition(30 + tab);
    EXPECT_EQ(read_row_50(77 + tab), Cmds{"I3249"});
    EXPECT_EQ(W().TrackBar4->Position(), 30 + tab) << "tab " << tab + 1 << " keeps its own row";
    // Choosing the tab moves the slider to the refreshed shadow value and so writes it back,
    // whereas the refresh below, with this tab already chosen, moves the slider silently.
    EXPECT_EQ(CommandsOf(1, [&] { ChooseTab(W().TabControl2, 1); }), Cmds{Write(50, 77 + tab)})
        << "choosing tab 2 shows the new value and writes it";
    EXPECT_EQ(W().TrackBar4->Position(), 77 + tab);
  }
  const int before = HistoryCount();
  EXPECT_EQ(read_row_50(12), Cmds{"I3249"}) << "the refresh writes nothing";
  EXPECT_EQ(W().TrackBar4->Position(), 12);
  EXPECT_EQ(HistoryCount(), before + 1) << "only the read's line";
}

// Loading a register set refreshes the pages but not the LED channel group; "Init USB"
// leaves the group alone too.
TEST_F(LedChannelsTest, LoadRegistersMovesTheFaderButNotTheChannelGroup) {
  std::string text;
  for (int row = 0; row < 63; ++row) {
    // Rows 15 and 6 belong to LED1 and row 49 to the first fader, so the one file shows both the
    // part that follows a load and the part that does not.
    const int value = row == 15 ? 0x44 : row == 6 ? 0x25 : row == 49 ? 0x55 : 0;
    text += IntToHex(W().FRegSet.GetAddress(row), 2) + " " + IntToHex(value, 2) + "\r\n";
  }
  dialogs_.SetNextFile(files_.Write("set.krv", text));
  const Cmds sent = CommandsOf(63, [&] { W().Load1->Click(); });
  EXPECT_EQ(sent.size(), 63u) << "one write per row, none from the refresh";
  EXPECT_EQ(W().TrackBar4->Position(), 0x55);
  EXPECT_EQ(W().TrackBar2->Position(), 0);
  EXPECT_EQ(W().TrackBar1->Position(), 15);
  EXPECT_FALSE(W().CheckBox7->Checked());
  const int lines = HistoryCount();
  QTest::mouseClick(W().InitUsb->Handle(), Qt::LeftButton);
  ASSERT_EQ(Link(), "USB->Comm3");
  EXPECT_EQ(HistoryCount(), lines) << "no transfer";
  EXPECT_EQ(W().TrackBar2->Position(), 0);
  ChooseChannel(1);
  ChooseChannel(0);
  EXPECT_EQ(W().TrackBar2->Position(), 0x44) << "loading the channel shows the new shadow values";
  // Control byte 25 hex carries +0.5, so the slider stands at 15 + 5.
  EXPECT_EQ(W().TrackBar1->Position(), 20);
}

TEST_F(LedChannelsTest, ReadAllMovesTheFaderWithoutWriting) {
  Chip().SetRegister(0x48, 0x99);
  Chip().SetRegister(0x16, 0x21);  // LED1 PWM
  W().UpdateCheckBox->SetChecked(false);
  W().TrackBar3->SetPosition(5);  // pending, dropped by the loading after the reads
  const Cmds sent = CommandsOf(63, [&] { W().Readall1->Click(); });
  // Write commands begin with 'O' and reads with 'I', so this shows that moving the fader and
  // reloading the group after the reads send nothing back.
  for (const std::string& c : sent) EXPECT_NE(c[0], 'O') << c;
  EXPECT_EQ(W().TrackBar4->Position(), 0x99);
  EXPECT_EQ(W().TrackBar2->Position(), 0x21) << "the LED channel group is loaded again";
  EXPECT_EQ(W().TrackBar3->Position(), 0xAF) << "the chip's default current, read";
  EXPECT_FALSE(W().RefreshBtn->Enabled());
}

// With a register table of another size the pages are disabled and touch no row.
TEST(LedChannelsShortTable, HandlersDoNothing) {
  WindowTempFolder files;
  const std::string regmap = files.Write("regmap.ini", "[Common]\r\nBytes=5\r\n");
  ScriptedDialogs dialogs;
  // Declared after the folder and the dialogs, so the window is destroyed before them.
  TForm1 w(nullptr, regmap);
  Form1 = &w;
  // Handlers are called directly or through their controls, covering both groups; any access to
  // rows such as 15 or 49 would lie outside this table of five.
  w.TabControl1Change(&w);
  w.CheckBox2->SetChecked(true);
  w.TrackBar2->SetPosition(10);
  w.TrackBar4->SetPosition(10);
  w.RefreshBtnClick(&w);
  w.Edit4->SetText("50");
  w.Button7Click(&w);
  EXPECT_EQ(w.Memo1->Lines().Count(), 1) << "only the note on the disabled pages";
  EXPECT_EQ(w.Label5->Caption(), "00");
  // The global must not keep pointing at the local window once it is destroyed at the end of the
  // test.
  Form1 = nullptr;
}

}  // namespace
