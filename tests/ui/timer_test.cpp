// The timer's ticks are messages of the GUI thread: they come inside modal loops,
// do not pile up while the thread is busy, and come again inside a modal loop that their
// own handler opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "ui/scripted_dialogs.h"
#include "ui/vcl.h"

namespace {
struct TimerFixture : ::testing::Test {
  TForm form{nullptr};
  TTimer* timer = new TTimer(&form);
  int ticks = 0;
  void SetUp() override {
    timer->SetInterval(10);
    timer->OnTimer = [this](TObject*) { ++ticks; };
  }
};

TEST_F(TimerFixture, TicksInsideAScriptedModalBox) {
  ScriptedDialogs dialogs;
  int ticks_while_open = -1;
  dialogs.SetWhileOpen([&] {
    Application->ProcessMessagesUntil([&] { return ticks >= 2; }, 5000);
    ticks_while_open = ticks;
  });
  dialogs.SetNextAnswer(true);
  EXPECT_TRUE(ConfirmOkCancel("Do you want to read all registers?"));
  EXPECT_GE(ticks_while_open, 2);
}

TEST_F(TimerFixture, TicksInsideTheQtMessageBoxLoop) {
  int ticks_when_closed = -1;
  // Closes the box once the timer has ticked while it was open.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && ticks >= 2) {
      ticks_when_closed = ticks;
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start(5);
  QtDialogs qt;
  qt.MessageBox("Can't open file!", "QV71401");
  EXPECT_GE(ticks_when_closed, 2);
}

TEST_F(TimerFixture, TicksDoNotPileUpWhileTheThreadIsBusy) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until) {
  }  // 20 intervals fall due while the thread is busy
  Application->ProcessMessages();
  EXPECT_LE(ticks, 1);
}

TEST_F(TimerFixture, TicksComeAgainInsideAModalLoopOfTheirOwnHandler) {
  ScriptedDialogs dialogs;
  int depth = 0;
  int deepest = 0;
  int entries = 0;
  timer->OnTimer = [&](TObject*) {
    ++entries;
    ++depth;
    deepest = std::max(deepest, depth);
    if (entries == 1) {
      // A modal box inside the handler stays open until the timer has come twice more.
      dialogs.SetWhileOpen([&] { Application->ProcessMessagesUntil([&] { return entries >= 3; }, 5000); });
      ShowMessage("busy");
      dialogs.SetWhileOpen(nullptr);
    }
    --depth;
  };
  Application->ProcessMessagesUntil([&] { return entries >= 3; }, 5000);
  EXPECT_EQ(deepest, 2);  // entered again inside the box, never deeper than one box
  EXPECT_GE(entries, 3);
}

TEST_F(TimerFixture, DisabledOrZeroIntervalTimerStaysQuiet) {
  timer->SetEnabled(false);
  Application->ProcessMessagesUntil([&] { return ticks > 0; }, 60);
  EXPECT_EQ(ticks, 0);
  timer->SetEnabled(true);
  timer->SetInterval(0);
  Application->ProcessMessagesUntil([&] { return ticks > 0; }, 60);
  EXPECT_EQ(ticks, 0);
  timer->SetInterval(10);
  EXPECT_TRUE(Application->ProcessMessagesUntil([&] { return ticks > 0; }, 5000));
}
}  // namespace
