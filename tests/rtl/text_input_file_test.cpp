#include "rtl/text_input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
      if (file.Failed()) file.Clear();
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

TEST_F(TextInputFileTest, LongLinesComeInPiecesOfTheBufferLimit) {
  EXPECT_EQ(Lines("abcdefg\nhi\n", 4), (std::vector<std::string>{"abc", "def", "g", "hi"}));
  EXPECT_EQ(Lines("abc\ndef", 4), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(Lines(std::string(600, 'x') + "\n", 256),
            (std::vector<std::string>{std::string(255, 'x'), std::string(255, 'x'), std::string(90, 'x')}));
}

TEST_F(TextInputFileTest, FailedStateStopsReadingUntilCleared) {
  TextInputFile file;
  ASSERT_TRUE(file.Open(Write("abcdef\n")));
  char buffer[4];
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

}  // namespace
