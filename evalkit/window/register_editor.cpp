// The register grid, the bit editor strip below it, and "Read all".
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/string_grid.h"
#include "window/form1.h"
#include "window/register_editor_layout.h"
#include "window/register_flag_scope.h"

namespace {

/// The selected-row mark of ImageList2.
constexpr int kSelectedRowImage = 8;
/// The grid column that holds the selected-row mark.
constexpr int kMarkColumn = 3;

// The board's port held open for one bulk loop; closed again however the loop ends.
class HeldLink {
 public:
  explicit HeldLink(TRegSet& regs) : regs_(regs) { regs_.OpenLink(); }
  ~HeldLink() { regs_.CloseLink(); }
  HeldLink(const HeldLink&) = delete;
  HeldLink& operator=(const HeldLink&) = delete;

 private:
  TRegSet& regs_;
};

}  // namespace

AnsiString TForm1::BinStr(std::uint8_t value) {
  AnsiString text;
  for (int bit = 7; bit >= 0; --bit) {
    text += (value >> bit) & 1 ? '1' : '0';
    if (bit == 4) text += ' ';
  }
  return text;
}

void TForm1::ShowBits(int value) {
  for (int bit = 0; bit < 8; ++bit) BitBtn(bit)->SetDown(((value >> bit) & 1) != 0);
  HexValLbl->SetCaption(IntToHex(value & 0xFF, 2) + "H");
}

void TForm1::RegMapGridClick(TObject*) {
  const int grid_row = RegMapGrid->Row();
  // The header, and any row the register table does not have, choose nothing.
  if (grid_row <= 0 || grid_row > FRegSet.GetCount()) return;
  FSelReg = grid_row - 1;
  FEditValue = FRegSet.GetValue(FSelReg);
  AddrLbl->SetCaption(IntToHex(FRegSet.GetAddress(FSelReg), 2) + "H");
  NameLbl->SetCaption(FRegSet.GetName(FSelReg));
  for (int bit = 0; bit < 8; ++bit) {
    TSpeedButton* button = BitBtn(bit);
    const AnsiString name = FRegSet.GetBitName(FSelReg, bit);
    button->SetCaption(name);
    button->SetVisible(!name.empty());
    button->SetHint(FRegSet.GetBitHint(FSelReg, bit));
  }
  ShowBits(FEditValue);
  // Chosen by hand the value shows without the "H" that toggles and reads give it.
  HexValLbl->SetCaption(IntToHex(FRegSet.GetValue(FSelReg), 2));
  DefaultLbl->SetCaption(BinStr(static_cast<std::uint8_t>(FRegSet.GetDefault(FSelReg))));
  WriteBtn->Font().SetColor(clWindowText);
  WriteBtn->Repaint();
  RegMapGrid->Repaint();
}

void TForm1::RegMapGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
  if (ACol == kMarkColumn && ARow == FSelReg + 1)
    ImageList2->Draw(RegMapGrid->Canvas(), Rect.Left, Rect.Top, kSelectedRowImage, true);
}

void TForm1::BitBtnClick(TObject*) {
  int value = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (BitBtn(bit)->Down()) value |= 1 << bit;
  FEditValue = value;
  HexValLbl->SetCaption(IntToHex(FEditValue, 2) + "H");
  WriteBtn->Font().SetColor(clRed);
  WriteBtn->SetCaption("Write");
  WriteBtn->Repaint();
}

void TForm1::ReadBtnClick(TObject*) {
  // A table without register rows has nothing to read; FSelReg would name the first
  // program-memory row.
  if (FSelReg >= FRegSet.GetCount()) return;
  ReadRegAndShow(FSelReg);
  RefreshControls();
  TabControl1Change(this);
}

void TForm1::WriteBtnClick(TObject*) {
  if (FSelReg >= FRegSet.GetCount()) return;  // no register row: nothing to write
  WriteRegAndShow(FSelReg, FEditValue);
  TabControl1Change(this);
  RefreshControls();
}

void TForm1::Readall1Click(TObject*) {
  const FlagScope bulk(FBulk, true);
  {
    // One open port for every row; no window message is handled until it closes.
    const HeldLink link(FRegSet);
    for (int row = 0; row < FRegSet.GetCount(); ++row) ReadRegAndShowBulk(row);
  }
  RefreshValueColumn();
  TabControl1Change(this);
}

void TForm1::Panel1Resize(TObject*) {
  const BitEditorLayout places = BitEditorPlaces(Panel1->Width());
  WriteBtn->SetLeft(places.write_left);
  ReadBtn->SetLeft(places.read_left);
  HexValLbl->SetLeft(places.hex_left);
  for (int bit = 0; bit < 8; ++bit) {
    TSpeedButton* button = BitBtn(bit);
    button->SetWidth(places.bit_width);
    button->SetLeft(places.bit7_left + (7 - bit) * places.step);
  }
}

void TForm1::BitPaintBoxPaint(TObject*) {
  TCanvas* canvas = BitPaintBox->Canvas();
  const int width = Panel1->Width();
  const int bottom = Panel1->Height() - 1;
  const BitEditorLayout places = BitEditorPlaces(width);
  auto vertical = [&](int x) {
    canvas->MoveTo(x, 0);
    canvas->LineTo(x, bottom);
  };
  auto horizontal = [&](int y) {
    canvas->MoveTo(0, y);
    canvas->LineTo(width, y);
  };
  vertical(35);
  vertical(180);
  vertical(places.hex_divider);
  for (int k = 0; k <= 8; ++k) vertical(places.divider_left + k * places.step);
  horizontal(0);
  horizontal(bottom);
}
