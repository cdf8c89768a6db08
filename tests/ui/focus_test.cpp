// Focus and the mouse wheel as the window system delivers them: spontaneous events that Qt
// may turn into a focus change before the control sees them. A notch over a view (grid,
// memo) that does not have the focus scrolls it; over any other control without the focus
// it changes nothing and goes on to the parent; neither moves the focus or raises an event.
// A click takes the focus exactly for the controls that take it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "system_wheel.h"
#include "ui/vcl.h"

namespace {

bool HoldsFocus(const QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

// What a row builds: the control, the point of the screen that the wheel and the click
// aim at, the control's state with the count of the events it raised, and further parts
// that the wheel goes over (at their centres).
struct Made {
  TControl* control;
  QWidget* spot;
  QPoint at;  // in `spot`; null: its centre
  std::function<std::string()> state;
  std::vector<QWidget*> also_wheeled = {};
};

struct Row {
  const char* name;
  std::function<Made(TPanel*, int& events)> make;
  bool click_takes_focus;
  bool view = false;  // the wheel scrolls it under the pointer
};

std::string Num(int v) {
  return std::to_string(v);
}

Made Combo(TPanel* p, int& events, TComboBoxStyle style) {
  auto* c = new TComboBox(p);
  c->SetBounds(8, 8, 97, 21);
  c->SetStyle(style);
  for (const char* item : {"None", "Group 1", "Group 2", "Group 3"}) c->Items().Add(item);
  c->SetItemIndex(1);
  c->OnChange = [&events](TObject*) { ++events; };
  return {c, c->Handle(), {}, [c] { return Num(c->ItemIndex()) + " " + std::string(c->Text()); }};
}

template <class Tabs>
Made TabBar(Tabs* t, QTabBar* bar, std::function<int()> index) {
  // The second tab: a wheel there would switch either way.
  return {t, bar, bar->tabRect(1).center(), [index] { return Num(index()); }};
}

const Row kRows[] = {
    {"button",
     [](TPanel* p, int& events) -> Made {
       auto* b = new TButton(p);
       b->SetBounds(8, 8, 75, 25);
       b->OnClick = [&events](TObject*) { ++events; };
       return {b, b->Handle(), {}, [] { return std::string(); }};
     },
     true},
    {"check box",
     [](TPanel* p, int& events) -> Made {
       auto* b = new TCheckBox(p);
       b->SetBounds(8, 8, 97, 17);
       b->SetCaption("LED on");
       b->OnClick = [&events](TObject*) { ++events; };
       return {b, b->Handle(), QPoint(6, 8), [b] { return Num(b->Checked()); }};
     },
     true},
    {"radio button",
     [](TPanel* p, int& events) -> Made {
       auto* b = new TRadioButton(p);
       b->SetBounds(8, 8, 97, 17);
       b->SetCaption("Internal");
       b->OnClick = [&events](TObject*) { ++events; };
       return {b, b->Handle(), QPoint(6, 8), [b] { return Num(b->Checked()); }};
     },
     true},
    {"radio group item",
     [](TPanel* p, int& events) -> Made {
       auto* g = new TRadioGroup(p);
       g->SetBounds(8, 8, 121, 81);
       for (const char* item : {"Disable", "Load", "Run"}) g->Items().Add(item);
       g->SetItemIndex(0);
       g->OnClick = [&events](TObject*) { ++events; };
       auto* item = g->Handle()->findChild<QRadioButton*>(QStringLiteral("item2"));
       return {g, item, QPoint(7, item->height() / 2), [g] { return Num(g->ItemIndex()); }};
     },
     true},
    {"edit",
     [](TPanel* p, int& events) -> Made {
       auto* e = new TEdit(p);
       e->SetBounds(8, 8, 73, 21);
       e->SetText("05");
       e->OnChange = [&events](TObject*) { ++events; };
       return {e, e->Handle(), {}, [e] { return std::string(e->Text()); }};
     },
     true},
    {"drop-down with edit field", [](TPanel* p, int& events) { return Combo(p, events, csDropDown); }, true},
    {"drop-down list", [](TPanel* p, int& events) { return Combo(p, events, csDropDownList); }, true},
    {"slider",
     [](TPanel* p, int& events) -> Made {
       auto* t = new TTrackBar(p);
       t->SetBounds(8, 8, 140, 26);
       t->SetMax(255);
       t->SetPosition(100);
       t->OnChange = [&events](TObject*) { ++events; };
       return {t, t->Handle(), {}, [t] { return Num(t->Position()); }};
     },
     true},
    {"grid",
     [](TPanel* p, int& events) -> Made {
       auto* g = new TStringGrid(p);
       g->SetBounds(8, 8, 200, 120);
       g->SetRowCount(60);
       g->SetColCount(12);
       g->SetTopRow(20);
       g->SetLeftCol(4);
       g->OnClick = [&events](TObject*) { ++events; };
       auto* area = static_cast<QAbstractScrollArea*>(g->Handle());
       return {g,
               area->viewport(),
               {},
               [g] {
                 return Num(g->TopRow()) + " " + Num(g->LeftCol()) + " " + Num(g->Row()) + " " +
                        Num(g->Col());
               },
               {area->verticalScrollBar(), area->horizontalScrollBar()}};
     },
     true, true},
    {"memo",
     [](TPanel* p, int& events) -> Made {
       auto* m = new TMemo(p);
       m->SetBounds(8, 8, 200, 120);
       m->SetScrollBars(ssBoth);
       for (int i = 0; i < 60; ++i) m->Lines().Add("line " + std::to_string(i) + std::string(80, 'x'));
       QApplication::processEvents();
       auto* edit = static_cast<QPlainTextEdit*>(m->Handle());
       edit->verticalScrollBar()->setValue(20);
       edit->horizontalScrollBar()->setValue(20);
       m->OnChange = [&events](TObject*) { ++events; };
       return {m,
               edit->viewport(),
               {},
               [edit] {
                 return Num(edit->verticalScrollBar()->value()) + " " +
                        Num(edit->horizontalScrollBar()->value());
               },
               {edit->verticalScrollBar(), edit->horizontalScrollBar()}};
     },
     true, true},
    {"page control tab",
     [](TPanel* p, int& events) -> Made {
       auto* pages = new TPageControl(p);
       pages->SetBounds(8, 8, 300, 200);
       for (const char* caption : {"Manual", "Program", "Code memory"})
         (new TTabSheet(pages))->SetCaption(caption);
       pages->OnChange = [&events](TObject*) { ++events; };
       return TabBar(pages, pages->Handle()->findChild<QTabBar*>(),
                     [pages] { return pages->ActivePageIndex(); });
     },
     true},
    {"tab control tab",
     [](TPanel* p, int& events) -> Made {
       auto* tabs = new TTabControl(p);
       tabs->SetBounds(8, 8, 300, 200);
       for (const char* caption : {"LED1", "LED2", "LED3"}) tabs->Tabs().Add(caption);
       tabs->OnChange = [&events](TObject*) { ++events; };
       return TabBar(tabs, tabs->Handle()->findChild<QTabBar*>(), [tabs] { return tabs->TabIndex(); });
     },
     true},
    {"speed button",
     [](TPanel* p, int& events) -> Made {
       auto* b = new TSpeedButton(p);
       b->SetBounds(8, 8, 23, 22);
       b->SetGroupIndex(1);
       b->SetAllowAllUp(true);
       b->OnClick = [&events](TObject*) { ++events; };
       return {b, b->Handle(), {}, [b] { return Num(b->Down()); }};
     },
     false},
    {"tool button",
     [](TPanel* p, int& events) -> Made {
       auto* bar = new TToolBar(p);
       auto* b = new TToolButton(bar);
       b->OnClick = [&events](TObject*) { ++events; };
       return {b, b->Handle(), {}, [] { return std::string(); }};
     },
     false},
    {"up-down arrow",
     [](TPanel* p, int& events) -> Made {
       auto* e = new TEdit(p);
       e->SetBounds(8, 8, 45, 21);
       auto* u = new TUpDown(p);
       u->SetMin(-128);
       u->SetMax(127);
       u->SetAssociate(e);
       u->SetPosition(5);
       u->OnChangingEx = [&events](TObject*, bool&, short, TUpDownDirection) { ++events; };
       return {u, u->Handle()->findChild<QWidget*>(QStringLiteral("up")), {}, [u, e] {
                 return Num(u->Position()) + " " + std::string(e->Text());
               }};
     },
     false},
    {"label",
     [](TPanel* p, int&) -> Made {
       auto* l = new TLabel(p);
       l->SetBounds(8, 8, 80, 13);
       l->SetCaption("Master Fader");
       return {l, l->Handle(), {}, [] { return std::string(); }};
     },
     false},
    {"panel",
     [](TPanel* p, int&) -> Made {
       auto* inner = new TPanel(p);
       inner->SetBounds(8, 8, 100, 60);
       return {inner, inner->Handle(), {}, [] { return std::string(); }};
     },
     false},
    {"paint box",
     [](TPanel* p, int&) -> Made {
       auto* b = new TPaintBox(p);
       b->SetBounds(8, 8, 100, 60);
       return {b, b->Handle(), {}, [] { return std::string(); }};
     },
     false},
    {"bevel",
     [](TPanel* p, int&) -> Made {
       auto* b = new TBevel(p);
       b->SetBounds(8, 8, 100, 60);
       return {b, b->Handle(), {}, [] { return std::string(); }};
     },
     false},
    {"group box",
     [](TPanel* p, int&) -> Made {
       auto* g = new TGroupBox(p);
       g->SetBounds(8, 8, 121, 81);
       g->SetCaption("Master fader");
       return {g, g->Handle(), {}, [] { return std::string(); }};
     },
     false},
};

// A shown, active form: a panel that counts the wheel events passed on to it, the control
// of a row on the panel, and an edit elsewhere that holds the focus at first.
class FocusForm {
 public:
  explicit FocusForm(const Row& row) {
    form_.SetClientWidth(400);
    form_.SetClientHeight(300);
    panel_->SetBounds(0, 0, 400, 300);
    other_->SetBounds(300, 250, 80, 21);
    made_ = row.make(panel_, events_);
    panel_->Handle()->installEventFilter(&counter_);
    form_.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.Handle()->window()));
    other_->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return other_->Focused(); }));
  }

  const Made& made() const { return made_; }
  std::string State() const { return made_.state(); }
  int Events() const { return events_; }
  int PassedOn() const { return counter_.wheels; }
  bool OtherFocused() const { return other_->Focused(); }
  QWidget* Window() const { return form_.Handle()->window(); }
  QPoint Global() const {
    QPoint at = made_.at.isNull() ? made_.spot->rect().center() : made_.at;
    return made_.spot->mapToGlobal(at);
  }
  /// Where the wheel goes: the spot, then the further parts.
  std::vector<QPoint> WheelPoints() const {
    std::vector<QPoint> points = {Global()};
    for (QWidget* part : made_.also_wheeled) points.push_back(part->mapToGlobal(part->rect().center()));
    return points;
  }

 private:
  TForm form_{nullptr};
  TPanel* panel_ = new TPanel(&form_);
  TEdit* other_ = new TEdit(panel_);
  WheelCounter counter_;
  int events_ = 0;
  Made made_;
};

TEST(Focus, AStrayNotchScrollsAViewElseChangesNothingAndMovesNoFocus) {
  for (const Row& row : kRows) {
    FocusForm f(row);
    QWidget* w = f.made().control->Handle();
    const std::string start = f.State();
    int notches_sent = 0;
    for (QPoint global : f.WheelPoints()) {
      // The control is under the pointer, unless clicks and the wheel go through it.
      QWidget* under = UnderPointer(f.Window(), global);
      ASSERT_TRUE(w->testAttribute(Qt::WA_TransparentForMouseEvents) ? under == w->parentWidget()
                                                                     : w == under || w->isAncestorOf(under))
          << row.name << " " << under->metaObject()->className();
      const std::string where = std::string(row.name) + " over " + under->metaObject()->className();
      // Back first: a view then scrolls from its start position either way.
      for (int notches : {-1, 1, 1, -1}) {
        const std::string before = f.State();
        SpontaneousWheel(f.Window(), global, notches);
        ++notches_sent;
        if (row.view) {
          EXPECT_NE(f.State(), before) << where << " after notch " << notches_sent;
        } else {
          EXPECT_EQ(f.State(), start) << where << " after notch " << notches_sent;
        }
        EXPECT_EQ(f.Events(), 0) << where << " after notch " << notches_sent;
        EXPECT_TRUE(f.OtherFocused()) << where << " after notch " << notches_sent;
      }
    }
    // A view takes every notch it scrolls by; the other controls pass each one on.
    EXPECT_EQ(f.PassedOn(), row.view ? 0 : notches_sent) << row.name;
    // No widget of the control takes the focus from the wheel at all.
    QList<QWidget*> widgets = w->findChildren<QWidget*>();
    widgets.append(w);
    for (QWidget* part : widgets) {
      EXPECT_NE(part->focusPolicy(), Qt::WheelFocus) << row.name << " " << part->metaObject()->className();
    }
  }
}

TEST(Focus, AClickTakesTheFocusWhereTheControlTakesIt) {
  for (const Row& row : kRows) {
    FocusForm f(row);
    const QPoint global = f.Global();
    QWidget* under = UnderPointer(f.Window(), global);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(global));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_EQ(HoldsFocus(f.made().control->Handle()), row.click_takes_focus) << row.name;
    EXPECT_EQ(f.OtherFocused(), !row.click_takes_focus) << row.name;
  }
}

}  // namespace
