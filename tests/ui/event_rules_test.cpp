// What each control raises for a change made by the program and for the user's own
// action, and what it does not raise: one table, one fresh window per row.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <string>

#include "qt_environment.h"
#include "rtl/number_text.h"
#include "ui/vcl.h"

namespace {
// Acts on controls as the program and as the user would, and compares the events they raise,
// written as text, with a table. The test makes a new Rig for each row, so no state passes from
// row to row. Its constructor places the controls, installs handlers that add words to one log,
// shows the form and empties the log. The row's function then acts and may log some state of its
// own, and the log must equal the expected text exactly; an empty one means that nothing was
// raised. The helpers turn items, arrows, tabs and cells into mouse input on the Qt widgets.
const char* DirName(TUpDownDirection d) {
  return d == updUp ? "up" : d == updDown ? "down" : "none";
}

// Members are made in the order written, so the form has to stand before the controls it owns, and
// runs, menu and file before what is made inside them. The handlers capture this, so a Rig must
// stay where it was built.
struct Rig {
  TForm form{nullptr};
  std::string log;
  // Set by a row to make the handler of updown refuse the change.
  bool veto = false;
  TCheckBox* check = new TCheckBox(&form);
  TRadioButton* radio1 = new TRadioButton(&form);
  TRadioButton* radio2 = new TRadioButton(&form);
  TRadioGroup* group = new TRadioGroup(&form);
  TComboBox* combo = new TComboBox(&form);
  TTrackBar* track = new TTrackBar(&form);
  TUpDown* updown = new TUpDown(&form);
  TEdit* buddy = new TEdit(&form);
  TUpDown* buddy_ud = new TUpDown(&form);
  TEdit* edit = new TEdit(&form);
  TButton* button = new TButton(&form);
  TPanel* runs = new TPanel(&form);
  TSpeedButton* stop = new TSpeedButton(runs);
  TSpeedButton* run = new TSpeedButton(runs);
  TSpeedButton* step = new TSpeedButton(runs);
  TSpeedButton* bit = new TSpeedButton(runs);
  TStringGrid* grid = new TStringGrid(&form);
  TTabControl* tabs = new TTabControl(&form);
  TPageControl* pages = new TPageControl(&form);
  TMemo* memo = new TMemo(&form);
  TMainMenu* menu = new TMainMenu(&form);
  TMenuItem* file = new TMenuItem(menu);
  TMenuItem* item = new TMenuItem(file);

  Rig() {
    form.SetBounds(0, 0, 900, 700);
    check->SetBounds(8, 8, 97, 17);
    check->SetCaption("c");
    radio1->SetBounds(8, 30, 100, 17);
    radio2->SetBounds(8, 50, 100, 17);
    radio1->SetChecked(true);
    group->SetBounds(120, 8, 120, 90);
    group->Items().Assign({"a", "b", "c"});
    group->SetItemIndex(0);
    combo->SetBounds(260, 8, 100, 21);
    combo->Items().Assign({"x", "y", "z"});
    track->SetBounds(380, 8, 150, 45);
    track->SetMax(10);
    updown->SetBounds(560, 8, 17, 21);
    updown->SetMax(5);
    updown->SetPosition(2);
    buddy->SetBounds(600, 8, 40, 21);
    buddy_ud->SetMin(-128);
    buddy_ud->SetMax(127);
    // The arrows of buddy_ud start from the number in this edit and write the new one back, as
    // long as the number lies within -128 to 127.
    buddy_ud->SetAssociate(buddy);
    edit->SetBounds(8, 120, 100, 21);
    button->SetBounds(120, 120, 75, 25);
    runs->SetBounds(220, 120, 120, 30);
    stop->SetBounds(2, 2, 23, 22);
    run->SetBounds(26, 2, 23, 22);
    step->SetBounds(50, 2, 23, 22);
    bit->SetBounds(74, 2, 23, 22);
    // Buttons with the same group index latch together: putting one down lets the other up. step
    // gets no group and acts as a push button, while bit is alone in its group and may go up
    // again.
    for (TSpeedButton* b : {stop, run}) b->SetGroupIndex(5);
    stop->SetDown(true);
    bit->SetGroupIndex(7);
    bit->SetAllowAllUp(true);
    grid->SetBounds(8, 160, 330, 130);
    grid->SetDefaultRowHeight(20);
    tabs->SetBounds(360, 160, 200, 100);
    tabs->Tabs().Assign({"LED1", "LED2", "LED3"});
    pages->SetBounds(580, 160, 200, 100);
    for (const char* caption : {"one", "two", "three"}) (new TTabSheet(pages))->SetCaption(caption);
    memo->SetBounds(8, 300, 200, 80);
    file->SetCaption("File");
    item->SetCaption("Item");

    // The handlers come after the set-up calls above, so the values set there log nothing.
    check->OnClick = [this](TObject*) { Log("check:" + IntToStr(check->Checked())); };
    radio1->OnClick = [this](TObject*) { Log("radio1"); };
    radio2->OnClick = [this](TObject*) { Log("radio2"); };
    group->OnClick = [this](TObject*) { Log("group:" + IntToStr(group->ItemIndex())); };
    combo->OnChange = [this](TObject*) { Log("combo:" + IntToStr(combo->ItemIndex())); };
    track->OnChange = [this](TObject*) { Log("track:" + IntToStr(track->Position())); };
    // Runs before the change takes effect: value is the position asked for, Position() still the
    // old one, and allow set to false keeps the old one.
    updown->OnChangingEx = [this](TObject*, bool& allow, short value, TUpDownDirection d) {
      Log("ud " + IntToStr(value) + " " + DirName(d) + " @" + IntToStr(updown->Position()));
      if (veto) allow = false;
    };
    buddy_ud->OnChangingEx = [this](TObject*, bool&, short value, TUpDownDirection d) {
      Log("buddy " + IntToStr(value) + " " + DirName(d));
    };
    edit->OnChange = [this](TObject*) { Log("edit:" + edit->Text()); };
    edit->OnExit = [this](TObject*) { Log("exit"); };
    button->OnClick = [this](TObject*) { Log("click"); };
    stop->OnClick = [this](TObject*) { Log("stop"); };
    run->OnClick = [this](TObject*) { Log("run"); };
    step->OnClick = [this](TObject*) { Log("step"); };
    bit->OnClick = [this](TObject*) { Log("bit"); };
    grid->OnClick = [this](TObject*) { Log("grid " + IntToStr(grid->Col()) + "," + IntToStr(grid->Row())); };
    tabs->OnChange = [this](TObject*) { Log("tabs:" + IntToStr(tabs->TabIndex())); };
    pages->OnChange = [this](TObject*) { Log("pages:" + IntToStr(pages->ActivePageIndex())); };
    memo->OnChange = [this](TObject*) { Log("memo"); };
    item->OnClick = [this](TObject*) { Log("menu"); };

    form.Show();
    // The rows that move the focus need an active window.
    QApplication::setActiveWindow(form.Handle());
    // Drops whatever showing and activating the form may have logged, so a row starts from
    // nothing.
    log.clear();
  }

  // Puts one space between entries and none at the ends, so a row's expected text is simply its
  // words in order.
  void Log(const std::string& s) {
    if (!log.empty()) log += ' ';
    log += s;
  }
  // The down states of the speed buttons, for rows that check them.
  void LogDown() {
    Log(std::string("S") + (stop->Down() ? "1" : "0") + "R" + (run->Down() ? "1" : "0") + "T" +
        (step->Down() ? "1" : "0") + "B" + (bit->Down() ? "1" : "0"));
  }
};

// A point on the mark at the left, not at the centre: Qt's check boxes and radio buttons ignore a
// click beyond their mark and caption, and the centre of a wide control with a short caption can
// lie there.
QPoint Indicator(QWidget* w) {
  return QPoint(7, w->height() / 2);
}

// The buttons are found by object name, item0 for the first. findChild gives null for a name it
// does not find, so i must be an item the group has.
void ClickItem(TRadioGroup* g, int i) {
  auto* b = g->Handle()->findChild<QRadioButton*>(QStringLiteral("item%1").arg(i));
  ClickAt(b, Indicator(b));
}

// The two arrows are tool buttons with the object names up and down, and name picks one of them.
void ClickArrow(TUpDown* u, const char* name) {
  ClickAt(u->Handle()->findChild<QToolButton*>(QLatin1String(name)));
}

// Takes a TControl so that it serves both the tab control and the page control; each has a tab bar
// with the object name tabs inside.
void ClickTab(TControl* c, int i) {
  auto* bar = c->Handle()->findChild<QTabBar*>(QStringLiteral("tabs"));
  ClickAt(bar, bar->tabRect(i).center());
}

// Clicks the middle of the cell. The rectangle counts from the viewport, so the click has to go
// there and not to the grid's outer widget, whose frame would shift it.
void ClickCell(TStringGrid* g, int c, int r) {
  TRect rect = g->CellRect(c, r);
  auto* area = static_cast<QAbstractScrollArea*>(g->Handle());
  ClickAt(area->viewport(), QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2));
}

// The handle's centre at the slider's present value.
QPoint HandleCentre(QSlider* s) {
  // QSlider's own initStyleOption is protected, so the option is filled by hand from the public
  // getters. Without the range and position the style could not tell where the handle is.
  QStyleOptionSlider opt;
  opt.initFrom(s);
  opt.orientation = s->orientation();
  opt.minimum = s->minimum();
  opt.maximum = s->maximum();
  opt.sliderPosition = s->sliderPosition();
  opt.sliderValue = s->value();
  opt.tickPosition = s->tickPosition();
  opt.tickInterval = s->tickInterval();
  opt.singleStep = s->singleStep();
  opt.pageStep = s->pageStep();
  opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
  return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
}

// Drags the handle from its place at 0 to the places of the given values, then lets go.
void DragTrack(TTrackBar* t, std::initializer_list<int> values) {
  auto* s = static_cast<QSlider*>(t->Handle());
  QPoint start = HandleCentre(s);
  // Pressing the handle itself starts a drag; a press beside it would be handled as a click in the
  // groove.
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, start);
  QPoint at = start;
  for (int v : values) {
    QStyleOptionSlider opt;
    opt.initFrom(s);
    // The handle's left edge can travel the slider's width less the handle's length. The distance
    // between the places of 0 and v is added to the point of the press, so the handle is held at
    // the same spot throughout: for 5 in a range of 0 to 10 the mouse moves half the travel.
    int span = s->style()->pixelMetric(QStyle::PM_SliderLength, &opt, s);
    int x0 = QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), 0, s->width() - span);
    int x1 = QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), v, s->width() - span);
    at = QPoint(start.x() + (x1 - x0), start.y());
    QTest::mouseMove(s, at);
  }
  // With no values given, at is still the start, so this is a press and release in place.
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
}

// act is a plain function pointer, so a row's lambda captures nothing and reaches the controls
// through the Rig it is given.
struct Row {
  const char* name;
  void (*act)(Rig&);
  const char* expected;
};

// Expected texts follow the order of events: the handlers' words, then whatever the row logs
// itself. For updown, the word after ud is the value asked for, then comes the direction, and
// after @ the position before the change; the row's own = shows the position afterwards. Setting 4
// from 2 thus reads ud 4 up @2 =4.
const Row kRows[] = {
    {"check box ticked by the program", [](Rig& r) { r.check->SetChecked(true); }, "check:1"},
    {"check box set to its own state", [](Rig& r) { r.check->SetChecked(false); }, ""},
    {"check box clicked", [](Rig& r) { ClickAt(r.check->Handle(), Indicator(r.check->Handle())); },
     "check:1"},
    {"check box ticked and cleared by the program",
     [](Rig& r) {
       // Each of the two changes is reported, and the handler reads the new state each time.
       r.check->SetChecked(true);
       r.check->SetChecked(false);
     },
     "check:1 check:0"},
    {"check box toggled with the space key",
     [](Rig& r) {
       r.check->SetFocus();
       QTest::keyClick(r.check->Handle(), Qt::Key_Space);
     },
     "check:1"},
    {"radio button selected by the program",
     [](Rig& r) {
       r.radio2->SetChecked(true);
       // r1off shows that selecting radio2 cleared radio1, and the missing word radio1 that this
       // raised no click there.
       r.Log(r.radio1->Checked() ? "r1on" : "r1off");
     },
     "radio2 r1off"},
    {"radio button deselected by the program", [](Rig& r) { r.radio1->SetChecked(false); }, ""},
    {"radio button selected again by the program", [](Rig& r) { r.radio1->SetChecked(true); }, ""},
    {"radio button clicked",
     [](Rig& r) {
       ClickAt(r.radio2->Handle(), Indicator(r.radio2->Handle()));
       r.Log(r.radio1->Checked() ? "r1on" : "r1off");
     },
     "radio2 r1off"},
    {"selected radio button clicked",
     [](Rig& r) { ClickAt(r.radio1->Handle(), Indicator(r.radio1->Handle())); }, ""},
    {"radio group item set by the program", [](Rig& r) { r.group->SetItemIndex(2); }, "group:2"},
    {"radio group set to its own item", [](Rig& r) { r.group->SetItemIndex(0); }, ""},
    {"radio group set to no item", [](Rig& r) { r.group->SetItemIndex(-1); }, ""},
    {"radio group set beyond its items", [](Rig& r) { r.group->SetItemIndex(9); }, "group:2"},
    {"radio group item clicked", [](Rig& r) { ClickItem(r.group, 1); }, "group:1"},
    {"radio group selected item clicked", [](Rig& r) { ClickItem(r.group, 0); }, ""},
    {"radio group disabled item clicked",
     [](Rig& r) {
       // The disabled item takes no click, so the index is still the 0 set by the Rig.
       r.group->SetItemEnabled(1, false);
       ClickItem(r.group, 1);
       r.Log("at:" + IntToStr(r.group->ItemIndex()));
     },
     "at:0"},
    {"combo box item set by the program", [](Rig& r) { r.combo->SetItemIndex(1); }, ""},
    {"combo box text set by the program", [](Rig& r) { r.combo->SetText("y"); }, ""},
    {"combo box item chosen with a key",
     [](Rig& r) {
       // Setting the item logs nothing, so the one word comes from the key that moves from 0 to 1.
       r.combo->SetItemIndex(0);
       r.combo->SetFocus();
       QTest::keyClick(r.combo->Handle(), Qt::Key_Down);
     },
     "combo:1"},
    {"combo box text typed",
     [](Rig& r) {
       r.combo->SetItemIndex(0);
       auto* box = static_cast<QComboBox*>(r.combo->Handle());
       box->lineEdit()->setFocus();
       // The text now matches none of the items, so the handler reads an index of -1.
       QTest::keyClicks(box->lineEdit(), "q");
     },
     "combo:-1"},
    {"track bar moved by the program", [](Rig& r) { r.track->SetPosition(5); }, "track:5"},
    {"track bar set to its own position", [](Rig& r) { r.track->SetPosition(0); }, ""},
    {"track bar set beyond its range", [](Rig& r) { r.track->SetPosition(99); }, "track:10"},
    {"track bar stepped with a key",
     [](Rig& r) {
       r.track->SetFocus();
       QTest::keyClick(r.track->Handle(), Qt::Key_Right);
     },
     "track:1"},
    {"track bar stepped with a key at its end",
     [](Rig& r) {
       // Moving to the end logs track:10, which is cleared, so the word that remains comes from
       // the key: it is raised although the position cannot go further.
       r.track->SetPosition(10);
       r.log.clear();
       r.track->SetFocus();
       QTest::keyClick(r.track->Handle(), Qt::Key_Right);
     },
     "track:10"},
    {"track bar dragged",
     [](Rig& r) {
       // One word for each of the two moves, and one more at the last value when the button is let
       // go.
       DragTrack(r.track, {3, 6});
     },
     "track:3 track:6 track:6"},
    {"track bar handle pressed and let go", [](Rig& r) { DragTrack(r.track, {}); }, "track:0"},
    {"up-down set by the program",
     [](Rig& r) {
       r.updown->SetPosition(4);
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 4 up @2 =4"},
    {"up-down set to its own position", [](Rig& r) { r.updown->SetPosition(2); }, ""},
    {"up-down set beyond its maximum",
     [](Rig& r) {
       // The handler is given 9 as asked, with the direction none because it is outside 0 to 5;
       // afterwards the position stops at 5.
       r.updown->SetPosition(9);
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 9 none @2 =5"},
    {"up-down set below its minimum",
     [](Rig& r) {
       // The same below the range: -3 is reported uncut, and the position ends at 0.
       r.updown->SetPosition(-3);
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud -3 none @2 =0"},
    {"up-down up arrow clicked",
     [](Rig& r) {
       ClickArrow(r.updown, "up");
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 3 up @2 =3"},
    {"up-down down arrow clicked",
     [](Rig& r) {
       ClickArrow(r.updown, "down");
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 1 down @2 =1"},
    {"up-down up arrow at its maximum",
     [](Rig& r) {
       // SetPosition logs a word of its own, hence the clearing. The arrow then asks for 6, which
       // is out of range, so the direction is none and the position stays at 5.
       r.updown->SetPosition(5);
       r.log.clear();
       ClickArrow(r.updown, "up");
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 6 none @5 =5"},
    {"up-down down arrow at its minimum",
     [](Rig& r) {
       r.updown->SetPosition(0);
       r.log.clear();
       ClickArrow(r.updown, "down");
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud -1 none @0 =0"},
    {"up-down change refused",
     [](Rig& r) {
       // The handler logs the request before it refuses, so the word appears and the position
       // stays at 2.
       r.veto = true;
       ClickArrow(r.updown, "up");
       r.Log("=" + IntToStr(r.updown->Position()));
     },
     "ud 3 up @2 =2"},
    {"up-down takes its edit's number",
     [](Rig& r) {
       // The step starts from the 40 in the edit and not from the up-down's own position, and 41
       // is written back to the edit.
       r.buddy->SetText("40");
       ClickArrow(r.buddy_ud, "up");
       r.Log(r.buddy->Text());
     },
     "buddy 41 up 41"},
    {"up-down keeps its position for an edit without a number",
     [](Rig& r) {
       // 300 is above the maximum of 127, so it is not taken: the step starts from the position 0,
       // and the edit then shows -1.
       r.buddy->SetText("300");
       ClickArrow(r.buddy_ud, "down");
       r.Log(r.buddy->Text());
     },
     "buddy -1 down -1"},
    {"edit text set by the program", [](Rig& r) { r.edit->SetText("ab"); }, "edit:ab"},
    {"edit set to its own text",
     [](Rig& r) {
       // The first call logs edit:ab, which is cleared; the row is about the second, which changes
       // nothing.
       r.edit->SetText("ab");
       r.log.clear();
       r.edit->SetText("ab");
     },
     ""},
    {"edit text typed",
     [](Rig& r) {
       r.edit->SetFocus();
       // One event for each key, with the text as it stands after that key.
       QTest::keyClicks(r.edit->Handle(), "xy");
     },
     "edit:x edit:xy"},
    {"edit left for a button by a click",
     [](Rig& r) {
       // The edit loses the focus before the button reports its click, so exit comes first.
       r.edit->SetFocus();
       ClickAt(r.button->Handle());
     },
     "exit click"},
    {"edit keeps the focus on a speed button click",
     [](Rig& r) {
       // No exit in the expected text: a speed button does not take the focus.
       r.edit->SetFocus();
       ClickAt(r.step->Handle());
     },
     "step"},
    {"edit keeps the focus on an up-down arrow click",
     [](Rig& r) {
       r.edit->SetFocus();
       ClickArrow(r.updown, "up");
     },
     "ud 3 up @2"},
    {"button clicked", [](Rig& r) { ClickAt(r.button->Handle()); }, "click"},
    {"button clicked from the program", [](Rig& r) { r.button->Click(); }, "click"},
    {"disabled button clicked",
     [](Rig& r) {
       // While the button is disabled, neither the mouse nor a call of Click() raises the event.
       r.button->SetEnabled(false);
       ClickAt(r.button->Handle());
       r.button->Click();
     },
     ""},
    {"speed button put down by the program",
     [](Rig& r) {
       // Both are in group 5, so putting run down lets stop up. Neither raises OnClick, since the
       // program did it.
       r.run->SetDown(true);
       r.LogDown();
     },
     "S0R1T0B0"},
    {"latching speed button clicked",
     [](Rig& r) {
       ClickAt(r.run->Handle());
       r.LogDown();
     },
     "run S0R1T0B0"},
    {"latching speed button that is down clicked",
     [](Rig& r) {
       // The button stays down, yet the click is still reported.
       ClickAt(r.stop->Handle());
       r.LogDown();
     },
     "stop S1R0T0B0"},
    {"latching speed button raised by the program",
     [](Rig& r) {
       // Group 5 does not allow all its buttons up, so the call has no effect and S stays 1.
       r.stop->SetDown(false);
       r.LogDown();
     },
     "S1R0T0B0"},
    {"push speed button clicked",
     [](Rig& r) {
       // Without a group the button does not stay down: T is 0 once the click is over.
       ClickAt(r.step->Handle());
       r.LogDown();
     },
     "step S1R0T0B0"},
    {"toggle speed button clicked twice",
     [](Rig& r) {
       // AllowAllUp lets the second click raise the button again. stop is in another group and
       // stays down throughout.
       ClickAt(r.bit->Handle());
       r.LogDown();
       ClickAt(r.bit->Handle());
       r.LogDown();
     },
     "bit S1R0T0B1 bit S1R0T0B0"},
    {"disabled speed button clicked",
     [](Rig& r) {
       r.run->SetEnabled(false);
       ClickAt(r.run->Handle());
       r.LogDown();
     },
     "S1R0T0B0"},
    {"grid row set by the program", [](Rig& r) { r.grid->SetRow(3); }, "grid 1,3"},
    {"grid row set to the current one", [](Rig& r) { r.grid->SetRow(1); }, ""},
    {"grid cell clicked", [](Rig& r) { ClickCell(r.grid, 2, 2); }, "grid 2,2"},
    {"grid current cell clicked", [](Rig& r) { ClickCell(r.grid, 1, 1); }, "grid 1,1"},
    {"grid fixed cell clicked", [](Rig& r) { ClickCell(r.grid, 2, 0); }, ""},
    {"grid current cell moved with a key",
     [](Rig& r) {
       // The log gives the column before the row: one down from 1,1 is 1,2.
       r.grid->SetFocus();
       QTest::keyClick(r.grid->Handle(), Qt::Key_Down);
     },
     "grid 1,2"},
    {"grid key at the top row",
     [](Rig& r) {
       // Row 0 is fixed, so row 1 is already the top one a key can reach, and a key that moves
       // nothing raises nothing.
       r.grid->SetFocus();
       QTest::keyClick(r.grid->Handle(), Qt::Key_Up);
     },
     ""},
    {"tab control tab set by the program", [](Rig& r) { r.tabs->SetTabIndex(2); }, ""},
    {"tab control tab clicked", [](Rig& r) { ClickTab(r.tabs, 1); }, "tabs:1"},
    {"page control page set by the program", [](Rig& r) { r.pages->SetActivePageIndex(2); }, ""},
    {"page control tab clicked", [](Rig& r) { ClickTab(r.pages, 1); }, "pages:1"},
    {"memo line added", [](Rig& r) { r.memo->Lines().Add("one"); }, "memo"},
    {"empty memo cleared", [](Rig& r) { r.memo->Lines().Clear(); }, ""},
    {"menu item chosen", [](Rig& r) { r.item->Click(); }, "menu"},
    {"disabled menu item chosen",
     [](Rig& r) {
       r.item->SetEnabled(false);
       r.item->Click();
     },
     ""},
};

TEST(EventRules, EachControlRaisesWhatItShould) {
  for (const Row& row : kRows) {
    // Made inside the loop, so one row's form and controls are gone before the next row builds its
    // own.
    Rig rig;
    row.act(rig);
    EXPECT_EQ(rig.log, row.expected) << row.name;
  }
}
}  // namespace
