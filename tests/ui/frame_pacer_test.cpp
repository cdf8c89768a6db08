// Repaint inside a long handler paints at most once per frame, on a clock the test moves;
// the last state is painted once control is back in the message loop. The memo's added
// lines read back at once and go into its document together.
#include "ui/frame_pacer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <chrono>
#include <vector>

#include "ui/form.h"
#include "ui/memo.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/strings.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct FramePacerTest : ::testing::Test {
  void SetUp() override {
    FramePacer::Instance().SetClock([this] { return now; });
    form.SetBounds(0, 0, 400, 300);
    box->SetBounds(10, 10, 100, 50);
    box->OnPaint = [this](TObject*) {
      painted.push_back({now, value});
      now += paint_cost;
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()->window()));
    BackToTheLoop();
    painted.clear();
  }
  void TearDown() override { FramePacer::Instance().SetClock({}); }

  // Control returns to the message loop and everything it was left is done.
  void BackToTheLoop() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // One step of a handler: it moves on (as a transfer with its History line does), shows a
  // new value, asks for a repaint, and its transfer takes `step` on the clock.
  void Step(int v, Clock::duration step = 1ms) {
    FramePacer::Instance().Poll();
    value = v;
    box->Repaint();
    now += step;
  }

  struct Paint {
    Clock::time_point at;
    int value;
  };
  Clock::time_point now = Clock::time_point() + 1h;
  Clock::duration paint_cost{};
  int value = -1;
  std::vector<Paint> painted;
  TForm form{nullptr};
  TPaintBox* box = new TPaintBox(&form);
};

TEST_F(FramePacerTest, ALongHandlerPaintsOncePerFrameAndTheLastStateAtTheEnd) {
  const struct {
    Clock::duration paint_cost;
    Clock::duration spacing;  // the least time between two frames
  } cases[] = {{0ms, FramePacer::kFrame}, {500us, FramePacer::kFrame}, {1ms, 20ms}, {5ms, 100ms}};
  for (const auto& c : cases) {
    paint_cost = c.paint_cost;
    painted.clear();
    for (int i = 0; i < 1000; ++i) Step(i);
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().value, 0) << "the first Repaint paints at once";
    // The handler's first steps paint as asked; then frames keep their distance.
    std::size_t first_paced = 0;
    while (first_paced < painted.size() && painted[first_paced].value <= FramePacer::kFreeSteps)
      ++first_paced;
    for (std::size_t i = first_paced + 1; i < painted.size(); ++i)
      EXPECT_GE(painted[i].at - painted[i - 1].at, c.spacing) << "paint " << i << " of " << painted.size();
    EXPECT_GT(painted.size(), first_paced + 1) << "progress shows while the handler runs";
    EXPECT_LT(painted.back().value, 999);
    BackToTheLoop();
    EXPECT_EQ(painted.back().value, 999) << "the last state is painted once the handler ends";
  }
}

TEST_F(FramePacerTest, AShortHandlerPaintsEveryRepaintAtOnce) {
  for (int round = 0; round < 3; ++round) {
    painted.clear();
    for (int i = 0; i < FramePacer::kFreeSteps; ++i) {
      Step(10 * round + i, 0ms);
      ASSERT_EQ(painted.size(), static_cast<std::size_t>(i + 1)) << "round " << round << ", step " << i;
      EXPECT_EQ(painted.back().value, 10 * round + i);
    }
    BackToTheLoop();  // the next handler starts afresh
  }
}

TEST_F(FramePacerTest, RepaintsOfOneStepJoinItsFrame) {
  TPaintBox* other = new TPaintBox(&form);
  other->SetBounds(150, 10, 100, 50);
  int other_paints = 0;
  other->OnPaint = [&](TObject*) { ++other_paints; };
  BackToTheLoop();
  painted.clear();
  for (int i = 0; i < 10; ++i) Step(i);  // beyond the first steps, inside one frame time
  const std::size_t before = painted.size();
  other_paints = 0;
  now += FramePacer::kFrame;
  FramePacer::Instance().Poll();  // the next step begins: a frame is due
  box->Repaint();
  other->Repaint();
  EXPECT_EQ(painted.size(), before + 1);
  EXPECT_EQ(other_paints, 1) << "a Repaint right after the frame's joins it";
}

TEST_F(FramePacerTest, AnInputEventStartsANewHandler) {
  TPanel* panel = new TPanel(&form);
  panel->SetBounds(200, 100, 100, 50);
  BackToTheLoop();
  painted.clear();
  for (int i = 0; i < 10; ++i) Step(i, 0ms);
  const std::size_t before = painted.size();
  Step(100, 0ms);
  ASSERT_EQ(painted.size(), before) << "inside the frame: marked only";
  QTest::mouseClick(panel->Handle(), Qt::LeftButton);  // no message loop runs here
  Step(101, 0ms);
  ASSERT_EQ(painted.size(), before + 1);
  EXPECT_EQ(painted.back().value, 101);
}

TEST_F(FramePacerTest, HiddenControlsSpendNoFrame) {
  TPanel* hidden = new TPanel(&form);
  hidden->Hide();
  TPaintBox* inside = new TPaintBox(hidden);
  int hidden_paints = 0;
  inside->OnPaint = [&](TObject*) { ++hidden_paints; };
  BackToTheLoop();
  painted.clear();
  inside->Repaint();
  value = 7;
  box->Repaint();
  EXPECT_EQ(hidden_paints, 0);
  ASSERT_EQ(painted.size(), 1u) << "the shown box still paints at once";
  EXPECT_EQ(painted.back().value, 7);
}

// The memo's lines against a plain list: every read right after every change.
TEST_F(FramePacerTest, MemoLinesReadBackAtOnce) {
  TMemo* memo = new TMemo(&form);
  memo->SetBounds(10, 100, 300, 150);
  BackToTheLoop();
  TStringList expected;
  auto both = [&](auto change) {
    change(memo->Lines());
    change(static_cast<TStrings&>(expected));
  };
  auto check = [&](const char* what) {
    ASSERT_EQ(memo->Lines().Count(), expected.Count()) << what;
    EXPECT_EQ(memo->Lines().Text(), expected.Text()) << what;
    EXPECT_EQ(memo->Lines().Strings(expected.Count()), "") << what;
    EXPECT_EQ(memo->Lines().Strings(-1), "") << what;
  };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5; ++i)
      both([&](TStrings& l) { l.Add("Read I2C[32] 2" + std::to_string(i) + " - 1F"); });
    check("added");
    both([](TStrings& l) { l.SetStrings(4, "changed while waiting"); });
    check("a waiting line changed");
    both([](TStrings& l) { l.SetStrings(0, "changed in the document"); });
    check("a line in the document changed");
    both([](TStrings& l) { l.Insert(1, "inserted"); });
    check("inserted");
    both([](TStrings& l) { l.Add("waits"); });
    both([](TStrings& l) { l.Delete(l.Count() - 1); });
    check("the last line deleted");
    EXPECT_EQ(memo->Lines().IndexOf("inserted"), 1);
    BackToTheLoop();
    check("back in the loop");
    auto* edit = static_cast<QPlainTextEdit*>(memo->Handle());
    EXPECT_EQ(edit->toPlainText().toStdString() + "\n", expected.Text()) << "all lines in the document";
    if (round == 0) both([](TStrings& l) { l.Clear(); });
    check("cleared");
  }
}

TEST_F(FramePacerTest, MemoLinesGoIntoTheDocumentTogether) {
  TMemo* memo = new TMemo(&form);
  memo->SetBounds(10, 100, 300, 100);
  memo->SetScrollBars(ssVertical);
  BackToTheLoop();
  auto* edit = static_cast<QPlainTextEdit*>(memo->Handle());
  int edits = 0;
  QObject::connect(edit->document(), &QTextDocument::contentsChange, [&](int, int, int) { ++edits; });
  for (int i = 0; i < 200; ++i) {
    memo->Lines().Add("Write I2C[32] 50 - " + std::to_string(i));
    now += 100us;  // 20 ms in all: one frame comes in between
  }
  EXPECT_EQ(memo->Lines().Count(), 200);
  EXPECT_EQ(memo->Lines()[199], "Write I2C[32] 50 - 199");
  EXPECT_LE(edits, 2) << "laid out at the frame, not at each line";
  BackToTheLoop();
  EXPECT_LE(edits, 3);
  EXPECT_EQ(edit->document()->blockCount(), 200);
  QScrollBar* bar = edit->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum()) << "the end of the text shows";
}

TEST_F(FramePacerTest, MemoWithAChangeHandlerTakesEachLineAtOnce) {
  TMemo* memo = new TMemo(&form);
  BackToTheLoop();
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  for (int i = 1; i <= 3; ++i) {
    const int before = changes;
    memo->Lines().Add("line " + std::to_string(i));
    EXPECT_GT(changes, before) << "line " << i;
  }
  EXPECT_EQ(static_cast<QPlainTextEdit*>(memo->Handle())->document()->blockCount(), 3);
}

TEST_F(FramePacerTest, AMemoGoneWithWaitingLinesLeavesNothingBehind) {
  auto* memo = new TMemo(&form);
  BackToTheLoop();
  for (int i = 0; i < 10; ++i) memo->Lines().Add("waiting " + std::to_string(i));
  delete memo;
  BackToTheLoop();  // the work put off for it must not run
  value = 1;
  box->Repaint();
  EXPECT_FALSE(painted.empty());
}

}  // namespace
