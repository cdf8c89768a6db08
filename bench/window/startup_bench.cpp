// Time from starting QV71401's start-up (process spawn) to its main window shown, with no
// board attached: an empty ports folder, the offscreen platform.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

std::string TempFolder(const char* stem) {
  std::string t = std::string("/tmp/") + stem + "_XXXXXX";
  return mkdtemp(t.data()) != nullptr ? t : std::string();
}

void BM_StartToShownMainWindow(benchmark::State& state) {
  const std::string runtime = TempFolder("qv_bench_xdg");
  const std::string ports = TempFolder("qv_bench_ports");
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
    char* const argv[] = {const_cast<char*>(QV_STARTUP_PROBE), const_cast<char*>(fd_arg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QV_STARTUP_PROBE, &actions, nullptr, argv, environ);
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
}

}  // namespace

BENCHMARK(BM_StartToShownMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
