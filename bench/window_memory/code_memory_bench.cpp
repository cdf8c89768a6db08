// The code memory transfers of the main window against the simulated board on a
// pseudo-terminal, whose padded answers end each exchange as soon as they arrive:
// "Read page" and "Write page" (32 transfers on one held-open port each) and the upload
// (six pages, each after a single write of the page register, and the engine registers).
// Offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "boardsim/sim_board.h"
#include "ui/button.h"
#include "ui/memo.h"
#include "ui/scripted_dialogs.h"
#include "ui/tool_bar.h"
#include "window/form1.h"

namespace {

// The window on the simulated board, with a program in the program grid.
struct Bench {
  Bench()
      : board(getenv("QV71401_PORTS_DIR"), 3, Regmap()), form(std::make_unique<TForm1>(nullptr, Regmap())) {
    form->Show();
    form->OnCreate(form.get());
    for (int word = 0; word < 96; ++word) form->DebugGrid->SetCells(2, word + 1, "9D80");
  }
  static std::string Regmap() { return QV_SOURCE_DIR "/evalkit/regmap.ini"; }
  template <class F>
  void Run(benchmark::State& state, F action) {
    for (auto _ : state) {
      action();
      state.PauseTiming();
      form->Memo1->Lines().Clear();  // the History memo would grow without end otherwise
      board.Device().ClearLog();
      state.ResumeTiming();
    }
  }

  ScriptedDialogs dialogs;
  boardsim::SimBoard board;  // padded answers
  std::unique_ptr<TForm1> form;
};

void BM_ReadPage(benchmark::State& state) {
  Bench b;
  b.Run(state, [&] { b.form->Button26->Click(); });
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WritePage(benchmark::State& state) {
  Bench b;
  b.Run(state, [&] { b.form->Button27->Click(); });
}
BENCHMARK(BM_WritePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Upload(benchmark::State& state) {
  Bench b;
  b.Run(state, [&] { b.form->ToolButton2->Click(); });
}
BENCHMARK(BM_Upload)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
