// Engine mode groups, "Master control" and the run buttons against the simulated board,
// which keeps the engine registers but runs no program.
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "engine_fixture.h"
#include "ui/bevel.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/image_list.h"
#include "ui/panel.h"

namespace {

using Cmds = std::vector<std::string>;

const char* const kModeItems[4] = {"Disable", "Load", "Run", "Halt"};
const char* const kRunHints[4] = {"Stop", "Step", "Execute command", "Free run"};

struct Place {
  TControl* control;
  TControl* parent;
  int left, top, width, height;
};

TEST_F(EngineTest, ControlsInTheirPlacesWithTheirTexts) {
  TForm1& f = W();
  const Place places[] = {
      {f.GroupBox6, f.Panel2, 8, 36, 365, 61},     {f.RadioGroup9, f.GroupBox6, 8, 20, 245, 33},
      {f.SBtnStopM, f.GroupBox6, 260, 27, 23, 22}, {f.SBtnStepM, f.GroupBox6, 284, 27, 23, 22},
      {f.SBtnExecM, f.GroupBox6, 308, 27, 23, 22}, {f.SBtnRunM, f.GroupBox6, 332, 27, 23, 22},
      {f.RadioGroup6, f.Panel2, 20, 108, 97, 69},  {f.RadioGroup7, f.Panel2, 144, 108, 97, 69},
      {f.RadioGroup8, f.Panel2, 264, 108, 97, 69}, {f.SBtnStop1, f.Panel2, 20, 184, 23, 22},
      {f.SBtnStep1, f.Panel2, 44, 184, 23, 22},    {f.SBtnExec1, f.Panel2, 68, 184, 23, 22},
      {f.SBtnRun1, f.Panel2, 92, 184, 23, 22},     {f.SBtnStop2, f.Panel2, 144, 184, 23, 22},
      {f.SBtnStep2, f.Panel2, 168, 184, 23, 22},   {f.SBtnExec2, f.Panel2, 192, 184, 23, 22},
      {f.SBtnRun2, f.Panel2, 216, 184, 23, 22},    {f.SBtnStop3, f.Panel2, 264, 184, 23, 22},
      {f.SBtnStep3, f.Panel2, 288, 184, 23, 22},   {f.SBtnExec3, f.Panel2, 312, 184, 23, 22},
      {f.SBtnRun3, f.Panel2, 336, 184, 23, 22},    {f.Bevel1, f.Panel2, 4, 104, 369, 365},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->Parent(), p.parent) << p.control->Name();
    EXPECT_EQ(p.control->Left(), p.left) << p.control->Name();
    EXPECT_EQ(p.control->Top(), p.top) << p.control->Name();
    EXPECT_EQ(p.control->Width(), p.width) << p.control->Name();
    EXPECT_EQ(p.control->Height(), p.height) << p.control->Name();
  }
  EXPECT_EQ(f.Bevel2->Left(), 128);
  EXPECT_EQ(f.Bevel3->Left(), 248);
  EXPECT_EQ(f.Bevel4->Top(), 400);
  EXPECT_EQ(f.Panel2->Width(), 389);
  EXPECT_EQ(f.GroupBox6->Caption(), "Master control");

  const char* const captions[4] = {"Engine 1", "Engine 2", "Engine 3", ""};
  for (int e = 0; e <= kMasterEngine; ++e) {
    TRadioGroup* g = f.ModeGroup(e);
    EXPECT_EQ(g->Caption(), captions[e]) << g->Name();
    ASSERT_EQ(g->Items().Count(), 4) << g->Name();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->Items().Strings(i), kModeItems[i]) << g->Name();
    EXPECT_EQ(g->Columns(), e == kMasterEngine ? 4 : 1) << g->Name();
  }

  // Glyphs from the form, hints as tool tips; Stop and Free run latch in the engine's group.
  ASSERT_EQ(f.RunGlyphs->Count(), 4);
  for (int e = 0; e <= kMasterEngine; ++e)
    for (TEngineRun r : {erStop, erStep, erExec, erRun}) {
      TSpeedButton* b = f.RunButton(e, r);
      EXPECT_EQ(b->Hint(), kRunHints[r]) << b->Name();
      EXPECT_TRUE(b->ShowHint()) << b->Name();
      EXPECT_EQ(b->Handle()->toolTip().toStdString(), kRunHints[r]) << b->Name();
      const bool latching = r == erStop || r == erRun;
      EXPECT_EQ(b->GroupIndex(), latching ? 5 + e : 0) << b->Name();
      const QImage shown = static_cast<QToolButton*>(b->Handle())
                               ->icon()
                               .pixmap(16, 16)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(shown, f.RunGlyphs->Pixmap(r).toImage().convertToFormat(QImage::Format_ARGB32)) << b->Name();
    }
}

// After construction and the first refresh of the board's defaults: every run button
// disabled and "Stop" down, every group at "Disable" with "Load" enabled.
TEST_F(EngineTest, StartState) {
  EXPECT_EQ(RunButtonsEnabled(), "0000 0000 0000 0000");
  EXPECT_EQ(LoadItems(), "1111");
  EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 0, 0}));
  for (int e = 0; e <= kMasterEngine; ++e) {
    EXPECT_TRUE(W().RunButton(e, erStop)->Down()) << e;
    EXPECT_FALSE(W().RunButton(e, erRun)->Down()) << e;
  }
  EXPECT_FALSE(W().FMasterSync);
  EXPECT_EQ(Link(), "USB->Comm3");
}

struct RunCase {
  int engine;  // 0..2
  TEngineRun run;
  std::uint8_t before;
  std::uint8_t written;
};

// Each engine run button replaces its engine's pair of row 0 and keeps every other bit;
// "Step" and "Execute command" then wait 1000 ms and read the engine's program counter.
TEST_F(EngineTest, EngineRunButtonsWriteTheirPairAndStepsReadTheCounter) {
  const RunCase cases[] = {
      {1, erStep, 0x40, 0x44}, {1, erExec, 0x40, 0x4C}, {1, erRun, 0x40, 0x48},  {1, erStop, 0x40, 0x40},
      {0, erRun, 0x40, 0x60},  {0, erStop, 0xFF, 0xCF}, {0, erStep, 0xFF, 0xDF}, {0, erExec, 0x00, 0x30},
      {1, erStop, 0xFF, 0xF3}, {1, erRun, 0x84, 0x88},  {2, erStop, 0xFF, 0xFC}, {2, erStep, 0x82, 0x81},
      {2, erExec, 0x00, 0x03}, {2, erRun, 0x3D, 0x3E},  {0, erStep, 0x2A, 0x1A}, {2, erExec, 0xBC, 0xBF},
  };
  ShowModes(0x2A);  // all three engines in "Run"
  ASSERT_EQ(RunButtonsEnabled(), "1111 1111 1111 0000");
  const int counter_rows[3] = {34, 35, 36};
  for (const RunCase& c : cases) {
    const std::string what =
        "engine " + std::to_string(c.engine + 1) + " " + kRunHints[c.run] + " from " + IntToHex(c.before, 2);
    Shadow(0, c.before);
    waits_.clear();
    const bool steps = c.run == erStep || c.run == erExec;
    const Cmds sent = CommandsOf(steps ? 2 : 1, [&] { Click(W().RunButton(c.engine, c.run)); });
    Cmds expected{WriteCommand(0, c.written)};
    if (steps) expected.push_back(ReadCommand(counter_rows[c.engine]));
    EXPECT_EQ(sent, expected) << what;
    EXPECT_EQ(W().FRegSet.GetValue(0), c.written) << what;
    if (steps) {
      ASSERT_EQ(waits_.size(), 1u) << what;
      EXPECT_EQ(waits_[0].ms, 1000) << what;
      EXPECT_EQ(waits_[0].sent_before, Cmds{WriteCommand(0, c.written)}) << what << ": wait after the write";
    } else {
      EXPECT_TRUE(waits_.empty()) << what;
    }
  }
  EXPECT_TRUE(Questions().empty());
}

// "Step" of engine 3: the counter of engine 3 alone is read and shown, and the grid is
// painted again for its mark.
TEST_F(EngineTest, StepShowsOnlyItsEnginesCounter) {
  ShowModes(0x2A);
  Chip().SetRegister(0x37, 0x05);
  Chip().SetRegister(0x38, 0x06);
  Chip().SetRegister(0x39, 0x12);
  CountGridPaints();
  Click(W().SBtnStep3);
  EXPECT_EQ(W().LabeledEdit3->Text(), "12");
  EXPECT_EQ(W().UpDown5->Position(), 0x12);
  EXPECT_EQ(W().LabeledEdit1->Text(), "00");
  EXPECT_EQ(W().LabeledEdit2->Text(), "00");
  EXPECT_EQ(W().UpDown3->Position(), 0);
  EXPECT_EQ(W().UpDown4->Position(), 0);
  EXPECT_GT(grid_paints_, 0);
  EXPECT_EQ(LastHistory(), "Read I2C[32] 39 - 12");

  // "Execute command" of engine 1 the same way.
  Chip().SetRegister(0x39, 0x20);
  Click(W().SBtnExec1);
  EXPECT_EQ(W().LabeledEdit1->Text(), "05");
  EXPECT_EQ(W().LabeledEdit3->Text(), "12");
}

// The master run buttons set all three pairs at once, keep bits 7-6, neither wait nor read.
TEST_F(EngineTest, MasterRunButtonsWriteAllPairs) {
  const struct {
    TEngineRun run;
    std::uint8_t before, written;
  } cases[] = {
      {erStep, 0x6A, 0x55}, {erStop, 0x6A, 0x40}, {erExec, 0x6A, 0x7F}, {erRun, 0x6A, 0x6A},
      {erStop, 0xBF, 0x80}, {erStep, 0x80, 0x95}, {erExec, 0x00, 0x3F}, {erRun, 0xD5, 0xEA},
  };
  Choose(W().RadioGroup9, 2);
  ASSERT_EQ(RunButtonsEnabled(), "1111 1111 1111 1111");
  Chip().SetRegister(0x37, 0x11);
  for (const auto& c : cases) {
    const std::string what = std::string(kRunHints[c.run]) + " from " + IntToHex(c.before, 2);
    Shadow(0, c.before);
    waits_.clear();
    EXPECT_EQ(CommandsOf(1, [&] { Click(W().RunButton(kMasterEngine, c.run)); }),
              Cmds{WriteCommand(0, c.written)})
        << what;
    EXPECT_TRUE(waits_.empty()) << what;
    EXPECT_EQ(W().FRegSet.GetValue(0), c.written) << what;
  }
  EXPECT_EQ(W().LabeledEdit1->Text(), "00") << "no program counter read";
  EXPECT_EQ(W().UpDown3->Position(), 0);
}

// "Stop" and "Free run" of one engine latch as a pair; "Step" and "Execute command" spring
// back; another engine's pair is not touched.
TEST_F(EngineTest, StopAndFreeRunLatchAsAPair) {
  ShowModes(0x2A);
  Click(W().SBtnRun1);
  EXPECT_TRUE(W().SBtnRun1->Down());
  EXPECT_FALSE(W().SBtnStop1->Down());
  EXPECT_TRUE(W().SBtnStop2->Down());
  Click(W().SBtnRun1);  // a button that is down stays down, and writes again
  EXPECT_TRUE(W().SBtnRun1->Down());
  EXPECT_EQ(LastHistory(), "Write I2C[32] 00 - 20");
  Click(W().SBtnStep1);
  EXPECT_FALSE(W().SBtnStep1->Down());
  EXPECT_TRUE(W().SBtnRun1->Down()) << "the window does not move the down states itself";
  Click(W().SBtnStop1);
  EXPECT_TRUE(W().SBtnStop1->Down());
  EXPECT_FALSE(W().SBtnRun1->Down());
}

struct ModeCase {
  std::uint8_t before;
  int engine;  // 0..2
  int item;
  std::uint8_t written;
};

// An engine mode group writes its own pair of row 1 and keeps the other bits, 7-6 too.
TEST_F(EngineTest, EngineModeGroupsWriteTheirPair) {
  const ModeCase cases[] = {
      {0x2A, 1, 3, 0x2E}, {0x2A, 2, 0, 0x28}, {0x2B, 2, 1, 0x29}, {0xC0, 0, 2, 0xE0},
      {0xFF, 0, 0, 0xCF}, {0x00, 1, 1, 0x04}, {0x3F, 1, 2, 0x3B}, {0x80, 2, 3, 0x83},
  };
  for (const ModeCase& c : cases) {
    const std::string what = "engine " + std::to_string(c.engine + 1) + " item " + kModeItems[c.item] +
                             " from " + IntToHex(c.before, 2);
    ShowModes(c.before);
    EXPECT_EQ(CommandsOf(1, [&] { Choose(W().ModeGroup(c.engine), c.item); }),
              Cmds{WriteCommand(1, c.written)})
        << what;
    EXPECT_EQ(W().ModeGroup(c.engine)->ItemIndex(), c.item) << what;
    EXPECT_EQ(W().FRegSet.GetValue(1), c.written) << what;
  }
}

// The master group writes the item into all three pairs, bits 7-6 as 0, once; the engine
// groups follow without writing.
TEST_F(EngineTest, MasterModeGroupWritesAllPairsOnce) {
  const struct {
    std::uint8_t before;
    int item;
    std::uint8_t written;
  } cases[] = {
      {0xFF, 1, 0x15}, {0xC0, 2, 0x2A}, {0x2A, 3, 0x3F}, {0x3F, 0, 0x00}, {0x00, 1, 0x15},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(kModeItems[c.item]) + " from " + IntToHex(c.before, 2);
    ShowModes(c.before);
    EXPECT_EQ(CommandsOf(1, [&] { Choose(W().RadioGroup9, c.item); }), Cmds{WriteCommand(1, c.written)})
        << what;
    EXPECT_EQ(Modes(), (std::vector<int>{c.item, c.item, c.item, c.item})) << what;
    EXPECT_EQ(W().FRegSet.GetValue(1), c.written) << what;
    EXPECT_FALSE(W().FMasterSync) << what;
    EXPECT_EQ(LoadItems(), c.item == 2 ? "0000" : "1111") << what;
  }
}

// "Run" in an engine's group enables its own four buttons and disables its own "Load"; the
// master's buttons follow only the master group.
TEST_F(EngineTest, RunModeEnablesTheEnginesButtons) {
  Choose(W().RadioGroup6, 2);
  EXPECT_EQ(RunButtonsEnabled(), "1111 0000 0000 0000");
  EXPECT_EQ(LoadItems(), "0111");
  Choose(W().RadioGroup6, 3);
  EXPECT_EQ(RunButtonsEnabled(), "0000 0000 0000 0000");
  EXPECT_EQ(LoadItems(), "1111");

  Choose(W().RadioGroup6, 2);
  Choose(W().RadioGroup7, 2);
  Choose(W().RadioGroup8, 2);
  EXPECT_EQ(RunButtonsEnabled(), "1111 1111 1111 0000");
  EXPECT_EQ(LoadItems(), "0001");
  EXPECT_EQ(W().RadioGroup9->ItemIndex(), 0);
  EXPECT_EQ(W().FRegSet.GetValue(1), 0x2A);

  Choose(W().RadioGroup9, 2);
  EXPECT_EQ(RunButtonsEnabled(), "1111 1111 1111 1111");
  EXPECT_EQ(LoadItems(), "0000");

  // From "Run" an engine goes to "Disable" or "Halt" only: its "Load" cannot be clicked.
  const Cmds none = CommandsOf(0, [&] { Choose(W().RadioGroup7, 1); });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(W().RadioGroup7->ItemIndex(), 2);
  Choose(W().RadioGroup7, 0);
  EXPECT_EQ(RunButtonsEnabled(), "1111 0000 1111 1111") << "an engine's group leaves the master alone";
  EXPECT_EQ(LoadItems(), "0100");
  EXPECT_EQ(W().RadioGroup9->ItemIndex(), 2);
}

// While the master shows "Run" its own "Load" cannot be chosen; from another item it can.
TEST_F(EngineTest, MasterLoadMovesEveryEngineAndDisablesEveryButton) {
  Choose(W().RadioGroup9, 2);
  EXPECT_TRUE(CommandsOf(0, [&] { Choose(W().RadioGroup9, 1); }).empty());
  EXPECT_EQ(W().RadioGroup9->ItemIndex(), 2);
  Choose(W().RadioGroup9, 0);
  ShowModes(0x0B);  // "Disable", "Run", "Halt"
  ASSERT_EQ(Modes(), (std::vector<int>{0, 2, 3, 0}));
  ASSERT_EQ(RunButtonsEnabled(), "0000 1111 0000 0000");
  const int lines = HistoryCount();
  EXPECT_EQ(CommandsOf(1, [&] { Choose(W().RadioGroup9, 1); }), Cmds{WriteCommand(1, 0x15)});
  EXPECT_EQ(HistoryCount(), lines + 1);
  EXPECT_EQ(Modes(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(RunButtonsEnabled(), "0000 0000 0000 0000");
  EXPECT_EQ(LoadItems(), "1111");
}

// The item that is already selected: no click, no write, no History line.
TEST_F(EngineTest, ChoosingTheSelectedItemDoesNothing) {
  ShowModes(0x20);
  const int lines = HistoryCount();
  for (TRadioGroup* g : {W().RadioGroup6, W().RadioGroup7, W().RadioGroup9}) {
    const int item = g->ItemIndex();
    EXPECT_TRUE(CommandsOf(0, [&] { Choose(g, item); }).empty()) << g->Name();
  }
  EXPECT_EQ(HistoryCount(), lines);
  EXPECT_EQ(RunButtonsEnabled(), "1111 0000 0000 0000");
}

// The page refresh: engine 1's Stop or Free run from bits 5-4 of row 0; the engine groups
// and the buttons' enabling from row 1; nothing written; the master group left alone.
TEST_F(EngineTest, RefreshSetsEngineOnesRunButtonsFromRow0) {
  const struct {
    std::uint8_t row0;
    bool run_down;
  } cases[] = {{0x20, true}, {0x10, false}, {0x30, false}, {0x00, false}, {0x2F, true}, {0x9F, false}};
  for (const auto& c : cases) {
    W().SBtnRun1->SetDown(!c.run_down);  // the other state before
    W().SBtnRun2->SetDown(true);
    Shadow(0, c.row0);
    EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty()) << IntToHex(c.row0, 2);
    EXPECT_EQ(W().SBtnRun1->Down(), c.run_down) << IntToHex(c.row0, 2);
    EXPECT_EQ(W().SBtnStop1->Down(), !c.run_down) << IntToHex(c.row0, 2);
    EXPECT_TRUE(W().SBtnRun2->Down()) << "engines 2 and 3 keep their buttons";
  }
  EXPECT_TRUE(Questions().empty());
}

TEST_F(EngineTest, RefreshSetsModesAndEnablingWithoutWriting) {
  const struct {
    std::uint8_t row1;
    std::vector<int> modes;
    const char* enabled;
    const char* load;
  } cases[] = {
      {0x08, {0, 2, 0, 0}, "0000 1111 0000 0000", "1011"},
      {0xE7, {2, 1, 3, 0}, "1111 0000 0000 0000", "0111"},
      {0x2A, {2, 2, 2, 0}, "1111 1111 1111 0000", "0001"},
      {0x15, {1, 1, 1, 0}, "0000 0000 0000 0000", "1111"},
  };
  for (const auto& c : cases) {
    Shadow(1, c.row1);
    const int lines = HistoryCount();
    EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty()) << IntToHex(c.row1, 2);
    EXPECT_EQ(HistoryCount(), lines);
    EXPECT_EQ(Modes(), c.modes) << IntToHex(c.row1, 2);
    EXPECT_EQ(RunButtonsEnabled(), c.enabled) << IntToHex(c.row1, 2);
    EXPECT_EQ(LoadItems(), c.load) << IntToHex(c.row1, 2);
  }
}

// The refresh calls the mode handlers also when the item did not change, so the enabling
// follows the mode even then; the master group keeps the item last chosen in it.
TEST_F(EngineTest, RefreshRestoresEnablingOfAnUnchangedMode) {
  Choose(W().RadioGroup9, 2);
  ASSERT_EQ(RunButtonsEnabled(), "1111 1111 1111 1111");
  Shadow(1, 0x2A);
  for (TEngineRun r : {erStop, erStep, erExec, erRun}) W().RunButton(1, r)->SetEnabled(false);
  W().RadioGroup7->SetItemEnabled(1, true);
  EXPECT_TRUE(CommandsOf(0, [&] { W().RefreshControls(); }).empty());
  EXPECT_EQ(RunButtonsEnabled(), "1111 1111 1111 1111");
  EXPECT_EQ(LoadItems(), "0000");

  Shadow(1, 0x00);
  W().RefreshControls();
  EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 0, 2}));
  EXPECT_EQ(RunButtonsEnabled(), "0000 0000 0000 1111") << "the master buttons stay as they were";
}

// A refresh inside another (the read-all question answered OK while the refresh ticks
// "Chip enabled"): the outer refresh goes on writing nothing.
TEST_F(EngineTest, NestedRefreshWritesNoEngineMode) {
  Chip().SetRegister(0x01, 0x2A);
  Shadow(0, 0x40);
  dialogs_.SetNextAnswer(true);
  const Cmds sent = CommandsOf(63, [&] { W().RefreshControls(); });
  ASSERT_EQ(Questions().size(), 1u);
  ASSERT_EQ(sent.size(), 63u);
  for (const std::string& c : sent) EXPECT_EQ(c[0], 'I') << c;
  EXPECT_EQ(Modes(), (std::vector<int>{2, 2, 2, 0}));
  EXPECT_EQ(RunButtonsEnabled(), "1111 1111 1111 0000");
}

// A write the chip does not acknowledge still changes the shadow value and the enabling;
// "Step" then waits and reads all the same, and the counter keeps its previous value.
TEST_F(EngineTest, FailedWritesAreReportedAndStepStillReads) {
  Shadow(34, 0x07);
  W().Button9Click(W().Button9);
  ASSERT_EQ(W().LabeledEdit1->Text(), "07");
  W().CheckBox6->SetChecked(false);  // EN pin off: the chip acknowledges nothing
  Choose(W().RadioGroup6, 2);
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(W().FRegSet.GetValue(1), 0x20);
  EXPECT_EQ(RunButtonsEnabled(), "1111 0000 0000 0000");
  EXPECT_EQ(LastHistory(), "Write I2C[32] 01 - 20");

  waits_.clear();
  EXPECT_EQ(CommandsOf(2, [&] { Click(W().SBtnStep1); }), (Cmds{WriteCommand(0, 0x10), ReadCommand(34)}));
  EXPECT_EQ(waits_.size(), 1u);
  EXPECT_EQ(W().FRegSet.GetValue(0), 0x10);
  EXPECT_EQ(W().FRegSet.GetValue(34), 0x07);
  EXPECT_EQ(W().LabeledEdit1->Text(), "07");
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(LastHistory(), "Read I2C[32] 37 - FFFFFFFF");
}

// No board at all: the handlers run through and report.
TEST_F(EngineTest, NoBoardReportsEveryTransfer) {
  ShowModes(0x2A);
  board_.reset();
  Click(W().SBtnRun2);
  EXPECT_EQ(Link(), "USB error 00");
  EXPECT_EQ(W().FRegSet.GetValue(0), 0x08);
  Click(W().SBtnExec3);
  EXPECT_EQ(W().FRegSet.GetValue(0), 0x0B);
  EXPECT_EQ(waits_.size(), 1u);
  EXPECT_EQ(W().LabeledEdit3->Text(), "00");
}

// The real wait holds the GUI thread for 1000 ms before the counter is read, handling no
// message meanwhile.
TEST_F(EngineTest, StepWaitBlocksTheWindowForOneSecond) {
  ShowModes(0x20);
  W().EngineStepWait = real_wait_;
  bool delivered = false;
  QTimer::singleShot(0, [&] { delivered = true; });
  QElapsedTimer clock;
  clock.start();
  const Cmds sent = CommandsOf(2, [&] { W().SBtnStep1->Click(); });
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_FALSE(delivered) << "no message handled inside the handler";
  EXPECT_EQ(sent, (Cmds{WriteCommand(0, 0x10), ReadCommand(34)}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }, 5000));
}

}  // namespace
