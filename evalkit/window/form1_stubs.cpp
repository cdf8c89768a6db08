// Stub bodies for the handlers whose pages are not built yet, so that the window links.
// Each page's own file replaces its stubs here.
#include "rtl/number_text.h"
#include "ui/status_bar.h"
#include "window/form1.h"

// Register grid and bit editor (register_editor.cpp).
void TForm1::RegMapGridClick(TObject*) {}
void TForm1::RegMapGridDrawCell(TObject*, int, int, TRect, TGridDrawState) {}
void TForm1::ShowBits(int) {}
AnsiString TForm1::BinStr(std::uint8_t) {
  return AnsiString();
}
void TForm1::BitBtnClick(TObject*) {}
void TForm1::ReadBtnClick(TObject*) {}
void TForm1::WriteBtnClick(TObject*) {}
void TForm1::Readall1Click(TObject*) {}
void TForm1::Panel1Resize(TObject*) {}
void TForm1::BitPaintBoxPaint(TObject*) {}

// Register access with feedback and the refreshes (register_access.cpp).
int TForm1::ReadRegAndShow(int) {
  return -1;
}
int TForm1::ReadRegAndShowBulk(int) {
  return -1;
}
void TForm1::WriteRegAndShow(int, int) {}
void TForm1::WriteRegAndShowBulk(int, int) {}
void TForm1::RefreshValueColumn() {}
void TForm1::RefreshControls() {}

// The start-up discovery: only the search and the link panel until the full version.
void TForm1::InitUsbClick(TObject*) {
  StatusBar1->Panels(0)->SetText("USB - discovery");
  StatusBar1->Repaint();
  if (FRegSet.FindBoard() < 0) {
    StatusBar1->Panels(0)->SetText("USB - no board");
    return;
  }
  StatusBar1->Panels(0)->SetText("USB->Comm" + IntToStr(FRegSet.GetPortIndex() + 1));
}

// Register-set files (register_files.cpp).
void TForm1::Save1Click(TObject*) {}
void TForm1::Load1Click(TObject*) {}

// LED channel page.
void TForm1::TabControl1Change(TObject*) {}

// Board signals and polling.
void TForm1::Timer1Timer(TObject*) {}
