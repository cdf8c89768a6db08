// How the controls look and take input: fonts, edits set by the program, marks, group
// frames, down speed buttons, the mouse wheel as the window system delivers it, and the real
// open dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "system_wheel.h"
#include "ui/banded_scroll_bar.h"
#include "ui/group_frame.h"
#include "ui/qt_support.h"
#include "ui/vcl.h"

namespace {

// A notch of the wheel over the centre of a widget, delivered as the window system delivers
// it (see system_wheel.h).
void Wheel(QWidget* w, int notches) {
  SpontaneousWheel(w->window(), w->mapToGlobal(w->rect().center()), notches);
}

// A shown, active form with a panel that records the wheel events passed on to it, and an
// edit on it that holds the focus away from the control under test.
struct WheelForm {
  TForm form{nullptr};
  TPanel* panel = new TPanel(&form);
  TEdit* other = new TEdit(panel);
  WheelCounter counter;
  WheelForm() {
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    panel->SetBounds(0, 0, 400, 300);
    other->SetBounds(300, 250, 80, 21);
    panel->Handle()->installEventFilter(&counter);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.Handle()->window()));
  }
  // Gives `w` the focus, or takes it to the other edit (`w` nullptr).
  void Focus(QWidget* w) {
    QWidget* target = w != nullptr ? w : other->Handle();
    target->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); })) << "focus";
  }
};

// Average brightness from 0 (black) to 255 (white), one weight per pixel. The image must not be
// empty, as the sum is divided by the pixel count.
double MeanGray(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(Face, WindowsSansNamesShowInLiberationSans) {
  // Without the font installed, matching would pick some other family and the checks would tell
  // nothing about the name mapping, so the test is skipped instead of failing.
  if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
    GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
  TForm form(nullptr);
  TLabel label(&form);
  for (const char* name : {"MS Sans Serif", "Arial", "Tahoma", "MS Shell Dlg 2", ""}) {
    label.Font().SetName(name);
    label.Font().SetHeight(10);
    QFont f = label.Handle()->font();
    // QFontInfo gives the family that font matching really picked, while the QFont itself would
    // only repeat the name that was asked for.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans")) << name;
    EXPECT_EQ(f.pixelSize(), 10) << name;
  }
  // A name outside the list has to come through unchanged, which shows that the mapping does not
  // turn every font into the sans one.
  label.Font().SetName("Liberation Mono");
  EXPECT_EQ(QFontInfo(label.Handle()->font()).family(), QStringLiteral("Liberation Mono"));
}

TEST(Face, AnEditSetByTheProgramShowsTheStartTypingKeepsTheCaretAtTheEnd) {
  TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  auto* edit = new TEdit(&form);
  TEdit* labeled = new TLabeledEdit(&form);
  auto* prefix = new TEdit(&form);
  // The comparisons count as 0 or 1, so the tops are 8, 38 and 68. All three edits get the same
  // size, which the pixel comparison below relies on.
  for (TEdit* e : {edit, labeled, prefix})
    e->SetBounds(8, 8 + 30 * (e == labeled) + 60 * (e == prefix), 45, 21);
  auto* button = new TButton(&form);  // holds the focus, away from the edits
  button->SetBounds(100, 8, 75, 25);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()->window()));
  button->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->Focused(); }));
  const AnsiString long_text = "56.8627450980392";
  prefix->SetText("56.8");
  for (TEdit* e : {edit, labeled}) {
    e->SetText(long_text);
    auto* line = static_cast<QLineEdit*>(e->Handle());
    // A line edit scrolls to keep its caret in view, so a caret at 0 is what makes the start of a
    // text too long for 45 pixels show.
    EXPECT_EQ(line->cursorPosition(), 0);
    // The shown start matches an edit holding only the first characters.
    const QImage shown = line->grab().toImage();
    const QImage start = prefix->Handle()->grab().toImage();
    // Only the columns of the shared "56.8" and 2 more are compared: further right the long text
    // goes on with digits where the short one is blank.
    const int columns = line->fontMetrics().horizontalAdvance(QStringLiteral("56.8"));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < columns + 2; ++x) differing += shown.pixel(x, y) != start.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
  // Typed text follows the other rule: the caret moves along with each key and ends after the 20th
  // character, so the jump to the start must not happen on user input.
  edit->SetText("");
  edit->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->Focused(); }));
  QTest::keyClicks(edit->Handle(), QStringLiteral("12345678901234567890"));
  EXPECT_EQ(edit->Text(), "12345678901234567890");
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->cursorPosition(), 20);
}

TEST(Face, CheckAndRadioMarksAreThirteenPixelsWithTheCaptionFourPixelsOn) {
  TForm form(nullptr);
  auto* check = new TCheckBox(&form);
  auto* radio = new TRadioButton(&form);
  auto* group = new TRadioGroup(&form);
  check->SetCaption("Disable");
  radio->SetCaption("Disable");
  group->Items().Add("Disable");
  // The radio group makes its own button, so that one is looked up among its children. The lookup
  // gives nullptr if there is none, hence the check at the head of the loop.
  std::vector<QAbstractButton*> buttons = {static_cast<QAbstractButton*>(check->Handle()),
                                           static_cast<QAbstractButton*>(radio->Handle()),
                                           group->Handle()->findChild<QRadioButton*>()};
  for (QAbstractButton* b : buttons) {
    ASSERT_NE(b, nullptr);
    const bool is_check = qobject_cast<QCheckBox*>(b) != nullptr;
    QStyleOptionButton opt;
    // initFrom() copies the widget's general state, such as its rectangle and palette, but not the
    // caption, so the text is set separately.
    opt.initFrom(b);
    opt.text = b->text();
    EXPECT_EQ(b->style()->pixelMetric(
                  is_check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &opt, b),
              13);
    EXPECT_EQ(b->style()->pixelMetric(
                  is_check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, &opt, b),
              13);
    QRect contents = b->style()->subElementRect(
        is_check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
    // 13 pixels of mark and a gap of 4 put the caption's left edge at 17.
    EXPECT_EQ(contents.left(), 17) << b->text().toStdString();
  }
}

TEST(Face, GroupFramesRunAtHalfTheCaptionsHeightWithTheCaptionOnTheLine) {
  TForm form(nullptr);
  form.Font().SetName("MS Sans Serif");
  form.Font().SetHeight(10);
  auto* box = new TGroupBox(&form);
  auto* group = new TRadioGroup(&form);
  box->SetCaption("Master control");
  group->SetCaption("Mode");
  for (TControl* c : std::vector<TControl*>{box, group}) {
    auto* frame = dynamic_cast<GroupFrameWidget*>(c->Handle());
    ASSERT_NE(frame, nullptr);
    const int h = frame->fontMetrics().height();
    EXPECT_EQ(frame->CaptionHeight(), h);
    // The line runs through the middle of the caption: with a text height of 12 the top is 12 / 2
    // - 1 = 5, and the frame is 5 pixels shorter than the control so that it still ends at the
    // bottom edge.
    EXPECT_EQ(frame->FrameRect(), QRect(0, h / 2 - 1, c->Width(), c->Height() - (h / 2 - 1)));
    EXPECT_EQ(frame->CaptionRect(),
              QRect(7, 0, frame->fontMetrics().horizontalAdvance(frame->Caption()) + 2, h));
    // Drawn: the frame's dark line at its top (right of the caption), the caption's
    // background over the line where the caption stands.
    const QImage image = frame->grab().toImage();
    const QColor window = frame->palette().color(QPalette::Window);
    const int line = frame->FrameRect().top();
    EXPECT_EQ(QColor(image.pixel(c->Width() - 10, line)).rgb(), frame->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(QColor(image.pixel(3, c->Height() / 2)).rgb(), window.rgb());
    EXPECT_EQ(QColor(image.pixel(0, c->Height() / 2)).rgb(), frame->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(QColor(image.pixel(7, line)).rgb(), window.rgb());
  }
  box->SetCaption("");
  EXPECT_TRUE(static_cast<GroupFrameWidget*>(box->Handle())->CaptionRect().isEmpty());
}

TEST(Face, RadioGroupItemsStayInsideTheFrameBelowTheCaption) {
  TForm form(nullptr);
  form.Font().SetName("MS Sans Serif");
  form.Font().SetHeight(10);
  auto* group = new TRadioGroup(&form);
  group->SetBounds(8, 8, 121, 49);
  group->SetCaption("Engine 1 mode");
  for (const char* item : {"Disable", "Load", "Run", "Direct"}) group->Items().Add(item);
  // Set after the items are added, so the four existing buttons have to be laid out again, as two
  // rows of two in a control only 49 pixels high.
  group->SetColumns(2);
  auto* frame = static_cast<GroupFrameWidget*>(group->Handle());
  // Two pixels in from the frame on each side, so a button that touches the border fails too:
  // across the width of 121 it may use columns 2 to 118.
  QRect inside = frame->FrameRect().adjusted(2, 2, -2, -2);
  for (QRadioButton* b : frame->findChildren<QRadioButton*>()) {
    EXPECT_TRUE(inside.contains(b->geometry())) << b->text().toStdString();
    EXPECT_FALSE(b->geometry().intersects(frame->CaptionRect())) << b->text().toStdString();
  }
}

TEST(Face, DownSpeedButtonIsClearlyDarkerThanUp) {
  TForm form(nullptr);
  form.SetClientWidth(100);
  auto* up = new TSpeedButton(&form);
  auto* down = new TSpeedButton(&form);
  for (TSpeedButton* b : {up, down}) {
    b->SetBounds(b == up ? 8 : 40, 8, 25, 21);
    // Both buttons get the same group, size and caption, so the down state is the only thing set
    // differently. In the VCL a speed button needs a group index other than 0 to stay down.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetCaption("1");
  }
  down->SetDown(true);
  const QImage u = up->Handle()->grab().toImage();
  const QImage d = down->Handle()->grab().toImage();
  ASSERT_EQ(u.size(), d.size());
  int differing = 0;
  for (int y = 0; y < u.height(); ++y)
    for (int x = 0; x < u.width(); ++x) differing += u.pixel(x, y) != d.pixel(x, y);
  // At 25 by 21 there are 525 pixels and the limit is 393, so at least 394 must differ: the whole
  // face has to change, not just the border.
  EXPECT_GT(differing, u.width() * u.height() * 3 / 4);
  EXPECT_GT(MeanGray(u) - MeanGray(d), 30.0);
  // Sunken: dark at the top left, light at the bottom right; raised the other way round.
  EXPECT_LT(qGray(d.pixel(0, 0)), qGray(d.pixel(d.width() - 1, d.height() - 1)));
  EXPECT_GT(qGray(u.pixel(0, 0)), qGray(u.pixel(u.width() - 1, u.height() - 1)));
}

// A tall scroll bar painted in bands shows exactly the pixels of one painted whole, at
// every slider place, enabled or not, and for a bar that is not a whole number of bands.
TEST(Face, ABandedScrollBarLooksExactlyAsAPlainOne) {
  struct Case {
    int height, maximum, page, value;
    bool enabled;
  };
  // The cases put the slider at the start, in between and at the end, and include a range of 0 to
  // 0 with nothing to scroll, a disabled bar, and heights of 81 and 200 beside the tall ones.
  const Case cases[] = {
      {558, 500, 558, 0, true},    {558, 500, 558, 300, true}, {558, 500, 558, 500, true},
      {624, 2000, 40, 1000, true}, {558, 0, 558, 0, true},     {558, 500, 558, 250, false},
      {81, 10, 5, 3, true},        {200, 100, 50, 99, true},
  };
  for (const Case& c : cases) {
    QScrollBar plain(Qt::Vertical);
    BandedScrollBar banded(Qt::Vertical);
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&banded)}) {
      bar->resize(14, c.height);
      // The range has to be set before the value, because a scroll bar clamps its value: within
      // the default range of 0 to 99, a value of 300 would end up as 99.
      bar->setRange(0, c.maximum);
      bar->setPageStep(c.page);
      bar->setValue(c.value);
      bar->setEnabled(c.enabled);
    }
    const QImage a = plain.grab().toImage();
    // Images of different formats compare as unequal even when they look the same, so the second
    // one is brought to the format of the first.
    const QImage b = banded.grab().toImage().convertToFormat(a.format());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b) << c.height << " " << c.value << " " << c.enabled;
  }
}

// Text on a canvas (status lamps, the LED mapping view, any paint box) is drawn exactly as a
// painter draws the control's own font, as labels and grid cells are: anti-aliased, with
// pixels between ink and background.
TEST(Face, CanvasTextIsAntiAliasedAsAllOtherText) {
  TForm form(nullptr);
  TPaintBox box(&form);
  box.SetBounds(0, 0, 120, 30);
  box.SetColor(clWhite);
  box.Font().SetName("Arial");
  box.Font().SetHeight(13);
  const AnsiString text = "ENG1 LED9";
  box.OnPaint = [&](TObject*) {
    TCanvas* c = box.Canvas();
    c->FillRect({0, 0, 120, 30});
    c->TextOut(4, 6, text);
  };
  const QImage drawn = box.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage plain(drawn.size(), QImage::Format_RGB32);
  plain.fill(Qt::white);
  {
    QPainter p(&plain);
    const QFont font = box.Handle()->font();
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(4, 6 + QFontMetrics(font).ascent()), QString::fromLatin1(text.c_str()));
  }
  int between = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const int gray = qGray(drawn.pixel(x, y));
      if (gray != 0 && gray != 255) ++between;
    }
  EXPECT_GT(between, 10) << "no pixel between ink and background: the text is not anti-aliased";
  EXPECT_TRUE(drawn == plain) << "the canvas draws its text otherwise than a painter with the control's font";
  EXPECT_EQ(box.Canvas()->TextWidth(text), QFontMetrics(box.Handle()->font()).horizontalAdvance(ToQ(text)));
}

// The drop-down menus of the menu bar, which are windows of their own, show their items in
// the bar's font and size, also after the form's font changed.
TEST(Face, DropDownMenusUseTheMenuBarsFont) {
  TForm form(nullptr);
  form.Font().SetName("MS Sans Serif");
  form.Font().SetHeight(10);
  auto* menu = new TMainMenu(&form);
  for (const char* caption : {"&File", "&Operation", "&Help"}) {
    auto* top = new TMenuItem(menu);
    top->SetCaption(caption);
    for (const char* item : {"&Save registers", "-", "E&xit"}) (new TMenuItem(top))->SetCaption(item);
  }
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()->window()));
  QMenuBar* bar = menu->Bar();
  for (int height : {10, 14}) {
    form.Font().SetHeight(height);
    ASSERT_EQ(QFontInfo(bar->font()).pixelSize(), height);
    for (QAction* top : bar->actions()) {
      QMenu* drop = top->menu();
      ASSERT_NE(drop, nullptr);
      drop->popup(bar->mapToGlobal(bar->actionGeometry(top).bottomLeft()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return drop->isVisible(); }));
      const std::string where = top->text().toStdString() + " at " + std::to_string(height);
      EXPECT_EQ(QFontInfo(drop->font()).family().toStdString(), QFontInfo(bar->font()).family().toStdString())
          << where;
      EXPECT_EQ(QFontInfo(drop->font()).pixelSize(), QFontInfo(bar->font()).pixelSize()) << where;
      // The items are laid out in that font: as high as in a menu made with it.
      QMenu same;
      same.setFont(bar->font());
      same.addAction(QStringLiteral("&Save registers"));
      EXPECT_EQ(drop->actionGeometry(drop->actions().first()).height(),
                same.actionGeometry(same.actions().first()).height())
          << where;
      drop->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !drop->isVisible(); }));
    }
  }
}

// What a row of the wheel table builds: the control's value, the widgets the wheel goes
// over, and the notches given with the focus, each with the value it leaves.
struct WheelTurn {
  QWidget* focus;  // given the focus first
  QWidget* spot;
  int notches;
  std::string after;
};
struct WheelMade {
  std::function<std::string()> value;
  std::vector<QWidget*> spots;
  std::vector<WheelTurn> turns;
  int changes_with_focus;  // events the turns raise in all
};
struct WheelRow {
  const char* name;
  std::function<WheelMade(TPanel*, int& changes)> make;
};

WheelMade Combo(TPanel* p, int& changes, TComboBoxStyle style) {
  auto* combo = new TComboBox(p);
  combo->SetBounds(8, 8, 97, 21);
  combo->SetStyle(style);
  for (const char* item : {"None", "Group 1", "Group 2", "Group 3"}) combo->Items().Add(item);
  combo->SetItemIndex(1);
  combo->OnChange = [&changes](TObject*) { ++changes; };
  QWidget* w = combo->Handle();
  return {[combo] { return std::to_string(combo->ItemIndex()) + " " + std::string(combo->Text()); },
          {w},
          {{w, w, -1, "2 Group 2"}, {w, w, 1, "1 Group 1"}},
          2};
}

const WheelRow kWheelRows[] = {
    {"slider",
     [](TPanel* p, int& changes) -> WheelMade {
       auto* bar = new TTrackBar(p);
       bar->SetBounds(8, 8, 140, 26);
       bar->SetMax(255);
       bar->SetPosition(100);
       bar->SetLineSize(1);
       bar->SetPageSize(8);
       bar->OnChange = [&changes](TObject*) { ++changes; };
       QWidget* w = bar->Handle();
       // A notch forward is a line step towards the minimum.
       return {
           [bar] { return std::to_string(bar->Position()); }, {w}, {{w, w, 1, "99"}, {w, w, -1, "100"}}, 2};
     }},
    {"drop-down list", [](TPanel* p, int& changes) { return Combo(p, changes, csDropDownList); }},
    {"drop-down with edit field", [](TPanel* p, int& changes) { return Combo(p, changes, csDropDown); }},
    {"up-down",
     [](TPanel* p, int& changes) -> WheelMade {
       auto* edit = new TEdit(p);
       edit->SetBounds(8, 8, 41, 21);
       auto* up_down = new TUpDown(p);
       up_down->SetMin(-128);
       up_down->SetMax(127);
       up_down->SetAssociate(edit);
       up_down->SetPosition(5);
       up_down->OnChangingEx = [&changes](TObject*, bool&, short, TUpDownDirection) { ++changes; };
       QWidget* arrow = up_down->Handle()->findChild<QWidget*>(QStringLiteral("up"));
       QWidget* w = up_down->Handle();
       // Its edit's focus counts as its own.
       return {
           [up_down, edit] { return std::to_string(up_down->Position()) + " " + std::string(edit->Text()); },
           {arrow, w},
           {{edit->Handle(), arrow, 1, "6 6"}, {w, w, -1, "5 5"}},
           2};
     }},
    {"radio group",
     [](TPanel* p, int& changes) -> WheelMade {
       auto* group = new TRadioGroup(p);
       group->SetBounds(8, 8, 121, 81);
       for (const char* item : {"Disable", "Load", "Run"}) group->Items().Add(item);
       group->SetItemIndex(1);
       group->OnClick = [&changes](TObject*) { ++changes; };
       auto* item = group->Handle()->findChild<QRadioButton*>(QStringLiteral("item1"));
       // With an item focused the group keeps the notch and does nothing with it.
       return {[group] { return std::to_string(group->ItemIndex()); },
               {item, group->Handle()},
               {{item, item, 1, "1"}, {item, group->Handle(), -1, "1"}},
               0};
     }},
};

// Without the focus a notch changes nothing and goes on to the parent; with it each notch
// is one step and goes no further.
TEST(Face, TheWheelStepsAValueControlOnlyWithTheFocusOneStepANotch) {
  for (const WheelRow& row : kWheelRows) {
    WheelForm f;
    int changes = 0;
    const WheelMade made = row.make(f.panel, changes);
    const std::string start = made.value();
    f.Focus(nullptr);
    int passed_on = 0;
    for (QWidget* spot : made.spots) {
      ASSERT_NE(spot, nullptr) << row.name;
      for (int notches : {1, -1}) {
        Wheel(spot, notches);
        ++passed_on;
        EXPECT_EQ(made.value(), start) << row.name << " over " << spot->metaObject()->className();
        EXPECT_EQ(f.counter.wheels, passed_on) << row.name << " over " << spot->metaObject()->className();
        EXPECT_TRUE(f.other->Focused()) << row.name;
      }
    }
    EXPECT_EQ(changes, 0) << row.name;
    for (const WheelTurn& turn : made.turns) {
      f.Focus(turn.focus);
      Wheel(turn.spot, turn.notches);
      EXPECT_EQ(made.value(), turn.after) << row.name << " over " << turn.spot->metaObject()->className();
      EXPECT_TRUE(turn.focus->hasFocus()) << row.name;
    }
    EXPECT_EQ(changes, made.changes_with_focus) << row.name;
    EXPECT_EQ(f.counter.wheels, passed_on) << row.name << ": with the focus no notch goes on";
  }
}

TEST(Face, TheRealOpenDialogReturnsATypedNameThatDoesNotExist) {
  // mkdtemp() writes the unique name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char dir[] = "/tmp/qv-ui-open-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  bool typed = false;
  QTimer timer;
  // Execute() blocks in the dialog's own event loop, so the typing has to come from a timer that
  // is connected and started beforehand. Each tick looks again until the dialog and its name field
  // are there.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // Once the name is typed, the timer is a guard: it closes whatever modal window is left, so a
    // refused name makes the checks fail instead of leaving the test waiting in Execute().
    if (typed) {
      // Still open after the name was typed: a refusal box or the dialog itself; both close.
      if (modal != nullptr) QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
      return;
    }
    if (dialog == nullptr) return;
    // This is the object name of the name field in Qt's own widget dialog, so the test depends on
    // that dialog being used and not the platform's.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || !name->isVisible()) return;
    // Set before the typing, so that a tick arriving in the meantime could not type the name a
    // second time.
    typed = true;
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("missing.krv"));
    // Later, not inside this timer's own call: a refusal box would block it.
    QMetaObject::invokeMethod(
        name, [name] { QTest::keyClick(name, Qt::Key_Return); }, Qt::QueuedConnection);
  });
  timer.start(10);
  TForm owner(nullptr);
  TOpenDialog open(&owner);
  open.SetFilter("Register files (*.krv)|*.krv");
  open.SetInitialDir(dir);
  const bool chosen = open.Execute();
  // Stopped as soon as the dialog returns, since a further tick would reject any modal window it
  // found.
  timer.stop();
  EXPECT_TRUE(typed);
  EXPECT_TRUE(chosen);
  // Only the bare name was typed, so the result has to be joined with the initial directory.
  EXPECT_EQ(open.FileName(), std::string(dir) + "/missing.krv");
  EXPECT_FALSE(std::filesystem::exists(open.FileName()));
  // rmdir() removes only an empty directory, which is enough here because choosing the name must
  // not create the file.
  rmdir(dir);
}

}  // namespace
