// The window's file readers on what is no plain text file: a FIFO without a writer is
// refused at once, and a 1 GB file gives its first lines without being read whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>

#include "window/program_files.h"
#include "window/register_set_file.h"

namespace {

struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-readers-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The three readers, each true when it read the file.
const std::pair<const char*, std::function<bool(const std::string&)>> kReaders[] = {
    {"program image",
     [](const std::string& path) {
       ProgramImageWords image;
       return ReadProgramImage(path, image);
     }},
    {"listing",
     [](const std::string& path) {
       ListingTexts listing;
       return ReadProgramListing(path, listing);
     }},
    {"register set", [](const std::string& path) { return ReadRegisterSetFile(path, 63).has_value(); }},
};

TEST(FileReaders, FifoIsRefusedAtOnce) {
  Folder dir;
  const std::string fifo = dir.path + "/f";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [name, read] : kReaders) {
    auto done = std::async(std::launch::async, [&, read = read] { return read(fifo); });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << name << " waited for a writer of the FIFO";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go
      if (writer >= 0) ::close(writer);
    }
    EXPECT_FALSE(done.get()) << name;
  }
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A few lines, then zero bytes up to 1 GB (a hole): a line longer than any limit.
std::string LargeFile(const Folder& dir, const std::string& lines) {
  const std::string path = dir.path + "/large";
  std::ofstream(path, std::ios::binary) << lines;
  if (truncate(path.c_str(), 1L << 30) != 0) throw std::runtime_error("truncate");
  return path;
}

TEST(FileReaders, LargeFileGivesItsFirstLinesWithoutBeingReadWhole) {
  Folder dir;
  const long peak_before = PeakKilobytes();

  ProgramImageWords image;
  ASSERT_TRUE(ReadProgramImage(LargeFile(dir, "40 FF C0 00\r\n12 34\r\n"), image));
  EXPECT_EQ(image.data[0], "40FF");
  EXPECT_EQ(image.data[1], "C000");
  EXPECT_EQ(image.data[2], "1234");
  EXPECT_EQ(image.word_count, 3);

  ListingTexts listing;
  ASSERT_TRUE(ReadProgramListing(LargeFile(dir, "  1 00 40FF    start:\tset_pwm 255\r\n"), listing));
  ASSERT_TRUE(listing.codes[0].has_value());

  const std::optional<std::vector<int>> values =
      ReadRegisterSetFile(LargeFile(dir, "00 11\r\n01 22\r\n"), 63);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[0], 0x11);
  EXPECT_EQ((*values)[1], 0x22);
  EXPECT_EQ((*values)[2], 0);

  EXPECT_LT(PeakKilobytes() - peak_before, 64 * 1024) << "memory grew with the file, not with the line";
}

}  // namespace
