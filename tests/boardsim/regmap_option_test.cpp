// --regmap FILE: a regular file gives the defaults; anything that cannot be read as one, or is
// larger than any register map (1 MiB), is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "boardsim_process.h"
#include "pty_client.h"

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using boardsim_test::BoardsimProcess;
using boardsim_test::PtyClient;

constexpr long long kMaxBytes = 1 << 20;
const std::string kMap = "[Common]\nBytes=1\n[Byte0]\nAddress=26H\nDefault=5A\n";

struct RegmapOptionTest : ::testing::Test {
  boardsim_test::TempDir dir;
  // kMap padded with blank lines before it to `size` bytes.
  std::string MapOfSize(const std::string& name, long long size) const {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << std::string(static_cast<std::size_t>(size) - kMap.size(), '\n') << kMap;
    return path;
  }
};

TEST_F(RegmapOptionTest, FileThatCannotBeReadIsRefused) {
  const std::string folder = dir.path() + "/folder";
  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A sparse file of 100 GB takes no room on the disk, and must take none in the memory.
  const std::string sparse = dir.path() + "/sparse.ini";
  std::ofstream(sparse).close();
  ASSERT_EQ(::truncate(sparse.c_str(), 100LL << 30), 0);
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{dir.path() + "/missing.ini", "No such file or directory"},
               {folder, "not a regular file"},
               {fifo, "not a regular file"},
               {"/dev/zero", "not a regular file"},
               {sparse, "larger than 1048576 bytes"},
               {MapOfSize("big.ini", kMaxBytes + 1), "larger than 1048576 bytes"}};
  for (const auto& c : cases) {
    BoardsimProcess program({"--ports-dir", dir.path(), "--regmap", c.path});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.WaitForExit(5000ms), 2) << c.path;
    EXPECT_EQ(program.output(), "qv7140-boardsim: --regmap " + c.path + ": " + c.why + "\n");
    struct stat st {};
    EXPECT_NE(::lstat((dir.path() + "/COM3").c_str(), &st), 0) << c.path;  // no port was made
  }
}

TEST_F(RegmapOptionTest, RegularFileGivesTheDefaults) {
  for (const long long size : {static_cast<long long>(kMap.size()), kMaxBytes}) {
    SCOPED_TRACE(size);
    BoardsimProcess program({"--ports-dir", dir.path(), "--regmap", MapOfSize("map.ini", size)});
    ASSERT_TRUE(program.WaitForOutput(dir.path() + "/COM3 -> ", 5000ms)) << program.output();
    EXPECT_EQ(PtyClient(dir.path() + "/COM3").Exchange("I3226", 9), "00 5A  \r\n");
    EXPECT_EQ(PtyClient(dir.path() + "/COM3").Exchange("I3227", 9), "00 AF  \r\n");
  }
}

}  // namespace
}  // namespace boardsim
