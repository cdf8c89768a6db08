// Time to assemble a generated source, per line: both passes, the listing, the
// image and the bit string file; in this process with the console dropped, and as
// the corvac program with its console going to a file (one source of few errors,
// one with an error every ninth line). Run: bench_corvac [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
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

// The block again with every ninth line an error: each gives one console line.
const char* const kErrorLine = "\tset_pwm 256";
constexpr int kErrorEvery = 9;

std::string MakeSource(int lines, bool errors = false) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string path = (dir / ("bench-corvac-" + std::to_string(getpid()) + "-" + std::to_string(lines) +
                                   (errors ? "-errors" : "") + ".src"))
                               .string();
  std::ofstream out(path, std::ios::binary);
  char text[128];
  for (int i = 0; i < lines; ++i) {
    const char* format = errors && i % kErrorEvery == kErrorEvery - 1 ? kErrorLine : kBlock[i % kBlockLines];
    std::snprintf(text, sizeof text, format, 100000 + i / kBlockLines);
    out << text << "\r\n";
  }
  return path;
}

void RemoveOutputs(const std::string& source) {
  for (const char* ext : {".src", ".hex", ".lst", ".bin", ".console"}) {
    std::filesystem::remove(std::filesystem::path(source).replace_extension(ext));
  }
}

// Runs the corvac program on `source` with its console written to a file; its exit status.
int RunProgram(const std::string& source) {
  const std::string console = std::filesystem::path(source).replace_extension(".console").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
    execl(QV_CORVAC, QV_CORVAC, source.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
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
  RemoveOutputs(source);
}

// The program as a user runs it; range(1) 1: the source with an error every ninth line.
void BM_CorvacProgram(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const bool errors = state.range(1) != 0;
  const std::string source = MakeSource(lines, errors);
  for (auto _ : state) {
    const int status = RunProgram(source);
    if (status < 0 || status > 1) {
      state.SkipWithError("corvac did not run");
      break;
    }
  }
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(lines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  RemoveOutputs(source);
}

}  // namespace

BENCHMARK(BM_Assemble)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorvacProgram)
    ->ArgNames({"lines", "errors"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
