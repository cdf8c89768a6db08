// Six actions of the main window with the window shown and painted (the offscreen
// platform paints into a backing store; under X the paints reach the server): "Upload",
// "Download", the code memory page's "Read all" and "Write All", the register "Read all"
// and "Load registers", against the simulated board answering at the pace of a 115200-baud
// wire. After each action a bare register-set client sends the same commands on the same
// port, the single transfers as single ones and the held-open runs held open. Counters:
//   window_ms  the action, until the window has handled what it left for the message loop
//   bare_ms    the bare client's time for the same commands
//   wire_ms    the commands' and answers' bytes at 10 bits a byte and 115200 baud
//   figure     1 + (window - bare) / wire: how far the window falls behind the wire
//   frames     the frames painted while the action ran, and frames_ms the time they took
//   loop_ms    the part of window_ms after the handler returned (the last paint)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boardsim/sim_board.h"
#include "regset/reg_set.h"
#include "ui/button.h"
#include "ui/frame_pacer.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/scripted_dialogs.h"
#include "ui/string_grid.h"
#include "ui/tool_bar.h"
#include "window/form1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kBaud = 115200;
constexpr int kFirstMemoryAddress = 0x50;  // the 32 program-memory rows, 0x50 to 0x6F
constexpr int kLastMemoryAddress = 0x6F;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Which of an action's transfers run on a port held open.
enum class Held {
  kNone,        // every transfer opens and closes the port itself
  kMemoryRows,  // each run of program-memory transfers is held open, the rest single
  kAll,         // one held-open port for all of them
};

struct Bench {
  Bench() : board(getenv("QV71401_PORTS_DIR"), 3, Regmap(), false, false, kBaud) {
    form = std::make_unique<TForm1>(nullptr, Regmap());
    form->OnCreate(form.get());
    form->Show();
    QElapsedTimer clock;
    clock.start();
    QWindow* window = form->Handle()->window()->windowHandle();
    while ((window == nullptr || !window->isExposed()) && clock.elapsed() < 5000) {
      QApplication::processEvents();
      window = form->Handle()->window()->windowHandle();
    }
    exposed = window != nullptr && window->isExposed();
    for (int word = 0; word < 96; ++word) form->DebugGrid->SetCells(2, word + 1, "9D80");
    bare = std::make_unique<TRegSet>(Regmap());
    found = bare->FindBoard() == 2;
    for (int row = bare->GetCount() + 31; row >= 0; --row) rows[bare->GetAddress(row)] = row;
    Settle();
  }
  static std::string Regmap() { return QV_SOURCE_DIR "/evalkit/regmap.ini"; }

  // Lets the window handle what its handlers left for the message loop (paints, layout).
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  void ShowSheet(TTabSheet* sheet) {
    form->PageControl1->SetActivePage(sheet);
    Settle();
  }

  // Sends the commands of `exchanges` again through the bare client; false when a command
  // is not a register transfer.
  bool Replay(const std::vector<boardsim::Exchange>& exchanges, Held held) {
    bool open = false;
    for (const boardsim::Exchange& e : exchanges) {
      const std::string& c = e.command;
      if (c.size() < 5 || (c[0] != 'I' && c[0] != 'O')) return false;
      const int address = std::stoi(c.substr(3, 2), nullptr, 16);
      const auto row = rows.find(address);
      if (row == rows.end()) return false;
      const bool in_run =
          held == Held::kAll ||
          (held == Held::kMemoryRows && address >= kFirstMemoryAddress && address <= kLastMemoryAddress);
      if (in_run && !open) bare->OpenLink();
      if (!in_run && open) bare->CloseLink();
      open = in_run;
      if (c[0] == 'I') {
        if (open) {
          bare->ReadRegisterBulk(row->second);
        } else {
          bare->ReadRegister(row->second);
        }
      } else {
        if (c.size() < 7) return false;
        const auto value = static_cast<std::uint8_t>(std::stoi(c.substr(5, 2), nullptr, 16));
        if (open) {
          bare->WriteRegisterBulk(row->second, value);
        } else {
          bare->WriteRegister(row->second, value);
        }
      }
    }
    if (open) bare->CloseLink();
    return true;
  }

  template <class F>
  void Run(benchmark::State& state, TTabSheet* sheet, Held held, F action) {
    if (!exposed || !found) {
      state.SkipWithError(!exposed ? "the window was not exposed" : "the bare client found no board");
      return;
    }
    ShowSheet(sheet);
    double window_ms = 0;
    double bare_ms = 0;
    double wire_ms = 0;
    double frames = 0;
    double frames_ms = 0;
    double loop_ms = 0;
    for (auto _ : state) {
      board.Device().ClearLog();
      const int frames_before = FramePacer::Instance().Frames();
      const auto frames_time_before = FramePacer::Instance().FramesTime();
      const auto start = Clock::now();
      action();
      const auto handled = Clock::now();
      Settle();
      const double w = Ms(Clock::now() - start);
      loop_ms += Ms(Clock::now() - handled);
      frames += FramePacer::Instance().Frames() - frames_before;
      frames_ms += Ms(FramePacer::Instance().FramesTime() - frames_time_before);
      const std::vector<boardsim::Exchange> done = board.Device().Exchanges();
      board.Device().ClearLog();
      const auto bare_start = Clock::now();
      if (!Replay(done, held)) {
        state.SkipWithError("the action sent a command that is no register transfer");
        return;
      }
      const double b = Ms(Clock::now() - bare_start);
      if (board.Device().Commands() != Commands(done)) {
        state.SkipWithError("the bare client's commands differ from the window's");
        return;
      }
      std::size_t bytes = 0;
      for (const boardsim::Exchange& e : done) bytes += e.command.size() + e.answer.size();
      window_ms += w;
      bare_ms += b;
      wire_ms +=
          std::chrono::duration<double, std::milli>(boardsim::SimBoard::WireTime(bytes, kBaud)).count();
      state.SetIterationTime(w / 1000.0);
      state.counters["exchanges"] = static_cast<double>(done.size());
      form->Memo1->Lines().Clear();  // the History memo would grow without end otherwise
      Settle();
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || wire_ms <= 0) return;
    state.counters["window_ms"] = window_ms / n;
    state.counters["bare_ms"] = bare_ms / n;
    state.counters["wire_ms"] = wire_ms / n;
    state.counters["frames"] = frames / n;
    state.counters["frames_ms"] = frames_ms / n;
    state.counters["loop_ms"] = loop_ms / n;
    state.counters["figure"] = 1.0 + (window_ms - bare_ms) / wire_ms;
  }

  static std::vector<std::string> Commands(const std::vector<boardsim::Exchange>& exchanges) {
    std::vector<std::string> out;
    for (const boardsim::Exchange& e : exchanges) out.push_back(e.command);
    return out;
  }

  ScriptedDialogs dialogs;
  boardsim::SimBoard board;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TRegSet> bare;
  std::map<int, int> rows;  // chip address -> the first row with it
  bool exposed = false;
  bool found = false;
};

void BM_Upload(benchmark::State& state) {
  Bench b;
  b.Run(state, b.form->ProgSheet, Held::kMemoryRows, [&] { b.form->ToolButton2->Click(); });
}

void BM_Download(benchmark::State& state) {
  Bench b;
  b.Run(state, b.form->ProgSheet, Held::kMemoryRows, [&] { b.form->ToolButton3->Click(); });
}

void BM_CodeMemoryReadAll(benchmark::State& state) {
  Bench b;
  b.Run(state, b.form->MemTabSheet, Held::kMemoryRows, [&] { b.form->Button28->Click(); });
}

void BM_CodeMemoryWriteAll(benchmark::State& state) {
  Bench b;
  b.Run(state, b.form->MemTabSheet, Held::kMemoryRows, [&] { b.form->Button29->Click(); });
}

// With the History sheet in front, where the trace lines are seen.
void BM_RegisterReadAll(benchmark::State& state) {
  Bench b;
  b.Run(state, b.form->HistTabSheet, Held::kAll, [&] { b.form->Readall1->Click(); });
}

void BM_LoadRegisters(benchmark::State& state) {
  Bench b;
  // A register-set file of the chip's defaults, saved by the window itself.
  const std::string file = std::string(getenv("QV71401_PORTS_DIR")) + "/defaults.krv";
  b.dialogs.SetNextFile(file);
  b.form->Save1->Click();
  b.Run(state, b.form->HistTabSheet, Held::kNone, [&] {
    b.dialogs.SetNextFile(file);
    b.form->Load1->Click();
  });
}

BENCHMARK(BM_Upload)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Download)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CodeMemoryReadAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CodeMemoryWriteAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RegisterReadAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_LoadRegisters)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

namespace {

// One paint of each control that the actions repaint, as Repaint paints it (a grid's or
// memo's viewport), shown: 0 the register grid, 1 the "Write" button, 2 the code memory
// grid, 3 the History memo.
void BM_PaintOf(benchmark::State& state) {
  Bench b;
  TTabSheet* const sheets[] = {b.form->ProgSheet, b.form->ProgSheet, b.form->MemTabSheet,
                               b.form->HistTabSheet};
  TControl* const controls[] = {b.form->RegMapGrid, b.form->WriteBtn, b.form->MemoryGrid, b.form->Memo1};
  const auto i = static_cast<std::size_t>(state.range(0));
  b.ShowSheet(sheets[i]);
  QWidget* w = controls[i]->Handle();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
  for (auto _ : state) w->repaint();
}
BENCHMARK(BM_PaintOf)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
