// The program's command line: --help on stdout with status 0; every mistake named on stderr with
// status 2, before any port is made.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardsim_process.h"
#include "pty_client.h"

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using boardsim_test::BoardsimProcess;

// Help output must begin with this text. Mistakes in the arguments themselves end with it, while a
// ports folder that is missing or is not a folder gives its message alone.
const std::string kUsage =
    "usage: qv7140-boardsim --ports-dir DIR [--com N] [--baud N] [--short] [--verbose] [--regmap FILE]\n";

struct OptionsTest : ::testing::Test {
  boardsim_test::TempDir dir;
};

TEST_F(OptionsTest, HelpPrintsTheUsageAndEveryOption) {
  const char* options[] = {"--ports-dir DIR", "--com N", "--baud N", "--short", "--verbose", "--regmap FILE",
                           "-h, --help"};
  // The last set also names a valid ports folder, so help must win over serving it; the folder
  // still being empty at the end shows that no port was made.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--ports-dir", dir.path(), "--help"}}) {
    SCOPED_TRACE(args.back());
    BoardsimProcess program(args, /*errors_apart=*/true);
    ASSERT_TRUE(program.started());
    // WaitForExit gives -1 for a signal or a time-out, so 0 rules out both. It has also read the
    // output to its end, so the checks below see the whole text.
    EXPECT_EQ(program.WaitForExit(5000ms), 0);
    EXPECT_EQ(program.errors(), "");
    const std::string& out = program.output();
    EXPECT_EQ(out.substr(0, kUsage.size()), kUsage);
    // The newline, two spaces and trailing space tie each option to a line of its own: "[--com N]"
    // in the usage line does not count as a match for "--com N".
    for (const char* option : options)
      EXPECT_NE(out.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << out;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST_F(OptionsTest, MistakesAreNamedWithStatus2) {
  // This file serves twice: as a path that is not a folder, and as the one entry the folder may
  // hold after each run.
  const std::string file = dir.path() + "/file";
  std::ofstream(file) << "x";
  // A missing value and one out of range (17, just above 16) share a message, and "--com=4" is
  // reported whole as an unknown option. For file + "/sub" the lookup fails because a parent is
  // not a folder, yet the message is the one for a missing folder.
  const struct {
    std::vector<std::string> args;
    std::string says;  // on stderr, after "qv7140-boardsim: "
  } cases[] = {
      {{}, "--ports-dir DIR is required\n" + kUsage},
      {{"--frob"}, "unknown option --frob\n" + kUsage},
      {{"--ports-dir", dir.path(), "-x"}, "unknown option -x\n" + kUsage},
      {{"--ports-dir", dir.path(), "--com=4"}, "unknown option --com=4\n" + kUsage},
      {{"--ports-dir", dir.path(), "COM4"}, "unexpected argument COM4\n" + kUsage},
      {{"--ports-dir"}, "--ports-dir takes a folder\n" + kUsage},
      {{"--ports-dir", ""}, "--ports-dir takes a folder\n" + kUsage},
      {{"--ports-dir", dir.path(), "--com", "17"}, "--com takes a number from 1 to 16\n" + kUsage},
      {{"--ports-dir", dir.path(), "--com"}, "--com takes a number from 1 to 16\n" + kUsage},
      {{"--ports-dir", dir.path(), "--baud", "fast"}, "--baud takes a number from 0 to 100000000\n" + kUsage},
      {{"--ports-dir", dir.path(), "--regmap"}, "--regmap takes a file\n" + kUsage},
      {{"--ports-dir", dir.path(), "--regmap", ""}, "--regmap takes a file\n" + kUsage},
      {{"--ports-dir", dir.path() + "/missing"}, "the ports folder " + dir.path() + "/missing does not exist\n"},
      {{"--ports-dir", file + "/sub"}, "the ports folder " + file + "/sub does not exist\n"},
      {{"--ports-dir", file}, "the ports folder " + file + " is not a folder\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    BoardsimProcess program(c.args, /*errors_apart=*/true);
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.WaitForExit(5000ms), 2);
    // The whole of stderr is compared, so a second message or a missing usage text fails the case
    // too.
    EXPECT_EQ(program.errors(), "qv7140-boardsim: " + c.says);
    EXPECT_EQ(program.output(), "");
    // Nothing was made beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace boardsim
