// The Corvel programs under examples/ assemble without an error and fit the memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "corvac_run.h"

namespace corvac_test {
namespace {

TEST(Examples, EveryProgramAssemblesCleanly) {
  const std::filesystem::path examples = std::filesystem::path(QV_SOURCE_DIR) / "examples";
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".src") continue;
    ++programs;
    TempDir dir;
    const std::string name = entry.path().filename().string();
    std::filesystem::copy_file(entry.path(), dir / name);
    const RunResult run = RunCorvac(dir.path(), {name});
    EXPECT_EQ(run.status, 0) << name << "\n" << run.console;
    EXPECT_NE(run.console.find("\nErrors: 0\n"), std::string::npos) << name;
  }
  EXPECT_GE(programs, 2);
}

}  // namespace
}  // namespace corvac_test
