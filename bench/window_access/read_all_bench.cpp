// "Read all" of the main window (63 reads on one held-open port, the "Value" column, the
// History lines and the page refresh) against the simulated board on a pseudo-terminal,
// whose padded answers end each exchange as soon as they arrive. Offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "boardsim/sim_board.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/scripted_dialogs.h"
#include "window/form1.h"

namespace {

void BM_ReadAll(benchmark::State& state) {
  const std::string ports = getenv("QV71401_PORTS_DIR");
  const std::string regmap = QV_SOURCE_DIR "/evalkit/regmap.ini";
  ScriptedDialogs dialogs;
  boardsim::SimBoard board(ports, 3, regmap);  // padded answers
  auto form = std::make_unique<TForm1>(nullptr, regmap);
  form->Show();
  form->OnCreate(form.get());
  for (auto _ : state) {
    form->Readall1->Click();
    state.PauseTiming();
    form->Memo1->Lines().Clear();  // the History memo would grow without end otherwise
    board.Device().ClearLog();
    state.ResumeTiming();
  }
  form.reset();
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
