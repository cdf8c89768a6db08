// "EN PIN", "I2C address", "Trig", the INT line, the "AL Sensor" input and the timer polls,
// through the window's own controls against the simulated board (or a board whose answers
// the test writes).

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <mutex>

#include "boardsim/pty_device.h"
#include "register_window_fixture.h"
#include "rtl/float_text.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "ui/timer.h"

namespace {

const char kReadAllQuestion[] = "Do you want to read all registers?";

// A board on COM3 that answers the probe and then whatever the test says for each command
// (nothing for a command it was given no answer for).
class ScriptedBoard {
 public:
  explicit ScriptedBoard(const std::string& ports)
      : device_(ports, 3, [this](std::string_view command) { return Answer(command); }) {}

  void Say(const std::string& command, const std::string& answer) {
    const std::lock_guard<std::mutex> lock(mutex_);
    answers_[command] = answer;
  }
  boardsim::PtyDevice& Device() { return device_; }

 private:
  std::string Answer(std::string_view command) {
    if (command == "\r") return "?\r";
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = answers_.find(std::string(command));
    return it == answers_.end() ? std::string() : it->second;
  }

  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  boardsim::PtyDevice device_;  // last: its thread starts once the rest is built
};

class BoardSignalsTest : public RegisterWindowTest {
 protected:
  /// Replaces the simulated board by one whose answers the test writes; opens the window on it.
  void OpenOnScriptedBoard() {
    scripted_ = std::make_unique<ScriptedBoard>(ports_);
    OpenWindow();
    ASSERT_EQ(Link(), "USB->Comm3");
  }
  /// The commands that one action sent, from the simulated board's log.
  template <class F>
  std::vector<std::string> Sent(F action) {
    board_->Device().ClearLog();
    action();
    return Commands();
  }
  /// One tick of Timer1, as its event delivers it.
  void Tick() { W().Timer1->OnTimer(W().Timer1); }
  void TickAll(bool ticked) {
    for (TCheckBox* box : ScanBoxes()) box->SetChecked(ticked);
  }
  /// The five scan boxes in the order of their polls.
  std::vector<TCheckBox*> ScanBoxes() {
    return {W().CheckBox13, W().CheckBox14, W().CheckBox22, W().CheckBox24, W().CheckBox23};
  }
  /// The colour that PaintBox3 shows where the lamp's ring lies.
  std::uint32_t LampPixel() {
    const QImage shown = W().PaintBox3->Handle()->grab().toImage();
    return shown.pixel(2 + kRingX, 2 + kRingY);
  }
  std::uint32_t ImagePixel(int index) { return W().ImageList2->PixelAt(index, kRingX, kRingY); }
  AnsiString CommandPanel() { return W().StatusBar1->Panels(2)->Text(); }
  /// "1.25V" with the decimal separator of the user's settings.
  static AnsiString Volts(const char* whole, const char* decimals) {
    return AnsiString(whole) + DecimalSeparator() + decimals + "V";
  }

  static constexpr int kRingX = 3;  // a pixel that is green on the lit lamp, grey on the dark
  static constexpr int kRingY = 8;
  std::unique_ptr<ScriptedBoard> scripted_;
};

TEST_F(BoardSignalsTest, StartStateOfTheControls) {
  PlugBoard();
  OpenWindow();
  EXPECT_TRUE(W().CheckBox6->Checked());
  EXPECT_EQ(W().CheckBox6->Caption(), "EN PIN");
  EXPECT_EQ(W().RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(W().RadioGroup1->Items().Count(), 4);
  EXPECT_EQ(W().Label3->Caption(), "0.0V");
  EXPECT_FALSE(W().FIntState);
  EXPECT_FALSE(W().CheckBox24->Checked());
  EXPECT_FALSE(W().CheckBox23->Checked());
  EXPECT_EQ(W().CheckBox24->Caption(), "scan");
  EXPECT_EQ(W().CheckBox23->Caption(), "Scan");
  EXPECT_EQ(W().Timer1->Interval(), 2000);
  EXPECT_TRUE(W().Timer1->Enabled());
  EXPECT_EQ(LampPixel(), ImagePixel(3)) << "the dark lamp";
  EXPECT_EQ(Commands(), std::vector<std::string>{"\r"}) << "no board signal is sent at start";
}

TEST_F(BoardSignalsTest, EnPinSwitchesTheBoardSignalAndTickingAsksTheQuestion) {
  PlugBoard();
  OpenWindow();
  EXPECT_EQ(Sent([&] { W().CheckBox6->SetChecked(false); }), std::vector<std::string>{"R0101"});
  EXPECT_FALSE(Chip().EnPin());
  EXPECT_TRUE(dialogs_.AskedList().empty()) << "unticking asks nothing";

  dialogs_.SetNextAnswer(false);
  EXPECT_EQ(Sent([&] { W().CheckBox6->SetChecked(true); }), std::vector<std::string>{"S0101"});
  EXPECT_TRUE(Chip().EnPin());
  ASSERT_EQ(dialogs_.AskedList().size(), 1u);
  EXPECT_EQ(dialogs_.AskedList()[0].kind, ScriptedDialogs::kConfirm);
  EXPECT_EQ(dialogs_.AskedList()[0].text, kReadAllQuestion);
  EXPECT_EQ(HistoryCount(), 0) << "Cancel reads nothing";
}

TEST_F(BoardSignalsTest, EnPinQuestionAnsweredOkReadsAllRegisters) {
  PlugBoard();
  OpenWindow();
  W().CheckBox6->SetChecked(false);
  Chip().SetRegister(0x3F, 0x1F);
  dialogs_.SetNextAnswer(true);
  const std::vector<std::string> sent = Sent([&] { W().CheckBox6->SetChecked(true); });
  ASSERT_EQ(sent.size(), 1u + kPageRows);
  EXPECT_EQ(sent[0], "S0101");
  EXPECT_EQ(sent[1], "I3200");
  EXPECT_EQ(HistoryCount(), kPageRows);
  EXPECT_EQ(ValueCell(42), "0001 1111");
}

TEST_F(BoardSignalsTest, EnPinWithoutBoardStillAsks) {
  OpenWindow();
  W().CheckBox6->SetChecked(false);
  EXPECT_TRUE(dialogs_.AskedList().empty());
  W().CheckBox6->SetChecked(true);
  ASSERT_EQ(dialogs_.AskedList().size(), 1u);
  EXPECT_EQ(dialogs_.AskedList()[0].text, kReadAllQuestion);
}

TEST_F(BoardSignalsTest, I2cAddressSelectsTheChipOfLaterTransfers) {
  PlugBoard();
  OpenWindow();
  struct Case {
    int item;
    std::vector<std::string> commands;
    const char* later_read;  // the read of row 42 (register 3F) at that address
  };
  const Case cases[] = {
      {2, {"R0160", "S0140"}, "I343F"},
      {0, {"R0160"}, "I323F"},
      {3, {"R0160", "S0160"}, "I353F"},
      {1, {"R0160", "S0120"}, "I333F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sent([&] { W().RadioGroup1->SetItemIndex(c.item); }), c.commands) << "item " << c.item;
    EXPECT_EQ(Chip().ChipAddress(), 0x32 + c.item) << "item " << c.item;
    std::vector<std::string> read;
    int value = -1;
    read = Sent([&] { value = W().ReadRegAndShow(42); });
    EXPECT_EQ(read, std::vector<std::string>{c.later_read}) << "item " << c.item;
    EXPECT_GE(value, 0) << "the chip acknowledges at item " << c.item;
  }
}

TEST_F(BoardSignalsTest, TrigSendsItsThreeCommandsAndChangesNoControl) {
  PlugBoard();
  OpenWindow();
  W().Button35->Click();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"\r", "R0102", "C016704", "C016504"}));
  EXPECT_EQ(CommandPanel(), "C016504");
  EXPECT_TRUE(W().CheckBox6->Checked());
  EXPECT_EQ(W().RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(W().Label3->Caption(), "0.0V");
  EXPECT_FALSE(W().FIntState);
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(BoardSignalsTest, TrigWithoutAnswersStillSendsAllThree) {
  OpenOnScriptedBoard();
  scripted_->Device().ClearLog();
  W().Button35->Click();
  EXPECT_EQ(scripted_->Device().Commands(), (std::vector<std::string>{"R0102", "C016704", "C016504"}));
}

TEST_F(BoardSignalsTest, IntReadShowsBit3OfTheAnswer) {
  OpenOnScriptedBoard();
  struct Case {
    const char* answer;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {"08\r\n", false, true}, {"00\r\n", true, false}, {"F7\r\n", true, false}, {"0x1C\r\n", false, true},
      {"1Czz", false, true},   {" 09 ", false, true},   {"   \r\n", true, true}, {"\r\n", false, false},
      {"", true, true},        {"zz", true, true},      {"-8", false, true},
  };
  for (const Case& c : cases) {
    scripted_->Say("V01", c.answer);
    W().FIntState = c.before;
    W().Button36->Click();
    EXPECT_EQ(W().FIntState, c.after) << "answer \"" << c.answer << "\"";
    EXPECT_EQ(LampPixel(), ImagePixel(c.after ? 2 : 3)) << "answer \"" << c.answer << "\"";
  }
}

TEST_F(BoardSignalsTest, IntReadFollowsTheBoardsLine) {
  PlugBoard();
  OpenWindow();
  Chip().SetIntLine(true);
  EXPECT_EQ(Sent([&] { W().Button36->Click(); }), std::vector<std::string>{"V01"});
  EXPECT_EQ(CommandPanel(), "V01");
  EXPECT_TRUE(W().FIntState);
  EXPECT_EQ(LampPixel(), ImagePixel(2));
  Chip().SetIntLine(false);
  W().Button36->Click();
  EXPECT_FALSE(W().FIntState);
  EXPECT_EQ(LampPixel(), ImagePixel(3));
}

TEST_F(BoardSignalsTest, IntReadWithoutBoardKeepsTheLamp) {
  OpenWindow();
  for (const bool state : {true, false}) {
    W().FIntState = state;
    W().Button36->Click();
    EXPECT_EQ(W().FIntState, state);
  }
}

TEST_F(BoardSignalsTest, AlSensorShowsTheConverterCodeInVolts) {
  OpenOnScriptedBoard();
  struct Case {
    const char* answer;
    AnsiString shown;
  };
  const Case cases[] = {
      {"FFF\r\n", Volts("2", "50")}, {"800\r\n", Volts("1", "25")}, {"", Volts("1", "25")},
      {"   \r\n", Volts("1", "25")}, {"0\r\n", Volts("0", "00")},   {"0x666 ", Volts("1", "00")},
      {"ccczz", Volts("2", "00")},   {"7FF", Volts("1", "25")},     {"1", Volts("0", "00")},
      {"186A0", Volts("61", "10")},  // 61.0500...: three significant digits, then two decimals
  };
  for (const Case& c : cases) {
    scripted_->Say("A", c.answer);
    W().Button37->Click();
    EXPECT_EQ(W().Label3->Caption(), c.shown) << "answer \"" << c.answer << "\"";
  }
}

TEST_F(BoardSignalsTest, AlSensorWithoutAnswerKeepsTheStartText) {
  OpenOnScriptedBoard();
  W().Button37->Click();
  EXPECT_EQ(W().Label3->Caption(), "0.0V");
}

TEST_F(BoardSignalsTest, AlSensorOfAnyNumberShowsAText) {
  OpenOnScriptedBoard();
  for (const char* answer : {"7FFFFFFF", "80000000", "FFFFFFFFFFF", "-1"}) {
    scripted_->Say("A", answer);
    W().Button37->Click();
    const AnsiString shown = W().Label3->Caption();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 'V') << "answer " << answer;
  }
}

TEST_F(BoardSignalsTest, AlSensorReadsTheSimulatedInput) {
  PlugBoard();
  OpenWindow();
  Chip().SetAnalogCode(0xFFF);
  EXPECT_EQ(Sent([&] { W().Button37->Click(); }), std::vector<std::string>{"A"});
  EXPECT_EQ(CommandPanel(), "A");
  EXPECT_EQ(W().Label3->Caption(), Volts("2", "50"));
}

TEST_F(BoardSignalsTest, TickRunsOnlyTheTickedScans) {
  PlugBoard();
  OpenWindow();
  const std::vector<std::string> mapping = {"I3270", "I3271", "I3272", "I3273", "I3274", "I3275"};
  struct Case {
    int box;  // index into ScanBoxes(), -1 for none
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {-1, {}}, {0, {"I323A"}}, {1, {"I323F"}}, {2, mapping}, {3, {"V01"}}, {4, {"A"}},
  };
  for (const Case& c : cases) {
    TickAll(false);
    if (c.box >= 0) ScanBoxes()[c.box]->SetChecked(true);
    EXPECT_EQ(Sent([&] { Tick(); }), c.commands) << "box " << c.box;
  }
}

TEST_F(BoardSignalsTest, TickReadsInItsOwnOrderWhateverTheTickingOrder) {
  PlugBoard();
  OpenWindow();
  std::vector<TCheckBox*> boxes = ScanBoxes();
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) (*it)->SetChecked(true);
  Chip().SetIntLine(true);
  Chip().SetAnalogCode(0x800);
  Chip().SetRegister(0x3F, 0x1F);
  const std::vector<std::string> expected = {"I323A", "I323F", "I3270", "I3271", "I3272",
                                             "I3273", "I3274", "I3275", "V01",   "A"};
  EXPECT_EQ(Sent([&] { Tick(); }), expected);
  EXPECT_TRUE(W().FIntState);
  EXPECT_EQ(W().Label3->Caption(), Volts("1", "25"));
  EXPECT_EQ(ValueCell(42), "0001 1111") << "the temperature scan shows its read";
  EXPECT_EQ(HistoryCount(), 8) << "1 + 1 + 6 register reads";
}

TEST_F(BoardSignalsTest, StatusScanReplacesATypedNumberThatWasNotWritten) {
  PlugBoard();
  OpenWindow();
  const AnsiString shown = W().Edit2->Text();
  W().Edit2->SetText("77");
  W().CheckBox13->SetChecked(true);
  Tick();
  EXPECT_EQ(W().Edit2->Text(), shown);
}

TEST_F(BoardSignalsTest, NoPollRunsInsideReadAll) {
  PlugBoard();
  OpenWindow();
  W().CheckBox23->SetChecked(true);
  W().Timer1->SetInterval(1);
  const std::vector<std::string> sent = Sent([&] { W().Readall1Click(nullptr); });
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(kPageRows));
  for (const std::string& command : sent) EXPECT_EQ(command[0], 'I') << command;
}

// A status scan whose page refresh ticks "Chip enabled" asks the read-all question; the
// ticks that fall due while it is open do not start further polls inside it.
// A question that a poll raises itself (the status scan's refresh ticks "Chip enabled")
// does not stop the polls: further ticks run inside it, and their refreshes, finding the
// box ticked already, ask nothing more.
TEST_F(BoardSignalsTest, PollsGoOnInsideAPollsOwnQuestion) {
  PlugBoard();
  OpenWindow();
  Chip().SetRegister(0x00, 0x40);
  ASSERT_EQ(W().ReadRegAndShow(0), 0x40);  // the shadow value now has "Chip enabled"
  W().CheckBox13->SetChecked(true);
  W().CheckBox23->SetChecked(true);
  int opened = 0;
  std::vector<std::string> while_open;
  dialogs_.SetWhileOpen([&] {
    if (++opened > 1) return;
    board_->Device().ClearLog();
    Application->ProcessMessagesUntil(
        [&] {
          const std::vector<std::string> sent = Commands();
          return std::count(sent.begin(), sent.end(), "A") >= 2;
        },
        5000);
    while_open = Commands();
  });
  dialogs_.SetNextAnswer(false);
  W().Timer1->SetInterval(10);
  ASSERT_TRUE(Application->ProcessMessagesUntil([&] { return opened > 0; }, 5000));
  W().Timer1->SetEnabled(false);
  EXPECT_EQ(opened, 1);
  EXPECT_GE(std::count(while_open.begin(), while_open.end(), "A"), 2);
  EXPECT_GE(std::count(while_open.begin(), while_open.end(), "I323A"), 2);  // the status register's read
  ASSERT_FALSE(dialogs_.AskedList().empty());
  EXPECT_EQ(dialogs_.AskedList()[0].text, kReadAllQuestion);
}

TEST_F(BoardSignalsTest, PollsGoOnWhileTheReadAllQuestionIsOpen) {
  PlugBoard();
  OpenWindow();
  W().CheckBox6->SetChecked(false);
  W().CheckBox23->SetChecked(true);
  Chip().SetAnalogCode(0xFFF);
  // The box stays open until the real timer has polled inside its loop.
  dialogs_.SetWhileOpen([&] {
    W().Timer1->SetInterval(10);
    Application->ProcessMessagesUntil([&] { return W().Label3->Caption() != "0.0V"; }, 5000);
    W().Timer1->SetEnabled(false);
  });
  dialogs_.SetNextAnswer(false);
  const std::vector<std::string> sent = Sent([&] { W().CheckBox6->SetChecked(true); });
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "S0101");
  for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i], "A") << i;
  EXPECT_EQ(W().Label3->Caption(), Volts("2", "50"));
}

TEST_F(BoardSignalsTest, TheRealTimerPollsEveryInterval) {
  PlugBoard();
  OpenWindow();
  W().CheckBox23->SetChecked(true);
  W().Timer1->SetInterval(20);  // the count restarts with a short interval for the test
  board_->Device().ClearLog();
  EXPECT_TRUE(
      Application->ProcessMessagesUntil([&] { return board_->Device().Commands().size() >= 2; }, 5000));
  for (const std::string& command : Commands()) EXPECT_EQ(command, "A");
}

// With no board every poll still runs: the register reads report their failure as their
// buttons do, the board reads send nothing and leave the lamp and the reading as they were.
TEST_F(BoardSignalsTest, TickWithoutBoardReportsTheReadsAndKeepsTheReadings) {
  OpenWindow();
  ASSERT_EQ(Link(), "USB - no board");
  TickAll(true);
  W().FIntState = true;
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(HistoryCount(), 8 * (tick + 1)) << "1 + 1 + 6 register reads at each tick";
    EXPECT_EQ(LastHistory(), "Read I2C[32] 75 - FFFFFFFF");
    EXPECT_EQ(Link(), "USB error 00");
    EXPECT_EQ(Reply(), "USB - no board 1");
    EXPECT_EQ(CommandPanel(), "") << "nothing was sent";
    EXPECT_TRUE(W().FIntState);
    EXPECT_EQ(W().Label3->Caption(), "0.0V");
  }
}

// Without a board the other signals send nothing either, and the chosen I2C address is
// still the one of later transfers.
TEST_F(BoardSignalsTest, SignalsWithoutBoardSendNothing) {
  OpenWindow();
  W().CheckBox6->SetChecked(false);
  W().Button35->Click();
  W().RadioGroup1->SetItemIndex(2);
  EXPECT_EQ(Reply(), "USB - no board 1");
  EXPECT_EQ(CommandPanel(), "");
  EXPECT_LT(W().ReadRegAndShow(42), 0);
  EXPECT_EQ(LastHistory(), "Read I2C[34] 3F - FFFFFFFF");
}

// The board pulled out between two ticks: the first exchange finds its port gone and
// forgets it, every later one knows no board; the polls go on, and once "Init USB" has found
// the board again they read it.
TEST_F(BoardSignalsTest, PollsGoOnWhenTheBoardIsUnpluggedAndReadItAgainAfterInitUsb) {
  PlugBoard();
  OpenWindow();
  W().CheckBox24->SetChecked(true);
  W().CheckBox23->SetChecked(true);
  Chip().SetIntLine(true);
  Chip().SetAnalogCode(0xFFF);
  Tick();
  ASSERT_TRUE(W().FIntState);
  ASSERT_EQ(W().Label3->Caption(), Volts("2", "50"));

  board_.reset();
  W().CheckBox23->SetChecked(false);
  Tick();
  EXPECT_EQ(Reply(), "USB - no board 2");
  EXPECT_EQ(W().FRegSet.GetPortIndex(), -1);
  W().CheckBox23->SetChecked(true);
  Tick();
  EXPECT_EQ(Reply(), "USB - no board 1");
  EXPECT_TRUE(W().FIntState);
  EXPECT_EQ(W().Label3->Caption(), Volts("2", "50"));
  EXPECT_EQ(CommandPanel(), "A") << "the command panel keeps the last command sent";

  PlugBoard();
  W().InitUsb->Click();
  ASSERT_EQ(Link(), "USB->Comm3");
  Chip().SetAnalogCode(0x800);
  EXPECT_EQ(Sent([&] { Tick(); }), (std::vector<std::string>{"V01", "A"}));
  EXPECT_FALSE(W().FIntState);
  EXPECT_EQ(W().Label3->Caption(), Volts("1", "25"));
}

TEST_F(BoardSignalsTest, NoPollWhileThePagesAreOff) {
  PlugBoard();
  OpenWindow(files_.File("missing.ini"));  // the built-in five rows: the pages stay off
  ASSERT_FALSE(W().PagesUsable());
  TickAll(true);
  EXPECT_TRUE(Sent([&] { Tick(); }).empty());
}

}  // namespace
