// The window as the user sees it: every caption and text fits its control in the chosen
// font on every sheet and in the About box, no control crosses a group's frame or caption,
// program-set values show from their start, a grid shows only the scroll bars its cells
// need, a stray wheel writes nothing and takes no focus, and a notch scrolls the view under
// the pointer.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "../ui/system_wheel.h"
#include "register_window_fixture.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/dialogs.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/group_frame.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/qt_support.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/speed_button.h"
#include "ui/tab_control.h"
#include "ui/track_bar.h"
#include "ui/up_down.h"
#include "window/about_box.h"

namespace {

// A text that does not fit: where, what, the pixels it needs and the pixels it has.
struct Cut {
  std::string where;
  std::string text;
  int need;
  int room;
};

std::string Describe(const std::vector<Cut>& cuts) {
  std::ostringstream out;
  for (const Cut& c : cuts)
    out << "\n  " << c.where << " \"" << c.text << "\": " << c.need << " > " << c.room;
  return out.str();
}

// The widest line of a text in a widget's font.
int TextWidth(const QWidget* w, const QString& text) {
  QFontMetrics fm(w->font());
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The room a check box's or radio button's caption has: from the caption's start to the
// button's right edge.
int MarkCaptionRoom(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
  return b->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b)
      .width();
}

// A line edit's text area: inside the frame and the 2-pixel margins either side.
int EditRoom(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  QMargins m = e->textMargins();
  return r.width() - m.left() - m.right() - 4;
}

// A combo box's text area: its edit field less the 2-pixel margins either side.
int ComboRoom(const QComboBox* c) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.frame = c->hasFrame();
  opt.subControls = QStyle::SC_All;
  return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
}

void Check(std::vector<Cut>& cuts, const std::string& where, const QWidget* w, const QString& text,
           int room) {
  if (text.isEmpty()) return;
  int need = TextWidth(w, text);
  if (need > room) cuts.push_back({where, text.toStdString(), need, room});
}

// Every caption and text of `c` and of the controls on it that show now.
void CollectCuts(TControl* c, std::vector<Cut>& cuts) {
  QWidget* w = c->Handle();
  if (!w->isVisible()) return;
  const std::string where = c->Name().empty() ? std::string("(unnamed)") : std::string(c->Name());
  if (auto* label = dynamic_cast<TLabel*>(c)) {
    Check(cuts, where, w, ToQ(label->Caption()), w->contentsRect().width());
  } else if (dynamic_cast<TCheckBox*>(c) != nullptr || dynamic_cast<TRadioButton*>(c) != nullptr) {
    auto* b = static_cast<QAbstractButton*>(w);
    Check(cuts, where, w, b->text(), MarkCaptionRoom(b));
  } else if (auto* button = dynamic_cast<TButton*>(c)) {
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = ToQ(button->Caption());
    Check(cuts, where, w, opt.text,
          w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w).width());
  } else if (auto* speed = dynamic_cast<TSpeedButton*>(c)) {
    // Drawn inside the outer bevel line.
    Check(cuts, where, w, ToQ(speed->Caption()), w->width() - 2);
  } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
    Check(cuts, where, w, ToQ(edit->Text()), EditRoom(static_cast<QLineEdit*>(w)));
  } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
    auto* box = static_cast<QComboBox*>(w);
    for (int i = 0; i < combo->Items().Count(); ++i)
      Check(cuts, where, w, ToQ(combo->Items().Strings(i)), ComboRoom(box));
    Check(cuts, where, w, ToQ(combo->Text()), ComboRoom(box));
  } else if (auto* frame = dynamic_cast<GroupFrameWidget*>(w)) {
    // The caption stands 8 pixels in and must end before the frame's right lines.
    Check(cuts, where, w, frame->Caption(), w->width() - 8 - 2);
    for (QRadioButton* item : w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      Check(cuts, where + "/" + item->objectName().toStdString(), item, item->text(), MarkCaptionRoom(item));
  } else if (auto* panel = dynamic_cast<TPanel*>(c)) {
    TRect inside = panel->ClientRect();
    Check(cuts, where, w, ToQ(panel->Caption()), inside.Width());
  } else if (auto* bar = dynamic_cast<TStatusBar*>(c)) {
    for (int i = 0; i + 1 < bar->PanelCount(); ++i)
      Check(cuts, where + "/" + std::to_string(i), w, ToQ(bar->Panels(i)->Text()),
            bar->Panels(i)->Width() - 4);
  } else if (auto* grid = dynamic_cast<TStringGrid*>(c)) {
    for (int col = 0; col < grid->ColCount(); ++col)
      for (int row = 0; row < grid->FixedRows(); ++row)
        Check(cuts, where + "/header", w, ToQ(grid->Cells(col, row)), grid->ColWidths(col) - 4);
  }
  for (int i = 0; i < c->ControlCount(); ++i) CollectCuts(c->Controls(i), cuts);
}

// A child that crosses its group's frame or caption: the group, the child, its place.
void CollectCrossings(TControl* c, std::vector<std::string>& crossings) {
  if (auto* frame = dynamic_cast<GroupFrameWidget*>(c->Handle())) {
    const QRect inside = frame->FrameRect().adjusted(2, 2, -2, -2);
    const QRect caption = frame->CaptionRect();
    std::vector<std::pair<std::string, QRect>> children;
    for (int i = 0; i < c->ControlCount(); ++i)
      if (c->Controls(i)->Visible())
        children.emplace_back(std::string(c->Controls(i)->Name()), c->Controls(i)->Handle()->geometry());
    for (QRadioButton* item : frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      children.emplace_back(item->objectName().toStdString(), item->geometry());
    for (const auto& [name, r] : children) {
      if (!inside.contains(r) || r.intersects(caption)) {
        std::ostringstream out;
        out << c->Name() << "/" << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
            << r.height();
        crossings.push_back(out.str());
      }
    }
  }
  for (int i = 0; i < c->ControlCount(); ++i) CollectCrossings(c->Controls(i), crossings);
}

// A notch of the wheel at a point of a widget (its centre when null), delivered as the
// window system delivers it: spontaneous, through QApplication::notify to the widget under
// the pointer (which Qt may give the focus first), then on to its parents while none takes it.
void Wheel(QWidget* w, int notches, QPoint at = QPoint()) {
  SpontaneousWheel(w->window(), w->mapToGlobal(at.isNull() ? w->rect().center() : at), notches);
}

QTabBar* Tabs(TControl* c) {
  return c->Handle()->findChild<QTabBar*>();
}

class WindowFaceTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    PlugBoard();
    OpenWindow();
  }
  std::vector<TTabSheet*> Sheets() {
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < W().PageControl1->PageCount(); ++i) sheets.push_back(W().PageControl1->Pages(i));
    return sheets;
  }
  void Activate() {
    W().Handle()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W().Handle()->window()));
  }
  void Focus(TControl* c) {
    c->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->Focused(); })) << c->Name();
  }
  static void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); })) << w->metaObject()->className();
  }
};

TEST_F(WindowFaceTest, EveryCaptionAndTextFitsItsControlOnEverySheet) {
  // The layout's sizes were made for fonts with Arial's widths, as Liberation Sans has.
  ASSERT_EQ(QFontInfo(W().Handle()->font()).family(), QStringLiteral("Liberation Sans"))
      << "the fonts-liberation2 package is missing (scripts/setup-debian.sh installs it)";
  std::vector<Cut> cuts;
  for (TTabSheet* sheet : Sheets()) {
    ShowSheet(sheet);
    CollectCuts(&W(), cuts);
  }
  std::vector<Cut> once;
  std::set<std::string> seen;
  for (const Cut& c : cuts)
    if (seen.insert(c.where + "|" + c.text).second) once.push_back(c);
  EXPECT_TRUE(once.empty()) << Describe(once);
}

TEST_F(WindowFaceTest, EveryTextOfTheAboutBoxFits) {
  TAboutBox box(nullptr);
  std::vector<Cut> cuts;
  QTimer::singleShot(0, [&] {
    CollectCuts(&box, cuts);
    box.OKBtn->Click();
  });
  // The real modal run, in which the box fills its labels.
  Dialogs* scripted = InstallDialogs(nullptr);
  box.ShowModal();
  InstallDialogs(scripted);
  EXPECT_FALSE(box.Label1->Caption().empty());
  EXPECT_TRUE(cuts.empty()) << Describe(cuts);
}

TEST_F(WindowFaceTest, NoControlCrossesAGroupsFrameOrCaption) {
  std::vector<std::string> crossings;
  CollectCrossings(&W(), crossings);
  std::ostringstream all;
  for (const std::string& c : crossings) all << "\n  " << c;
  EXPECT_TRUE(crossings.empty()) << all.str();
}

TEST_F(WindowFaceTest, ThePwmPercentShowsFromItsStartAfterWr) {
  ShowSheet(W().ManualSheet);
  W().Edit4->SetText("50");
  QTest::mouseClick(W().Button7->Handle(), Qt::LeftButton);
  auto* edit = static_cast<QLineEdit*>(W().Edit4->Handle());
  ASSERT_GT(edit->text().size(), 8) << edit->text().toStdString();
  EXPECT_GT(TextWidth(edit, edit->text()), EditRoom(edit));  // longer than its box
  EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(WindowFaceTest, AGridShowsAScrollBarOnlyWhereItsCellsDoNotFit) {
  struct Case {
    TTabSheet* sheet;
    TStringGrid* grid;
    bool horz, vert;
  };
  // Every code memory cell fits; the register rows and the program rows do not, and those
  // two grids have no horizontal bar at all.
  const Case cases[] = {
      {W().MemTabSheet, W().MemoryGrid, false, false},
      {W().ManualSheet, W().RegMapGrid, false, true},
      {W().ProgSheet, W().DebugGrid, false, true},
  };
  auto check = [](const Case& c, const char* when) {
    auto* area = static_cast<QAbstractScrollArea*>(c.grid->Handle());
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.horz) << c.grid->Name() << " " << when;
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.vert) << c.grid->Name() << " " << when;
    // The view takes the client area but for the bars that show.
    const QRect inside = area->contentsRect();
    EXPECT_EQ(area->viewport()->width(),
              inside.width() - (c.vert ? area->verticalScrollBar()->sizeHint().width() : 0))
        << c.grid->Name() << " " << when;
    EXPECT_EQ(area->viewport()->height(),
              inside.height() - (c.horz ? area->horizontalScrollBar()->sizeHint().height() : 0))
        << c.grid->Name() << " " << when;
  };
  for (const Case& c : cases) {
    ShowSheet(c.sheet);
    check(c, "at start");
  }
  const TRect last = W().MemoryGrid->CellRect(8, 12);
  const QWidget* view = static_cast<QAbstractScrollArea*>(W().MemoryGrid->Handle())->viewport();
  EXPECT_LE(last.Right, view->width());
  EXPECT_LE(last.Bottom, view->height());

  // A window too low for the code memory's rows: its vertical bar comes, and goes again.
  ShowSheet(W().MemTabSheet);
  const int height = W().Height();
  W().SetHeight(height - 300);
  QApplication::processEvents();
  ASSERT_LT(W().MemoryGrid->Height(), 13 * 21);
  check({W().MemTabSheet, W().MemoryGrid, false, true}, "in a low window");
  W().SetHeight(height);
  QApplication::processEvents();
  check(cases[0], "back at its height");
  EXPECT_EQ(W().MemoryGrid->TopRow(), 1);
}

TEST_F(WindowFaceTest, AStrayWheelWritesNothingAndWithTheFocusStepsOnce) {
  Activate();
  ShowSheet(W().ManualSheet);
  TControl* away = W().Edit4;
  struct Case {
    const char* what;
    QWidget* spot;
    QPoint at;       // in `spot`; null: its centre
    QWidget* focus;  // takes the focus for the notch that counts
    int step;        // of a notch back with the focus; tabs do not react at all
    std::function<int()> value;
  };
  const auto over = [](const char* what, TControl* c, QWidget* focus, int step, std::function<int()> value) {
    return Case{what, c->Handle(), QPoint(), focus, step, std::move(value)};
  };
  const auto tab = [](const char* what, TControl* c, std::function<int()> value) {
    QTabBar* bar = Tabs(c);
    return Case{what, bar, bar->tabRect(1).center(), bar, 0, std::move(value)};
  };
  TForm1& f = W();
  const std::vector<Case> cases = {
      over("Master Fader", f.ComboBox1, f.ComboBox1->Handle(), 1, [&] { return f.ComboBox1->ItemIndex(); }),
      over("LED test", f.ComboBox8, f.ComboBox8->Handle(), 1, [&] { return f.ComboBox8->ItemIndex(); }),
      over("fader slider", f.TrackBar4, f.TrackBar4->Handle(), 1, [&] { return f.TrackBar4->Position(); }),
      over("PWM slider", f.TrackBar2, f.TrackBar2->Handle(), 1, [&] { return f.TrackBar2->Position(); }),
      over("external temperature", f.UpDown1, f.Edit2->Handle(), -1, [&] { return f.UpDown1->Position(); }),
      tab("LED tabs", f.TabControl1, [&] { return f.TabControl1->TabIndex(); }),
      tab("fader tabs", f.TabControl2, [&] { return f.TabControl2->TabIndex(); }),
      tab("page tabs", f.PageControl1, [&] { return f.PageControl1->ActivePageIndex(); }),
  };
  W().ComboBox8->SetItemIndex(4);  // an item on either side
  for (const Case& c : cases) {
    Focus(away);
    const int before = c.value();
    const std::string edit2 = W().Edit2->Text();
    board_->Device().ClearLog();
    for (int notches : {1, -1, -1}) Wheel(c.spot, notches, c.at);
    EXPECT_EQ(Commands(), std::vector<std::string>()) << c.what;
    EXPECT_EQ(c.value(), before) << c.what;
    EXPECT_EQ(W().Edit2->Text(), edit2) << c.what;
    EXPECT_TRUE(away->Focused()) << c.what;
    // With the focus (the up-down's through its edit) a notch back is one step.
    Focus(c.focus);
    Wheel(c.spot, -1, c.at);
    EXPECT_EQ(c.value(), before + c.step) << c.what;
  }
  // No widget of the window takes the focus from the wheel.
  for (QWidget* w : W().Handle()->window()->findChildren<QWidget*>()) {
    EXPECT_NE(w->focusPolicy(), Qt::WheelFocus)
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

// A notch over a view scrolls it under the pointer, also while a page tab that the user just
// clicked has the focus; it sends nothing, keeps the page and moves no focus.
TEST_F(WindowFaceTest, ANotchOverAViewWithoutTheFocusScrollsItAndSendsNothing) {
  Activate();
  W().Readall1->Click();  // fills the register grid and the History page
  ASSERT_GT(HistoryCount(), 60);
  auto* memo = static_cast<QAbstractScrollArea*>(W().Memo1->Handle());
  struct Case {
    const char* what;
    TTabSheet* sheet;
    TControl* view;
    std::vector<int> notches;  // into the room the view has: the grids start at the top
    std::function<int()> position;
  };
  const std::vector<Case> cases = {
      {"register grid",
       W().ManualSheet,
       W().RegMapGrid,
       {-1, -1, 1},
       [&] { return W().RegMapGrid->TopRow(); }},
      {"program grid", W().ProgSheet, W().DebugGrid, {-1, -1, 1}, [&] { return W().DebugGrid->TopRow(); }},
      // The History page shows its last line.
      {"History memo",
       W().HistTabSheet,
       W().Memo1,
       {1, 1, -1},
       [=] { return memo->verticalScrollBar()->value(); }},
  };
  QTabBar* pages = Tabs(W().PageControl1);
  for (const Case& c : cases) {
    int index = 0;
    while (W().PageControl1->Pages(index) != c.sheet) ++index;
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(W().PageControl1->ActivePageIndex(), index) << c.what;
    ASSERT_TRUE(pages->hasFocus()) << c.what;
    auto* area = static_cast<QAbstractScrollArea*>(c.view->Handle());
    board_->Device().ClearLog();
    for (int notches : c.notches) {
      const int before = c.position();
      Wheel(area->viewport(), notches);
      // A notch forward shows earlier rows or lines.
      EXPECT_EQ(c.position() < before, notches > 0) << c.what << " " << before << " -> " << c.position();
      EXPECT_NE(c.position(), before) << c.what;
      EXPECT_TRUE(pages->hasFocus()) << c.what;
    }
    EXPECT_EQ(Commands(), std::vector<std::string>()) << c.what;
    EXPECT_EQ(W().PageControl1->ActivePageIndex(), index) << c.what;
  }
}

// With "Update immediately" cleared a stray notch over the LED tabs loads no channel: the
// value not yet written stays and "Update" stays enabled.
TEST_F(WindowFaceTest, AStrayNotchOverTheLedTabsKeepsTheValuesNotYetWritten) {
  Activate();
  ShowSheet(W().ManualSheet);
  QTest::mouseClick(W().UpdateCheckBox->Handle(), Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_FALSE(W().UpdateCheckBox->Checked());
  W().TrackBar2->SetPosition(128);
  ASSERT_TRUE(W().RefreshBtn->Enabled());
  Focus(W().Edit4);
  QTabBar* leds = Tabs(W().TabControl1);
  board_->Device().ClearLog();
  for (int notches : {-1, 1, 1}) Wheel(leds, notches, leds->tabRect(1).center());
  EXPECT_EQ(Commands(), std::vector<std::string>());
  EXPECT_EQ(W().TabControl1->TabIndex(), 0);
  EXPECT_EQ(W().TrackBar2->Position(), 128);
  EXPECT_TRUE(W().RefreshBtn->Enabled());
  EXPECT_TRUE(W().Edit4->Focused());
}

// The window as the program runs it, the application's main form: the read-all question
// that ticking "Chip enabled" asks opens centred on it, whichever window is active then
// (a poll may tick the box while the user is in another window).
TEST_F(RegisterWindowTest, TheReadAllQuestionOpensCentredOnTheMainWindow) {
  PlugBoard();
  struct MainWindow : TForm1 {
    explicit MainWindow(TComponent* owner) : TForm1(owner, QV_SOURCE_DIR "/evalkit/regmap.ini") {}
  };
  Application->Initialize();
  MainWindow* main = nullptr;
  Application->CreateForm(main);  // runs OnCreate: the discovery
  Form1 = main;
  // Above the screen's centre, where a box without an owner opens.
  main->SetBounds(60, 10, 700, 560);
  main->Show();
  QWidget* window = main->Handle()->window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget other;
  other.setGeometry(500, 600, 200, 150);
  Dialogs* scripted = InstallDialogs(nullptr);  // the real boxes
  const QPointF centre = QRectF(window->geometry()).center();
  struct Active {
    const char* name;
    std::function<void()> make;
    QWidget* active;
  };
  const Active actives[] = {
      {"the window active", [&] { window->activateWindow(); }, window},
      {"another window active",
       [&] {
         other.show();
         other.activateWindow();
       },
       &other},
      {"no window active", [&] { QApplication::setActiveWindow(nullptr); }, nullptr},
  };
  for (const Active& a : actives) {
    const char* name = a.name;
    ASSERT_FALSE(main->CheckBox1->Checked()) << name;
    a.make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == a.active; })) << name;
    QString asked;
    QRect seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      watch.stop();
      asked = box->text();
      seen = box->geometry();
      box->button(QMessageBox::Cancel)->click();
    });
    watch.start(5);
    main->CheckBox1->SetChecked(true);
    EXPECT_EQ(asked.toStdString(), "Do you want to read all registers?") << name;
    const QPointF at = QRectF(seen).center();
    EXPECT_LE(std::abs(at.x() - centre.x()), 1.0) << name << ": at " << at.x() << "," << at.y();
    EXPECT_LE(std::abs(at.y() - centre.y()), 1.0) << name << ": at " << at.x() << "," << at.y();
    main->CheckBox1->SetChecked(false);
    other.hide();
  }
  InstallDialogs(scripted);
  Form1 = nullptr;
  Application->DestroyForms();
}

}  // namespace
