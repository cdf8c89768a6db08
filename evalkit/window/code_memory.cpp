// The "Code memory" page: the chip's program memory, one page of 16 words at a time seen
// through the page register and the 32 program-memory rows, and the "Program" page's
// upload and download of a whole program.
#include <cctype>

#include "rtl/hex_scan.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/image_list.h"
#include "ui/labeled_edit.h"
#include "ui/radio_group.h"
#include "ui/string_grid.h"
#include "ui/tool_bar.h"
#include "ui/up_down.h"
#include "window/form1.h"

namespace {

constexpr int kRunControlRow = 0;
constexpr int kModeRow = 1;
constexpr int kFirstStartAddrRow = 52;
constexpr int kPageRow = 55;
constexpr int kFirstMemoryRow = 63;  // high byte of word 0 of the page; the low byte follows
constexpr int kPages = 6;
constexpr int kPageWords = 16;
constexpr int kGridWordsPerRow = 8;

// The program grid's columns.
constexpr int kDataCol = 2;
constexpr int kLabelCol = 3;
constexpr int kCodeCol = 4;

// Run control of engines 1 and 2 (bits 5-2); engine 3's pair and bits 7-6 stay.
constexpr int kRunControl12 = 0x3C;
constexpr int kAllEnginesLoad = 0x15;

// ImageList2 pictures drawn on the code memory grid.
constexpr int kPagePointerImage = 0;
constexpr int kModifiedImage = 1;

int HighByteRow(int n) {
  return kFirstMemoryRow + 2 * n;
}

bool IsPage(int p) {
  return p >= 0 && p < kPages;
}

AnsiString WordText(unsigned word) {
  return IntToHex(static_cast<int>(word & 0xFFFF), 4);
}

bool IsBlank(const AnsiString& text) {
  for (char ch : text)
    if (!std::isspace(static_cast<unsigned char>(ch))) return false;
  return true;
}

// Engines 1 and 2 stopped (when any of their run bits is set), then all three engines in
// Load mode (when they are not so already): the start of both the upload and the download.
void StopEnginesForTransfer(TForm1& f) {
  const int control = f.FRegSet.GetValue(kRunControlRow);
  if ((control & kRunControl12) != 0) f.WriteRegAndShow(kRunControlRow, control & ~kRunControl12);
  if (f.FRegSet.GetValue(kModeRow) != kAllEnginesLoad) f.WriteRegAndShow(kModeRow, kAllEnginesLoad);
}

}  // namespace

void TForm1::ConnectCodeMemoryEvents() {
  MemoryGrid->OnClick = [this](TObject* s) { MemoryGridClick(s); };
  MemoryGrid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
    MemoryGridDrawCell(s, c, r, rect, st);
  };
  Button26->OnClick = [this](TObject* s) { Button26Click(s); };
  Button27->OnClick = [this](TObject* s) { Button27Click(s); };
  Button28->OnClick = [this](TObject* s) { Button28Click(s); };
  Button29->OnClick = [this](TObject* s) { Button29Click(s); };
  Button30->OnClick = [this](TObject* s) { Button30Click(s); };
  UpDown10->OnChangingEx = [this](TObject* s, bool& allow, short value, TUpDownDirection direction) {
    UpDown10ChangingEx(s, allow, value, direction);
  };
  LabeledEdit13->OnChange = [this](TObject* s) { LabeledEdit13Change(s); };
  ToolButton2->OnClick = [this](TObject* s) { ToolButton2Click(s); };
  ToolButton3->OnClick = [this](TObject* s) { ToolButton3Click(s); };
}

void TForm1::UpDown10ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection Direction) {
  if (!PagesUsable()) return;
  // No direction means the step would leave 0..5: nothing is written then.
  if (!FSyncing && Direction != updNone) WriteRegAndShow(kPageRow, NewValue);
  MemoryGrid->Repaint();
}

void TForm1::MemoryGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
  if (!PagesUsable() || ACol != 0) return;
  if (ARow == 0) {
    if (FMemModified) ImageList2->Draw(MemoryGrid->Canvas(), Rect.Right - 30, Rect.Top + 2, kModifiedImage);
    return;
  }
  const int p = FRegSet.GetValue(kPageRow);
  if (IsPage(p) && (ARow == 2 * p + 1 || ARow == 2 * p + 2))
    ImageList2->Draw(MemoryGrid->Canvas(), Rect.Right - 20, Rect.Top + 2, kPagePointerImage);
}

void TForm1::Button26Click(TObject*) {
  if (!PagesUsable()) return;
  const int p = FRegSet.GetValue(kPageRow);
  FRegSet.OpenLink();
  for (int n = 0; n < kPageWords; ++n) {
    // The results are not looked at: a failed read keeps the shadow value, and so the
    // byte shown.
    ReadRegAndShowBulk(HighByteRow(n));
    ReadRegAndShowBulk(HighByteRow(n) + 1);
    if (!IsPage(p)) continue;  // the grids have no rows for such a page
    const unsigned word = static_cast<unsigned>(FRegSet.GetValue(HighByteRow(n))) * 256u +
                          static_cast<unsigned>(FRegSet.GetValue(HighByteRow(n) + 1));
    const AnsiString text = WordText(word);
    MemoryGrid->SetCells(n % kGridWordsPerRow + 1, 2 * p + 1 + n / kGridWordsPerRow, text);
    const int program_row = kPageWords * p + n + 1;
    DebugGrid->SetCells(kDataCol, program_row, text);
    DebugGrid->SetCells(kLabelCol, program_row, "");
    DebugGrid->SetCells(kCodeCol, program_row, "");
  }
  FRegSet.CloseLink();
}

void TForm1::Button27Click(TObject*) {
  if (!PagesUsable()) return;
  const int p = FRegSet.GetValue(kPageRow);
  FRegSet.OpenLink();
  for (int n = 0; n < kPageWords; ++n) {
    // The words come from the program grid; a page beyond the grid's rows writes zeros.
    const AnsiString text = IsPage(p) ? DebugGrid->Cells(kDataCol, kPageWords * p + n + 1) : AnsiString();
    int value = 0;
    if (!ScanHex(text, value)) value = 0;
    const unsigned word = static_cast<unsigned>(value);
    WriteRegAndShowBulk(HighByteRow(n), static_cast<int>((word >> 8) & 0xFF));
    WriteRegAndShowBulk(HighByteRow(n) + 1, static_cast<int>(word & 0xFF));
  }
  FRegSet.CloseLink();
  FMemModified = false;
  MemoryGrid->Repaint();
}

void TForm1::Button28Click(TObject*) {
  if (!PagesUsable()) return;
  for (int page = 0; page < kPages; ++page) {
    WriteRegAndShow(kPageRow, page);
    Button26Click(this);
    MemoryGrid->Repaint();
  }
}

void TForm1::Button29Click(TObject*) {
  if (!PagesUsable()) return;
  for (int page = 0; page < kPages; ++page) {
    WriteRegAndShow(kPageRow, page);
    Button27Click(this);
    MemoryGrid->Repaint();
  }
}

void TForm1::MemoryGridClick(TObject*) {
  if (!PagesUsable()) return;
  const int c = MemoryGrid->Col();
  const int r = MemoryGrid->Row();
  if (c <= 0 || r <= 0) return;
  LabeledEdit13->SetText(MemoryGrid->Cells(c, r));
  LabeledEdit12->SetText(IntToHex(kGridWordsPerRow * (r - 1) + (c - 1), 2));
}

void TForm1::LabeledEdit13Change(TObject*) {
  Button30->SetEnabled(true);
}

void TForm1::Button30Click(TObject*) {
  if (!PagesUsable()) return;
  const AnsiString data = LabeledEdit13->Text();
  int value = 0;
  // An empty or blank text counts as the word 0; other text that holds no number stores nothing.
  const bool number = ScanHex(data, value) || IsBlank(data);
  if (!number) value = 0;
  const int c = MemoryGrid->Col();
  const int r = MemoryGrid->Row();
  if (number) {
    const AnsiString text = WordText(static_cast<unsigned>(value));
    MemoryGrid->SetCells(c, r, text);
    const int program_row = kGridWordsPerRow * (r - 1) + (c - 1) + 1;
    DebugGrid->SetCells(kDataCol, program_row, text);
    DebugGrid->SetCells(kLabelCol, program_row, "#####");
    DebugGrid->SetCells(kCodeCol, program_row, "");
  }
  LabeledEdit13->SetText(MemoryGrid->Cells(c, r));
  FMemModified = true;
  MemoryGrid->Repaint();
}

void TForm1::ToolButton2Click(TObject*) {
  if (!PagesUsable()) return;
  // Setting the item runs the master mode click already when the item changes; it runs
  // once more here so that the engine groups and row 1 follow in every case.
  RadioGroup9->SetItemIndex(0);
  RadioGroup9Click(this);
  StopEnginesForTransfer(*this);
  Button29Click(this);
  for (int engine = 0; engine < 3; ++engine) WriteRegAndShow(kFirstStartAddrRow + engine, FStartAddr[engine]);
  WriteRegAndShow(kModeRow, 0);
  RefreshControls();
}

void TForm1::ToolButton3Click(TObject*) {
  if (!PagesUsable()) return;
  StopEnginesForTransfer(*this);
  Button28Click(this);
}

void TForm1::RefreshCodeMemoryPage() {
  if (!PagesUsable()) return;
  const int page = FRegSet.GetValue(kPageRow) & 7;
  UpDown10->SetPosition(static_cast<short>(page < kPages ? page : 0));
}
