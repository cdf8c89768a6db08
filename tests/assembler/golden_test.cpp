// Each folder under fixtures/ is one case: prog.src, the expected .hex, .lst and
// .bin files (absent when the run must not write one), console.txt, status.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "corvac_run.h"

namespace corvac_test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QV_SOURCE_DIR) / "tests/assembler/fixtures";

// Directory iteration has no guaranteed order, so the names are sorted to keep the order of the
// cases stable. Plain files beside the case folders are skipped.
std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, OutputsMatchExpectedFiles) {
  const std::filesystem::path fixture = kFixtures / GetParam();
  TempDir dir;
  std::filesystem::copy_file(fixture / "prog.src", dir / "prog.src");
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});

  EXPECT_EQ(run.console, ReadFile(fixture / "console.txt"));
  // The status file holds the number and a newline, so a run that ends with 1 matches "1\n" and
  // not "1".
  EXPECT_EQ(std::to_string(run.status) + "\n", ReadFile(fixture / "status.txt"));
  for (const char* ext : {"hex", "lst", "bin"}) {
    const std::filesystem::path expected = fixture / (std::string("expected.") + ext);
    const std::string produced = dir / (std::string("prog.") + ext);
    // A missing expected file is an expectation too: the run must then leave no prog file with
    // that extension.
    if (std::filesystem::exists(expected)) {
      EXPECT_EQ(ReadFile(produced), ReadFile(expected)) << ext;
    } else {
      EXPECT_FALSE(Exists(produced)) << ext;
    }
  }
}

// The folder name becomes the test name, and GoogleTest takes only letters, digits and underscores
// there, so a folder called bad-label would be rejected.
INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace corvac_test
