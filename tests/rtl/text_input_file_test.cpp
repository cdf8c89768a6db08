/*
 * Feeds small, long and very large files to TextInputFile and checks the lines, the byte counts
 * and the failed and end states. GetLine fills a caller's buffer and returns the characters
 * consumed, line end included. A line too long for the buffer sets the failed state, which blocks
 * further reads until Clear. The later tests cover what may be opened and whether memory stays
 * small while a huge file is read.
 */
#include "rtl/text_input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

class TextInputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "rtl-text-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& bytes) {
    const std::string path = dir_ + "/f.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Every read as the driver loop does it: clear a failed state, read, keep reads
  // that consumed something.
  std::vector<std::string> Lines(const std::string& bytes, std::size_t size) {
    TextInputFile file;
    EXPECT_TRUE(file.Open(Write(bytes)));
    std::vector<std::string> lines;
    std::vector<char> buffer(size);
    while (!file.Eof()) {
      // Without this, a piece that filled the buffer would make the following reads return 0 and
      // the loop would not reach the end.
      if (file.Failed()) file.Clear();
      // An empty line still consumes its line end and returns 1, so it is kept; 0 means that
      // nothing was left.
      if (file.GetLine(buffer.data(), size) > 0) lines.emplace_back(buffer.data());
    }
    return lines;
  }

  std::string dir_;
};

TEST_F(TextInputFileTest, TextModeLines) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // One carriage return directly before the line feed belongs to the line end; others stay in the
  // text. The byte 0x1A ends the text, even in the middle of a line.
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\r\nb\rc\n", {"a\r", "b\rc"}},
      {"\n\n", {"", ""}},
      {"a\x1A"
       "b\nc\n",
       {"a"}},
      {"\x1A\n", {}},
      {"ab\r\x1A", {"ab\r"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes, 256), c.lines) << c.bytes;
}

TEST_F(TextInputFileTest, CrLfAcrossTheReadAheadIsOneLineEnd) {
  // With 65534 leading line feeds the carriage return is at offset 65535 and its line feed at
  // 65536, on either side of a 64 KB boundary. The other two counts move the pair just past it.
  for (std::size_t before : {65534u, 65535u, 65536u}) {
    const std::vector<std::string> lines = Lines(std::string(before, '\n') + "a\r\nz\n", 256);
    // Each leading line feed yields an empty line; "a" and "z" make the two extra.
    ASSERT_EQ(lines.size(), before + 2) << before;
    EXPECT_EQ(lines[before], "a") << before;
    EXPECT_EQ(lines.back(), "z") << before;
  }
}

TEST_F(TextInputFileTest, LongLinesComeInPiecesOfTheBufferLimit) {
  EXPECT_EQ(Lines("abcdefg\nhi\n", 4), (std::vector<std::string>{"abc", "def", "g", "hi"}));
  // "abc" exactly fills the limit of three characters plus terminator, and its line end must not
  // turn into an extra empty line.
  EXPECT_EQ(Lines("abc\ndef", 4), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(Lines(std::string(600, 'x') + "\n", 256),
            (std::vector<std::string>{std::string(255, 'x'), std::string(255, 'x'), std::string(90, 'x')}));
}

TEST_F(TextInputFileTest, FailedStateStopsReadingUntilCleared) {
  TextInputFile file;
  ASSERT_TRUE(file.Open(Write("abcdef\n")));
  char buffer[4];
  // The buffer has room for three characters and the terminator, so the line is cut before its end
  // and the state becomes failed.
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 3u);
  EXPECT_TRUE(file.Failed());
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 0u);
  file.Clear();
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 4u);  // "def" and its line end
  EXPECT_STREQ(buffer, "def");
  EXPECT_FALSE(file.Failed());
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(file.Eof());
  EXPECT_TRUE(file.Failed());
  file.Clear();
  // The failed state was cleared first, since reads would otherwise still return 0 after going
  // back to the start.
  file.Rewind();
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(TextInputFileTest, MissingFileOrFolderDoesNotOpen) {
  TextInputFile file;
  EXPECT_FALSE(file.Open(dir_ + "/missing"));
  EXPECT_FALSE(file.Open(dir_));
  char buffer[8];
  EXPECT_EQ(file.GetLine(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(file.Failed());
}

// Peak resident memory of this process in kilobytes.
long PeakKilobytes() {
  // This is a high-water mark that does not fall again, so the difference between two readings is
  // the growth of the peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(TextInputFileTest, OnlyRegularFilesOpenAndAFifoDoesNotWaitForAWriter) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    // The open runs on its own thread because opening a FIFO for reading can block until a writer
    // appears, which would hang the whole test.
    auto opened = std::async(std::launch::async, [path] {
      TextInputFile file;
      return file.Open(path);
    });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let a reader stuck in the FIFO's open go, so the test can end.
      const int writer = ::open(fifo.c_str(), O_WRONLY);
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << path << " was not refused at once";
    }
    EXPECT_FALSE(opened.get()) << path;
  }
}

TEST_F(TextInputFileTest, LargeFileIsReadAsTheLinesAreAskedFor) {
  // 1 GB, almost all of it a hole: a few lines, then zero bytes up to the end.
  const std::string path = Write("first\r\nsecond\r\n" + std::string(70000, 'x') + "\nlast\n");
  // Extending the file this way leaves a hole that reads as zero bytes, so almost no disk space is
  // used.
  ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);
  // Taken after the file is written, so that building its contents does not count.
  const long peak_before = PeakKilobytes();
  TextInputFile file;
  ASSERT_TRUE(file.Open(path));
  char buffer[256];
  const char* const expected[] = {"first", "second"};
  for (const char* line : expected) {
    file.GetLine(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, line);
  }
  // A line longer than the read-ahead comes in pieces all the same.
  std::size_t long_line = 0;
  // Each failed read is one piece of the long line, and the read that reaches the line end stops
  // the loop. The sum is 70000 characters plus 1 for the line end.
  do {
    file.Clear();
    long_line += file.GetLine(buffer, sizeof buffer);
  } while (file.Failed());
  EXPECT_EQ(long_line, 70001u);
  file.GetLine(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "last");
  EXPECT_FALSE(file.Eof());
  file.Close();
  // The allowance is 64 MB, far below the 1 GB that holding the whole file would take.
  EXPECT_LT(PeakKilobytes() - peak_before, 64 * 1024) << "memory grew with the file, not with the line";
}

}  // namespace
