// The entry of the window benchmarks: an offscreen application (unless QT_QPA_PLATFORM
// says otherwise, e.g. xcb under xvfb-run) with a temporary ports folder in
// QV71401_PORTS_DIR (where the benchmarks put their simulated board) and a runtime folder
// of its own; both are removed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace {

std::string MakeTempFolder(const char* stem) {
  std::string pattern = std::string("/tmp/") + stem + "_XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
