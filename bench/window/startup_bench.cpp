// Time from starting QV71401's start-up (process spawn) to its main window shown, with no
// board attached: an empty ports folder, the offscreen platform. With the shipped regmap.ini,
// and with the largest table it takes (100000 rows), bare and with every row described.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

std::string TempFolder(const char* stem) {
  std::string t = std::string("/tmp/") + stem + "_XXXXXX";
  return mkdtemp(t.data()) != nullptr ? t : std::string();
}

enum Table { kShipped, kLargestBare, kLargestDescribed };

constexpr int kLargestCount = 100000;

// regmap.ini of the largest table: the count alone, or a section with every key for each row.
std::string LargestTable(bool described) {
  std::string text = "[Common]\r\nBytes=" + std::to_string(kLargestCount) + "\r\n";
  for (int i = 0; described && i < kLargestCount; ++i) {
    const std::string n = std::to_string(i);
    text += "[Byte" + n + "]\r\nAddress=" + std::to_string(i % 100) + "H\r\nDefault=00H\r\nName=REG_" + n +
            "\r\n";
    for (int b = 0; b < 8; ++b)
      text += "Bit" + std::to_string(b) + "=B" + std::to_string(b) + "\r\nHint" + std::to_string(b) +
              "=bit " + std::to_string(b) + " of register " + n + "\r\n";
  }
  return text;
}

// The program reads regmap.ini from its own folder: a copy of the probe beside the table.
std::string ProbeWith(Table table, const std::string& folder) {
  if (table == kShipped) return QV_STARTUP_PROBE;
  const std::string probe = folder + "/window_startup_probe";
  std::filesystem::copy_file(QV_STARTUP_PROBE, probe);
  std::ofstream(folder + "/regmap.ini", std::ios::binary) << LargestTable(table == kLargestDescribed);
  return probe;
}

void BM_StartToShownMainWindow(benchmark::State& state) {
  const std::string runtime = TempFolder("qv_bench_xdg");
  const std::string ports = TempFolder("qv_bench_ports");
  const std::string program_folder = TempFolder("qv_bench_program");
  const std::string probe = ProbeWith(static_cast<Table>(state.range(0)), program_folder);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QV71401_PORTS_DIR", ports.c_str(), 1);
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    const std::string fd_arg = std::to_string(fds[1]);
    char* const argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(fd_arg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char mark = 0;
    const bool got = spawned == 0 && read(fds[0], &mark, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (!got || mark != 'S' || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the probe did not show its window");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  std::filesystem::remove_all(runtime);
  std::filesystem::remove_all(ports);
  std::filesystem::remove_all(program_folder);
}

}  // namespace

BENCHMARK(BM_StartToShownMainWindow)
    ->ArgName("table")
    ->Arg(kShipped)
    ->Arg(kLargestBare)
    ->Arg(kLargestDescribed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

BENCHMARK_MAIN();
