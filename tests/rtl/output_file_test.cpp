/*
 * Writes files through OutputFile into a fresh temporary folder and compares the raw bytes read
 * back afterwards. Each comparison comes after Close, whose result also tells whether the earlier
 * writes succeeded.
 */
#include "rtl/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::string& path) {
  // Binary mode keeps carriage returns as they are, so the comparison sees the exact bytes.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "rtl-out-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(OutputFileTest, TextModeWritesEachLineEndAsCrLf) {
  OutputFile file;
  ASSERT_TRUE(file.Open(dir_ + "/t", OutputFile::Mode::Text));
  file.Write("a\nb");
  file.Write("\n\n");
  // Each line feed gains a carriage return even when one is already there, hence the doubled one
  // in the expected text.
  file.Write("c\r\n");
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(Read(dir_ + "/t"), "a\r\nb\r\n\r\nc\r\r\n");
}

TEST_F(OutputFileTest, BinaryModeKeepsBytesAndLargeWritesArrive) {
  OutputFile file;
  ASSERT_TRUE(file.Open(dir_ + "/b", OutputFile::Mode::Binary));
  const std::string block(100000, 'x');
  file.Write("a\n");
  file.Write(block);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(Read(dir_ + "/b"), "a\n" + block);
}

TEST_F(OutputFileTest, OpeningTruncates) {
  std::ofstream(dir_ + "/old") << "old content";
  OutputFile file;
  ASSERT_TRUE(file.Open(dir_ + "/old", OutputFile::Mode::Text));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(Read(dir_ + "/old"), "");
}

TEST_F(OutputFileTest, FailuresAreReported) {
  std::ofstream(dir_ + "/plain") << "x";
  OutputFile file;
  EXPECT_FALSE(file.Open(dir_ + "/plain/under", OutputFile::Mode::Text));
  EXPECT_FALSE(file.Open(dir_, OutputFile::Mode::Text));
  EXPECT_FALSE(file.IsOpen());
  file.Write("ignored");
  // After the failed opens there is no file, so the write is dropped and Close has no error to
  // report.
  EXPECT_TRUE(file.Close());
  // On Linux this device opens normally but refuses written data for lack of space, so the error
  // shows up at Close.
  ASSERT_TRUE(file.Open("/dev/full", OutputFile::Mode::Text));
  file.Write("no room\n");
  EXPECT_FALSE(file.Close());
}

}  // namespace
