// Aligned controls follow their parent's size: top and bottom first, then left and
// right, then the client control in what is left; the window keeps its strips at every
// size, shown or not.
#include <gtest/gtest.h>

#include <QWidget>

#include "ui/vcl.h"

namespace {
// Builds a form with strips, grids and pages, then checks where alignment puts them at several
// sizes. The fixture sets up the controls and their alignment first and gives the form its size
// last, so one call lays out the finished tree. CheckAt resizes the form, reads the client size
// back and compares four children of the form with the kPlaces table, then the controls inside the
// sheet with rectangles worked out from the page size. The remaining tests cover resize events,
// hiding and a group box's inset.
struct Window {
  TForm form{nullptr};
  TMainMenu* menu = new TMainMenu(&form);
  TMenuItem* file = new TMenuItem(menu);
  TStatusBar* status = new TStatusBar(&form);
  TPanel* editor = new TPanel(&form);
  TStringGrid* grid = new TStringGrid(&form);
  TPageControl* pages = new TPageControl(&form);
  TTabSheet* sheet = new TTabSheet(pages);
  TPanel* left = new TPanel(sheet);
  TStringGrid* program = new TStringGrid(sheet);
  TPanel* top = new TPanel(sheet);
  TPanel* right = new TPanel(sheet);
  int editor_resizes = 0;

  Window() {
    file->SetCaption("File");
    editor->SetHeight(21);
    editor->SetAlign(alBottom);
    // May already have counted by the time the constructor ends, so a test compares with a value
    // it read first.
    editor->OnResize = [this](TObject*) { ++editor_resizes; };
    grid->SetWidth(247);
    grid->SetAlign(alLeft);
    pages->SetAlign(alClient);
    left->SetWidth(389);
    left->SetAlign(alLeft);
    program->SetAlign(alClient);
    top->SetHeight(33);
    top->SetAlign(alTop);
    right->SetWidth(50);
    right->SetAlign(alRight);
    form.SetBounds(0, 0, 905, 712);
  }
};

// The table's lambdas capture nothing, which lets them convert to this plain function pointer;
// what they need comes in as arguments.
struct Expect {
  const char* name;
  TRect (*rect)(Window&, int cw, int ch);
};

// Expected places, from the form's client size (cw x ch).
const Expect kPlaces[] = {
    {"status bar at the bottom",
     [](Window&, int cw, int ch) {
       return TRect{0, ch - 19, cw, ch};
     }},
    {"editor strip above it",
     [](Window&, int cw, int ch) {
       // The status bar's 19 and the editor's 21 add up to 40: at ch = 600 the strip runs from 560
       // to 581.
       return TRect{0, ch - 40, cw, ch - 19};
     }},
    {"register grid at the left",
     [](Window&, int, int ch) {
       return TRect{0, 0, 247, ch - 40};
     }},
    {"pages in the rest",
     [](Window&, int cw, int ch) {
       return TRect{247, 0, cw, ch - 40};
     }},
};

// The order here must match kPlaces, since one index picks both the control and its expected
// rectangle.
TRect PlaceOf(Window& w, int i) {
  TControl* controls[] = {w.status, w.editor, w.grid, w.pages};
  return controls[i]->BoundsRect();
}

void CheckAt(Window& w, int width, int height) {
  w.form.SetBounds(0, 0, width, height);
  int cw = w.form.ClientWidth();
  int ch = w.form.ClientHeight();
  // The outer width includes a frame of 8 in all, so 905 leaves 897.
  EXPECT_EQ(cw, width - 8);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PlaceOf(w, i), kPlaces[i].rect(w, cw, ch)) << kPlaces[i].name << " at " << width;
  // Inside the sheet: top strip first over the whole width, then left and right, then
  // the client grid between them.
  TRect page = w.pages->PageRect();
  int sw = page.Width();
  int sh = page.Height();
  EXPECT_EQ(w.sheet->Width(), sw);
  EXPECT_EQ(w.top->BoundsRect(), (TRect{0, 0, sw, 33}));
  EXPECT_EQ(w.left->BoundsRect(), (TRect{0, 33, 389, sh}));
  EXPECT_EQ(w.right->BoundsRect(), (TRect{sw - 50, 33, sw, sh}));
  // Its width is sw - 439, what the 389 on the left and the 50 on the right leave.
  EXPECT_EQ(w.program->BoundsRect(), (TRect{389, 33, sw - 50, sh}));
}

TEST(Align, StripsKeepTheirPlacesAtTwoSizesBeforeTheWindowIsShown) {
  Window w;
  CheckAt(w, 905, 712);
  CheckAt(w, 1200, 800);
}

TEST(Align, StripsFollowTheUserResizingTheShownWindow) {
  Window w;
  w.form.Show();
  CheckAt(w, 905, 712);
  w.form.Handle()->resize(1000, 600);  // as the window manager does
  int cw = w.form.ClientWidth();
  int ch = w.form.ClientHeight();
  // The widget's own size is the client size, so unlike SetBounds no frame is taken off.
  EXPECT_EQ(cw, 1000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlaceOf(w, i), kPlaces[i].rect(w, cw, ch)) << kPlaces[i].name;
}

TEST(Align, ResizeEventOnlyWhenTheSizeChanges) {
  Window w;
  int before = w.editor_resizes;
  w.form.SetBounds(10, 10, 905, 712);  // moved, same size
  EXPECT_EQ(w.editor_resizes, before);
  w.form.SetBounds(10, 10, 950, 712);
  EXPECT_EQ(w.editor_resizes, before + 1);
  EXPECT_EQ(w.editor->Width(), 942);
}

TEST(Align, HiddenControlGivesUpItsPlace) {
  Window w;
  w.editor->Hide();
  int ch = w.form.ClientHeight();
  // Only the status bar's 19 is left below the grid, which therefore grows by the editor's 21.
  EXPECT_EQ(w.grid->BoundsRect().Bottom, ch - 19);
  w.editor->Show();
  EXPECT_EQ(w.grid->BoundsRect().Bottom, ch - 40);
}

TEST(Align, GroupBoxAlignsBelowItsCaption) {
  TForm form(nullptr);
  auto* group = new TGroupBox(&form);
  group->SetBounds(0, 0, 65, 40);
  auto* lamp = new TPaintBox(group);
  lamp->SetHeight(18);
  lamp->SetAlign(alTop);
  TRect inside = group->ClientRect();
  EXPECT_EQ(inside.Left, 2);
  // The frame takes 2 at each side, so a box 65 wide ends its inside at 63.
  EXPECT_EQ(lamp->BoundsRect(), (TRect{2, inside.Top, 63, inside.Top + 18}));
  EXPECT_GE(inside.Top, 15);
}
}  // namespace
