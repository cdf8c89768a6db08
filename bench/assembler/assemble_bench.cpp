// Time to assemble a generated source, per line: both passes, the listing, the
// image and the bit string file. Run: bench_corvac [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "assembler/driver.h"

namespace {

// One block of statements that uses every encoder family, labels and segments;
// the label names are numbered so that each block adds new ones.
const char* const kBlock[] = {
    ".segment s%d",
    "l%d:\tset_pwm 255\t\t; comment",
    "\twait 0.1",
    "\tramp 2.0, -255",
    "\tramp ra, 1, -rb",
    "\tld ra, 0FH",
    "\tadd rb, ra, rc",
    "\tsub rc, 101B",
    "\tjne ra, rb, m%d",
    "\tje ra, rb, m%d",
    "\tmux_sel 9",
    "\tmux_ld_start l%d",
    "\tmux_map_next",
    "m%d:\ttrigger w12, s3e",
    "\tbranch 3, l%d",
    "\tdw 1234H",
    "",
    "\tend i",
};
constexpr int kBlockLines = sizeof kBlock / sizeof kBlock[0];

std::string MakeSource(int lines) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string path =
      (dir / ("bench-corvac-" + std::to_string(getpid()) + "-" + std::to_string(lines) + ".src")).string();
  std::ofstream out(path, std::ios::binary);
  char text[128];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(text, sizeof text, kBlock[i % kBlockLines], 100000 + i / kBlockLines);
    out << text << "\r\n";
  }
  return path;
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void BM_Assemble(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string source = MakeSource(lines);
  NullBuffer null_buffer;
  std::streambuf* saved = std::cout.rdbuf(&null_buffer);
  std::string program = "corvac";
  std::string argument = source;
  char* argv[] = {program.data(), argument.data(), nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(corvac::CorvacMain(2, argv));
  std::cout.rdbuf(saved);
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(lines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  for (const char* ext : {".src", ".hex", ".lst", ".bin"}) {
    std::filesystem::remove(std::filesystem::path(source).replace_extension(ext));
  }
}

}  // namespace

BENCHMARK(BM_Assemble)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
