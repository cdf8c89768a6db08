// Main of the window tests: one QApplication on the offscreen platform, a private runtime
// folder, and an empty ports folder so that no real serial port is ever touched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace {

std::string MakeTempFolder(const char* stem) {
  std::string tmpl = std::string("/tmp/") + stem + "_XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) return std::string();
  return tmpl;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string runtime = MakeTempFolder("qv_window_xdg");
  const std::string ports = MakeTempFolder("qv_window_ports");
  if (runtime.empty() || ports.empty()) return 2;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QV71401_PORTS_DIR", ports.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(runtime);
  std::filesystem::remove_all(ports);
  return result;
}
