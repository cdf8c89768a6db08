// The marks of the program grid and the LED mapping view, both drawn from the shadow values
// of the engine registers each time they are painted.
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image_list.h"
#include "ui/paint_box.h"
#include "ui/string_grid.h"
#include "ui/tool_bar.h"
#include "window/form1.h"

namespace {

// Register rows of engine e (1 to 3).
int ProgramCounterRow(int e) {
  return 33 + e;
}
int StartAddressRow(int e) {
  return 51 + e;
}
int MappingMsbRow(int e) {
  return 54 + 2 * e;
}
int MappingLsbRow(int e) {
  return 55 + 2 * e;
}

constexpr int kLitLamp = 2;
constexpr int kDarkLamp = 3;
constexpr int kFirstStartMark = 4;  // engines 1 to 3: images 4 to 6
constexpr int kProgramCounterMark = 7;
constexpr int kFirstMappingRow = 56;
constexpr int kLastMappingRow = 61;

int Lamp(int value, int bit) {
  return (value >> bit) & 1 ? kLitLamp : kDarkLamp;
}

}  // namespace

void TForm1::ConnectProgramViewEvents() {
  DebugGrid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
    DebugGridDrawCell(s, c, r, rect, st);
  };
  PaintBox2->OnPaint = [this](TObject* s) { PaintBox2Paint(s); };
  Button34->OnClick = [this](TObject* s) { Button34Click(s); };
  ToolButton1->OnClick = [this](TObject* s) { ToolButton1Click(s); };
}

void TForm1::DebugGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
  if (!PagesUsable()) return;
  const int word = ARow - 1;  // -1 for the header row, which so gets no mark
  TCanvas* canvas = DebugGrid->Canvas();
  for (int e = 1; e <= 3; ++e) {
    const int start = FRegSet.GetValue(StartAddressRow(e));
    if (ACol == 0 && word == start)
      canvas->Draw(Rect.Left + 2, Rect.Top, ImageList2, kFirstStartMark + e - 1);
    if (ACol == 1 && word == FRegSet.GetValue(ProgramCounterRow(e)) + start)
      canvas->Draw(Rect.Right - 16, Rect.Top, ImageList2, kProgramCounterMark);
  }
}

void TForm1::PaintBox2Paint(TObject*) {
  if (!PagesUsable()) return;
  TCanvas* canvas = PaintBox2->Canvas();
  for (int e = 1; e <= 3; ++e) canvas->TextOut(3, 20 * e, "ENG" + IntToStr(e));
  for (int n = 1; n <= 9; ++n) canvas->TextOut(30 + 34 * (n - 1), 2, "LED" + IntToStr(n));
  for (int e = 1; e <= 3; ++e) {
    const int y = 20 * e;
    const int lsb = FRegSet.GetValue(MappingLsbRow(e));
    for (int n = 1; n <= 7; ++n) canvas->Draw(36 + 34 * (n - 1), y, ImageList2, Lamp(lsb, n - 1));
    // LED8 and LED9 are bits 0 and 7 of the MSB register.
    const int msb = FRegSet.GetValue(MappingMsbRow(e));
    canvas->Draw(274, y, ImageList2, Lamp(msb, 0));
    canvas->Draw(308, y, ImageList2, Lamp(msb, 7));
  }
}

void TForm1::Button34Click(TObject*) {
  if (!PagesUsable()) return;
  for (int row = kFirstMappingRow; row <= kLastMappingRow; ++row) ReadRegAndShow(row);
  PaintBox2->Repaint();
}
