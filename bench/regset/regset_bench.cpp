// Register transfers against the simulated board on a pseudo-terminal: one read
// (its port opened and closed), and 63 reads on a port held open, with the board's
// answers padded to the bytes read (exchanges end at once) or short (each runs
// into the 100 ms read time-out).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "boardsim/sim_board.h"
#include "regset/reg_set.h"

namespace {

using Clock = std::chrono::steady_clock;

// A throwaway folder with its own ports and register map, a simulated board on it and a client
// that has found that board. The folder and the environment variable come first, because the board
// and the client are built on them; a step that fails throws, so no benchmark times a half-made
// setup.
struct Bench {
  explicit Bench(bool short_answers) {
    char pattern[] = "/tmp/qv-bench-regset-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir = pattern;
    std::filesystem::create_directory(dir + "/ports");
    setenv("QV71401_PORTS_DIR", (dir + "/ports").c_str(), 1);
    // The 63 rows that BM_HeldRead63 walks through, 0 to 62.
    std::ofstream(dir + "/regmap.ini") << "[Common]\r\nBytes=63\r\n";
    board = std::make_unique<boardsim::SimBoard>(dir + "/ports", 3, dir + "/regmap.ini", short_answers);
    set = std::make_unique<TRegSet>(dir + "/regmap.ini");
    if (set->FindBoard() != 2) throw std::runtime_error("board not found");
  }
  ~Bench() {
    // The client goes before the board it talks to, and the folder last, once neither uses it.
    set.reset();
    board.reset();
    unsetenv("QV71401_PORTS_DIR");
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  std::unique_ptr<boardsim::SimBoard> board;
  std::unique_ptr<TRegSet> set;
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SingleRead(benchmark::State& state) {
  Bench bench(state.range(0) != 0);
  double slowest = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (bench.set->ReadRegister(5) < 0) state.SkipWithError("read failed");
    // The worst read of the run, which the reported mean time would hide.
    slowest = std::max(slowest, Ms(Clock::now() - start));
  }
  state.counters["slowest_ms"] = slowest;
}

void BM_HeldRead63(benchmark::State& state) {
  Bench bench(state.range(0) != 0);
  double slowest = 0;
  for (auto _ : state) {
    // Opening and closing count towards the iteration's time but not towards slowest_exchange_ms,
    // which covers single reads.
    bench.set->OpenLink();
    for (int row = 0; row < 63; ++row) {
      const auto start = Clock::now();
      // A failed read does not leave the row loop, so CloseLink is still reached.
      if (bench.set->ReadRegisterBulk(row) < 0) state.SkipWithError("read failed");
      slowest = std::max(slowest, Ms(Clock::now() - start));
    }
    bench.set->CloseLink();
  }
  state.counters["slowest_exchange_ms"] = slowest;
}

}  // namespace

// Argument: 0 = padded answers, 1 = short answers.
BENCHMARK(BM_SingleRead)->ArgName("short")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// The count is fixed because each read waits out the time-out: 20 reads take about 2 s.
BENCHMARK(BM_SingleRead)
    ->ArgName("short")
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HeldRead63)->ArgName("short")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// Two iterations are already 126 exchanges, about 12.6 s at 100 ms each.
BENCHMARK(BM_HeldRead63)
    ->ArgName("short")
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
