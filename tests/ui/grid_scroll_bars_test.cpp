// A grid shows a scroll bar in a direction only when its cells do not fit across (down)
// its client area, the room that the other bar takes counted; ScrollBars says which bars
// may show at all. Sizes, hit tests, painting and the scrolled position follow the bars
// when the grid's size changes.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "ui/vcl.h"

namespace {

// 4 columns of 50 and 5 rows of 20 with 1-pixel lines: the last cell ends at x 203 and
// y 104; the line after it may fall outside.
constexpr int kCellsWide = 4 * 50 + 3;
constexpr int kCellsHigh = 5 * 20 + 4;

struct GridWindow {
  TForm form{nullptr};
  TStringGrid* grid = new TStringGrid(&form);

  explicit GridWindow(TScrollStyle style = ssBoth) {
    form.SetBounds(0, 0, 400, 300);
    grid->SetBorderStyle(bsNone);
    grid->SetColCount(4);
    grid->SetRowCount(5);
    grid->SetDefaultColWidth(50);
    grid->SetDefaultRowHeight(20);
    grid->SetScrollBars(style);
  }
  QAbstractScrollArea* Area() const { return static_cast<QAbstractScrollArea*>(grid->Handle()); }
  int BarWidth() const { return Area()->verticalScrollBar()->sizeHint().width(); }
  int BarHeight() const { return Area()->horizontalScrollBar()->sizeHint().height(); }
  bool HorzShown() const { return Area()->horizontalScrollBar()->isVisible(); }
  bool VertShown() const { return Area()->verticalScrollBar()->isVisible(); }
  void Show() {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()->window()));
  }
};

struct BarCase {
  const char* what;
  int dw, dh;       // client size: the cells' size plus these
  bool plus_v_bar;  // plus the vertical bar's width
  bool plus_h_bar;  // plus the horizontal bar's height
  TScrollStyle style;
  bool horz, vert;  // bars expected
};

const BarCase kBarCases[] = {
    {"cells fit exactly", 0, 0, false, false, ssBoth, false, false},
    {"room to spare", 100, 100, false, false, ssBoth, false, false},
    {"one pixel too narrow, room for the bar below", -1, 0, false, true, ssBoth, true, false},
    {"one pixel too low, room for the bar beside", 0, -1, true, false, ssBoth, false, true},
    {"the horizontal bar makes the rows too low", -1, 0, false, false, ssBoth, true, true},
    {"the horizontal bar makes the rows one pixel too low", -1, -1, false, true, ssBoth, true, true},
    {"the vertical bar makes the columns too narrow", 0, -1, false, false, ssBoth, true, true},
    {"the vertical bar makes the columns one pixel too narrow", -1, -1, true, false, ssBoth, true, true},
    {"neither fits", -1, -1, false, false, ssBoth, true, true},
    {"too narrow, vertical bars only", -1, 0, false, false, ssVertical, false, false},
    {"both too small, vertical bars only", -1, -1, false, false, ssVertical, false, true},
    {"both too small, horizontal bars only", -1, -1, false, false, ssHorizontal, true, false},
    {"both too small, no bars", -1, -1, false, false, ssNone, false, false},
};

void Place(GridWindow& w, const BarCase& c) {
  w.grid->SetBounds(0, 0, kCellsWide + c.dw + (c.plus_v_bar ? w.BarWidth() : 0),
                    kCellsHigh + c.dh + (c.plus_h_bar ? w.BarHeight() : 0));
}

// The bars shown, the viewport left beside them and the scroll ranges agree with the case.
void ExpectBars(const GridWindow& w, const BarCase& c, const std::string& how) {
  const std::string what = std::string(c.what) + " (" + how + ")";
  EXPECT_EQ(w.HorzShown(), c.horz) << what;
  EXPECT_EQ(w.VertShown(), c.vert) << what;
  const QWidget* view = w.Area()->viewport();
  EXPECT_EQ(view->width(), w.grid->Width() - (c.vert ? w.BarWidth() : 0)) << what;
  EXPECT_EQ(view->height(), w.grid->Height() - (c.horz ? w.BarHeight() : 0)) << what;
  // Where a bar may show, it shows exactly when it has somewhere to go.
  const QScrollBar* h = w.Area()->horizontalScrollBar();
  const QScrollBar* v = w.Area()->verticalScrollBar();
  const bool may_horz = c.style == ssHorizontal || c.style == ssBoth;
  const bool may_vert = c.style == ssVertical || c.style == ssBoth;
  if (may_horz) {
    EXPECT_EQ(h->maximum() > h->minimum(), c.horz) << what;
  }
  if (may_vert) {
    EXPECT_EQ(v->maximum() > v->minimum(), c.vert) << what;
  }
}

TEST(GridScrollBars, AGridSizedBeforeItShowsHasABarOnlyWhereItsCellsDoNotFit) {
  for (const BarCase& c : kBarCases) {
    GridWindow w(c.style);
    Place(w, c);
    w.Show();
    ExpectBars(w, c, "sized before shown");
  }
}

TEST(GridScrollBars, AShownGridResizedFromCaseToCaseFollows) {
  for (TScrollStyle style : {ssBoth, ssVertical, ssHorizontal, ssNone}) {
    GridWindow w(style);
    w.Show();
    // Down the table and back up: every case is reached from a bigger and a smaller size.
    const int n = static_cast<int>(std::size(kBarCases));
    for (int step = 0; step < 2 * n; ++step) {
      const BarCase& c = kBarCases[step < n ? step : 2 * n - 1 - step];
      if (c.style != style) continue;
      Place(w, c);
      QApplication::processEvents();
      ExpectBars(w, c, step < n ? "resized, going down" : "resized, going up");
    }
  }
}

TEST(GridScrollBars, AResizeThatRemovesTheBarsScrollsBackAndHitsAndPaintsTheCells) {
  GridWindow w;
  w.grid->SetRowCount(10);
  w.grid->SetColCount(8);
  w.grid->SetBounds(0, 0, 150, 80);
  w.Show();
  ASSERT_TRUE(w.VertShown());
  ASSERT_TRUE(w.HorzShown());
  w.grid->SetTopRow(6);
  w.grid->SetLeftCol(5);
  EXPECT_EQ(w.grid->TopRow(), 6);
  EXPECT_EQ(w.grid->LeftCol(), 5);
  EXPECT_EQ(w.grid->CellRect(5, 6), (TRect{51, 21, 101, 41}));

  // Every cell fits now: no bars, nothing scrolled away.
  w.grid->SetBounds(0, 0, 8 * 51 - 1, 10 * 21 - 1);
  QApplication::processEvents();
  EXPECT_FALSE(w.VertShown());
  EXPECT_FALSE(w.HorzShown());
  EXPECT_EQ(w.grid->TopRow(), 1);
  EXPECT_EQ(w.grid->LeftCol(), 1);
  EXPECT_EQ(w.grid->CellRect(7, 9), (TRect{357, 189, 407, 209}));
  int c = 0;
  int r = 0;
  ASSERT_TRUE(w.grid->MouseToCell(360, 200, c, r));
  EXPECT_EQ(c, 7);
  EXPECT_EQ(r, 9);
  // The last cell paints where the bars stood, in the grid's colour with its text.
  w.grid->SetColor(RGB(255, 255, 255));
  w.grid->SetCells(7, 9, "W");
  QImage image = w.grid->Handle()->grab().toImage();
  EXPECT_EQ(image.pixelColor(400, 200), QColor(255, 255, 255));
  bool text = false;
  for (int y = 191; y < 207 && !text; ++y)
    for (int x = 359; x < 375 && !text; ++x) text = image.pixelColor(x, y) != QColor(255, 255, 255);
  EXPECT_TRUE(text);

  // Choosing the last row of a grid whose last row just fits scrolls nothing.
  w.grid->SetRow(9);
  w.grid->SetCol(7);
  EXPECT_EQ(w.grid->TopRow(), 1);
  EXPECT_EQ(w.grid->LeftCol(), 1);

  // One pixel less: the vertical bar comes back, and with it the horizontal one.
  w.grid->SetBounds(0, 0, 8 * 51 - 1, 10 * 21 - 2);
  QApplication::processEvents();
  EXPECT_TRUE(w.VertShown());
  EXPECT_TRUE(w.HorzShown());
  EXPECT_EQ(w.Area()->verticalScrollBar()->maximum(), 2);
  EXPECT_EQ(w.Area()->verticalScrollBar()->value(), w.grid->TopRow());
  EXPECT_EQ(w.Area()->horizontalScrollBar()->value(), w.grid->LeftCol());
}

TEST(GridScrollBars, AGridResizedWhileHiddenDecidesWhenShown) {
  GridWindow w;
  w.Show();
  w.grid->Hide();
  w.grid->SetBounds(0, 0, 60, 40);  // while hidden: too small
  w.grid->SetBounds(0, 0, 300, 200);
  w.grid->Show();
  QApplication::processEvents();
  EXPECT_FALSE(w.VertShown());
  EXPECT_FALSE(w.HorzShown());
  w.grid->Hide();
  w.grid->SetBounds(0, 0, 60, 40);
  w.grid->Show();
  QApplication::processEvents();
  EXPECT_TRUE(w.VertShown());
  EXPECT_TRUE(w.HorzShown());
}

}  // namespace
