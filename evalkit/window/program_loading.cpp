// "Load source file": an assembled program's image file into the "DATA" column of the
// program grid and the engines' start addresses, its listing into the "Label" and "Code"
// columns, and the words into the code memory grid. Nothing is sent to the board.
#include "rtl/file_name.h"
#include "ui/file_dialog.h"
#include "ui/string_grid.h"
#include "window/form1.h"
#include "window/program_files.h"

namespace {

constexpr int kDataColumn = 2;
constexpr int kLabelColumn = 3;
constexpr int kCodeColumn = 4;

}  // namespace

void TForm1::ToolButton1Click(TObject*) {
  if (!PagesUsable()) return;
  OpenDialog1->SetFilter("hex files (*.hex)|*.hex|All files (*.*)|*.*");
  OpenDialog1->SetInitialDir(ProgramFolder());
  OpenDialog1->SetTitle("Open file");
  if (!OpenDialog1->Execute()) return;
  const AnsiString path = OpenDialog1->FileName();

  for (int row = 1; row <= kProgramWords; ++row)
    for (int col : {kDataColumn, kLabelColumn, kCodeColumn}) DebugGrid->SetCells(col, row, "");
  ReadImageFile(path);
  ReadListingFile(ChangeFileExt(path, ".lst"));

  for (int l = 0; l < 12; ++l)
    for (int m = 0; m < 8; ++m)
      MemoryGrid->SetCells(m + 1, l + 1, DebugGrid->Cells(kDataColumn, 8 * l + m + 1));
}

void TForm1::ReadImageFile(const AnsiString& path) {
  ProgramImageWords image;
  if (!ReadProgramImage(path, image)) return;
  const int shown = image.word_count < kProgramWords ? image.word_count : kProgramWords;
  for (int a = 0; a < shown; ++a) DebugGrid->SetCells(kDataColumn, a + 1, image.data[a]);
  for (int k = 0; k < image.start_count && k < 3; ++k) FStartAddr[k] = image.starts[k];
}

void TForm1::ReadListingFile(const AnsiString& path) {
  ListingTexts listing;
  if (!ReadProgramListing(path, listing)) return;
  for (int a = 0; a < kProgramWords; ++a) {
    if (listing.labels[a]) DebugGrid->SetCells(kLabelColumn, a + 1, *listing.labels[a]);
    if (listing.codes[a]) DebugGrid->SetCells(kCodeColumn, a + 1, *listing.codes[a]);
  }
}
