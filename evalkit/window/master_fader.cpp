// The "Master fader" group: the tab chooses one of the three faders, the slider shows and
// writes its register at once (no deferred mode).
#include <algorithm>

#include "ui/tab_control.h"
#include "ui/track_bar.h"
#include "window/form1.h"

namespace {
constexpr int kFirstFaderRow = 49;
}  // namespace

int TForm1::MasterFaderRow() const {
  return kFirstFaderRow + std::clamp(TabControl2->TabIndex(), 0, 2);
}

void TForm1::TabControl2Change(TObject*) {
  if (!PagesUsable()) return;
  // Without FSyncing: when the slider moves, its handler writes the chosen fader's shadow
  // value back to that fader.
  TrackBar4->SetPosition(FRegSet.GetValue(MasterFaderRow()));
}

void TForm1::TrackBar4Change(TObject*) {
  if (!PagesUsable()) return;
  WriteRegAndShow(MasterFaderRow(), TrackBar4->Position());
}

void TForm1::RefreshMasterFader() {
  if (!PagesUsable()) return;
  TrackBar4->SetPosition(FRegSet.GetValue(MasterFaderRow()));
}
