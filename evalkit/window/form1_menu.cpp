// The "File" menu's "Exit", the "Help" menu's "About" and the "History" page's "Clear".
#include "ui/memo.h"
#include "window/about_box.h"
#include "window/form1.h"

void TForm1::Exit1Click(TObject*) {
  Close();
}

void TForm1::About1Click(TObject*) {
  if (AboutBox != nullptr) AboutBox->ShowModal();
}

void TForm1::Button2Click(TObject*) {
  Memo1->Lines().Clear();
}
