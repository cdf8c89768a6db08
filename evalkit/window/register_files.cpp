// "Save registers" and "Load registers": the shadow values of the register rows in a
// register-set file, and such a file's values written to the chip.
#include <sys/stat.h>

#include <vector>

#include "rtl/file_name.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "window/form1.h"
#include "window/register_set_file.h"

namespace {

/// The row written before all others when a set is loaded: clock, charge pump, power
/// saving and auto-increment settings, which the other rows' writes rely on.
constexpr int kFirstLoadedRow = 33;

bool FileExists(const AnsiString& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

void TForm1::Save1Click(TObject*) {
  SaveDialog1->SetFilter("KRV regiter files (*.krv)|*.krv|All files (*.*)|*.*");
  SaveDialog1->SetDefaultExt("krv");
  SaveDialog1->SetInitialDir(ProgramFolder());
  if (!SaveDialog1->Execute()) return;
  const AnsiString name = SaveDialog1->FileName();
  if (FileExists(name) && !ConfirmOkCancel("Do you want to rewrite " + name + "?")) return;

  std::vector<RegisterSetLine> rows;
  for (int row = 0; row < FRegSet.GetCount(); ++row)
    rows.push_back({FRegSet.GetAddress(row), FRegSet.GetValue(row)});
  // Where the folder takes a new file, the old file is replaced only by a complete new one
  // (when that cannot be made or written, the old one stays as it was); a link's file is
  // replaced and the link stays. In a folder that takes no new file, or that lets only the
  // file's owner replace it (a sticky folder such as /tmp), the file is rewritten in place.
  if (!ReplaceFileText(name, RegisterSetText(rows))) ShowMessage("Can't create file!");
}

void TForm1::Load1Click(TObject*) {
  const int count = FRegSet.GetCount();
  OpenDialog1->SetFilter("KRV register files (*.krv)|*.krv|All files (*.*)|*.*");
  OpenDialog1->SetInitialDir(ProgramFolder());
  if (!OpenDialog1->Execute()) return;
  const std::optional<std::vector<int>> values = ReadRegisterSetFile(OpenDialog1->FileName(), count);
  if (!values) {
    ShowMessage("Can't open file!");
    return;
  }
  // Each write is a single transfer of its own; a failed one is shown and the load goes on.
  if (count > kFirstLoadedRow) WriteRegAndShow(kFirstLoadedRow, (*values)[kFirstLoadedRow]);
  for (int row = 0; row < count; ++row)
    if (row != kFirstLoadedRow) WriteRegAndShow(row, (*values)[row]);
  RefreshControls();
}
