#pragma once
// The "Program" page's engine controls on the simulated board: clicks on the real widgets
// (speed buttons, radio items, up-down arrows, "RD" and "WR"), typing into the register
// edits with the focus moving as the user moves it, and the step wait recorded in place of
// blocking.
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "chip_settings_fixture.h"
#include "ui/button.h"
#include "ui/labeled_edit.h"
#include "ui/radio_group.h"
#include "ui/speed_button.h"
#include "ui/up_down.h"
#include "window/engine_layout.h"

class EngineTest : public ChipSettingsTest {
 protected:
  /// One call of the step wait: its length and the commands sent before it.
  struct Wait {
    int ms;
    std::vector<std::string> sent_before;
  };

  void SetUp() override {
    ChipSettingsTest::SetUp();
    real_wait_ = W().EngineStepWait;
    W().EngineStepWait = [this](int ms) {
      waits_.push_back({ms, board_ ? Commands() : std::vector<std::string>()});
    };
    ShowSheet(W().ProgSheet);
    W().Handle()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W().Handle()->window()));
  }

  static void Click(TSpeedButton* b) { QTest::mouseClick(b->Handle(), Qt::LeftButton); }
  static void Click(TButton* b) { QTest::mouseClick(b->Handle(), Qt::LeftButton); }
  /// A click on item `item` of the group, on its round button.
  static void Choose(TRadioGroup* group, int item) {
    auto* b = group->Handle()->findChild<QRadioButton*>(QStringLiteral("item%1").arg(item));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
  }
  static bool LoadEnabled(TRadioGroup* group) {
    return group->Handle()->findChild<QRadioButton*>(QStringLiteral("item1"))->isEnabled();
  }
  static void Arrow(TUpDown* u, bool up) {
    QTest::mouseClick(u->Handle()->findChild<QToolButton*>(up ? "up" : "down"), Qt::LeftButton);
  }
  /// Gives the edit the focus and replaces its text by typing `text` (empty: the text erased).
  static void Type(TEdit* edit, const std::string& text) {
    edit->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->Focused(); }, 5000));
    auto* line = static_cast<QLineEdit*>(edit->Handle());
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, QString::fromStdString(text));
  }
  /// Moves the focus away from the edit to the register grid, as a click elsewhere does.
  void Leave(TEdit* edit) {
    W().RegMapGrid->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit->Focused(); }, 5000));
  }

  /// The engine groups show row 1's bit pairs, as the page refresh sets them.
  void ShowModes(std::uint8_t row1) {
    Shadow(1, row1);
    W().RefreshControls();
  }
  /// The sixteen run buttons' enabling, engine 1, 2, 3 and master, each Stop Step Exec Run:
  /// '1' enabled, '0' disabled, a space between engines.
  std::string RunButtonsEnabled() {
    std::string s;
    for (int e = 0; e <= kMasterEngine; ++e) {
      if (e > 0) s += ' ';
      for (TEngineRun r : {erStop, erStep, erExec, erRun}) s += W().RunButton(e, r)->Enabled() ? '1' : '0';
    }
    return s;
  }
  /// The "Load" item of "Engine 1" to "Engine 3" and of the master group: '1' enabled.
  std::string LoadItems() {
    std::string s;
    for (int e = 0; e <= kMasterEngine; ++e) s += LoadEnabled(W().ModeGroup(e)) ? '1' : '0';
    return s;
  }
  /// Items shown by the three engine groups and the master group.
  std::vector<int> Modes() {
    return {W().RadioGroup6->ItemIndex(), W().RadioGroup7->ItemIndex(), W().RadioGroup8->ItemIndex(),
            W().RadioGroup9->ItemIndex()};
  }
  /// Counts the program grid's cell paints from now on.
  void CountGridPaints() {
    auto drawn = W().DebugGrid->OnDrawCell;
    W().DebugGrid->OnDrawCell = [this, drawn](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
      ++grid_paints_;
      if (drawn) drawn(s, c, r, rect, st);
    };
  }

  std::function<void(int)> real_wait_;
  std::vector<Wait> waits_;
  int grid_paints_ = 0;
};
