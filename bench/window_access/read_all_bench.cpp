// "Read all" of the main window (63 reads on one held-open port, the "Value" column, the
// History lines and the page refresh) against the simulated board on a pseudo-terminal,
// whose padded answers end each exchange as soon as they arrive. Offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "boardsim/sim_board.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/scripted_dialogs.h"
#include "window/form1.h"

namespace {

std::string MakeTempFolder(const char* stem) {
  std::string pattern = std::string("/tmp/") + stem + "_XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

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

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string runtime = MakeTempFolder("qv_bench_xdg");
  const std::string ports = MakeTempFolder("qv_bench_ports");
  if (runtime.empty() || ports.empty()) return 2;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QV71401_PORTS_DIR", ports.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      result = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
  }
  std::filesystem::remove_all(runtime);
  std::filesystem::remove_all(ports);
  return result;
}
