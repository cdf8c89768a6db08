/*
 * Runs the version functions against real files and against bytes in memory. The files are the
 * test program itself, a program without a block, and small files made from kTestBlock with filler
 * around it, a cut or a flipped bit. Reading takes two steps: VersionInfoSize gives the length,
 * then ReadVersionInfo fills a buffer of at least that length. QueryVersionValue works on bytes
 * already loaded, so its tests pass kTestBlock directly. Refused calls are also checked for
 * leaving the caller's output as it was.
 */
#include "version/version_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "rtl/file_name.h"
#include "rtl/number_text.h"
#include "test_block.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Gives each test a new folder of its own, so fixed file names such as "good" cannot clash between
// tests or runs.
struct VersionFile : ::testing::Test {
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/qv_version_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path is given to a reader.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

// Puts the first `keep` bytes of the block between two runs of 0x90. `keep` must not exceed
// kTestBlockLength. With (7, kTestBlockLength, 7) the whole block starts at offset 7.
Bytes BlockWithin(std::size_t before, std::size_t keep, std::size_t after) {
  Bytes b(before, 0x90);
  b.insert(b.end(), kTestBlock.begin(), kTestBlock.begin() + static_cast<std::ptrdiff_t>(keep));
  b.insert(b.end(), after, 0x90);
  return b;
}

}  // namespace

TEST(VersionInfo, FindsTheBlockInThisProgramsOwnFile) {
  const AnsiString self = ProgramPath();
  ASSERT_EQ(VersionInfoSize(self), kTestBlockLength);
  Bytes data(kTestBlockLength);
  ASSERT_TRUE(ReadVersionInfo(self, data.size(), data.data()));
  EXPECT_EQ(data, Bytes(kTestBlock.begin(), kTestBlock.end()));
}

TEST(VersionInfo, AProgramWithoutABlockHasSizeZeroAndNoMarkerAtAll) {
  // The probe carries the finding code itself: it must not hold a marker of its own.
  EXPECT_EQ(LocateVersionInfo(QV_NOBLOCK_PROGRAM).status, VersionBlockStatus::NotFound);
  EXPECT_EQ(VersionInfoSize(QV_NOBLOCK_PROGRAM), 0u);
  // A refused read must not write to the buffer, so the first byte has to stay 1.
  unsigned char data[4] = {1, 2, 3, 4};
  EXPECT_FALSE(ReadVersionInfo(QV_NOBLOCK_PROGRAM, sizeof data, data));
  EXPECT_EQ(data[0], 1);
}

TEST_F(VersionFile, FilesWithoutACompleteBlockGiveSizeZero) {
  struct Case {
    const char* what;
    AnsiString path;
    VersionBlockStatus status;
  };
  Bytes garbled = BlockWithin(50, kTestBlockLength, 50);
  // The block starts at 50, so this flips one bit behind its header. The start marker stays whole,
  // which is why the status is Garbled and not NotFound.
  garbled[50 + kVersionHeaderSize + 3] ^= 0x01;
  const Case cases[] = {
      {"missing file", dir + "/missing", VersionBlockStatus::Unreadable},
      {"folder", dir, VersionBlockStatus::Unreadable},
      {"empty file", Write("empty", {}), VersionBlockStatus::NotFound},
      {"block cut at the end of the file", Write("cut", BlockWithin(100, kTestBlockLength - 9, 0)),
       VersionBlockStatus::Truncated},
      {"garbled block", Write("garbled", garbled), VersionBlockStatus::Garbled},
  };
  // All these failures look alike through VersionInfoSize; only the status from LocateVersionInfo
  // tells them apart.
  for (const Case& c : cases) {
    EXPECT_EQ(LocateVersionInfo(c.path).status, c.status) << c.what;
    EXPECT_EQ(VersionInfoSize(c.path), 0u) << c.what;
  }
}

TEST_F(VersionFile, ReadCopiesTheBlockOnlyIntoABufferLargeEnough) {
  const AnsiString path = Write("good", BlockWithin(7, kTestBlockLength, 7));
  ASSERT_EQ(VersionInfoSize(path), kTestBlockLength);
  // One byte too few must be refused outright. The 0xEE filling shows that not even a part of the
  // block was copied.
  Bytes small(kTestBlockLength - 1, 0xEE);
  EXPECT_FALSE(ReadVersionInfo(path, small.size(), small.data()));
  EXPECT_EQ(small, Bytes(kTestBlockLength - 1, 0xEE));
  Bytes exact(kTestBlockLength);
  ASSERT_TRUE(ReadVersionInfo(path, exact.size(), exact.data()));
  EXPECT_EQ(exact, Bytes(kTestBlock.begin(), kTestBlock.end()));
}

TEST(QueryVersionValue, GivesEveryKeysValue) {
  struct Case {
    const char* key;
    std::string_view value;
  };
  const Case cases[] = {
      {"\\VarFileInfo\\Translation", std::string_view("\x09\x04\xE4\x04", 4)},
      {"\\StringFileInfo\\040904E4\\ProductName", "Test Product"},
      {"\\StringFileInfo\\040904E4\\FileVersion", "9.8.7.6"},
      {"\\StringFileInfo\\040904E4\\LegalCopyright", "Test copyright"},
      {"\\StringFileInfo\\040904E4\\CompanyName", "Test Company"},
      {"\\StringFileInfo\\040904E4\\Comments", ""},
  };
  for (const Case& c : cases) {
    // Comments has an empty value, so the start text is what tells a found empty value from an
    // output that was never written.
    std::string_view v = "unset";
    ASSERT_TRUE(QueryVersionValue(kTestBlock.data(), kTestBlock.size(), c.key, &v)) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
}

TEST(QueryVersionValue, TheTranslationNamesTheStringTable) {
  std::string_view t;
  ASSERT_TRUE(QueryVersionValue(kTestBlock.data(), kTestBlock.size(), "\\VarFileInfo\\Translation", &t));
  ASSERT_GE(t.size(), 4u);
  // Joins two bytes, the low one first: 09 04 gives 0x0409. Without the casts to unsigned char, E4
  // could be extended with its sign and spoil the upper bits.
  const auto word = [&](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(t[i]) |
                                 (static_cast<unsigned char>(t[i + 1]) << 8));
  };
  EXPECT_EQ(word(0), 0x0409u);
  EXPECT_EQ(word(2), 0x04E4u);
  // 0x0409 shifted left by 16 and joined with 0x04E4 is 0x040904E4; its eight digits are the table
  // name used in the string keys.
  EXPECT_EQ(IntToHex(static_cast<int>((word(0) << 16) | word(2)), 8), "040904E4");
}

TEST(QueryVersionValue, RefusesMissingKeysAndBadBlocks) {
  Bytes garbled(kTestBlock.begin(), kTestBlock.end());
  // One flipped bit among the entries is enough for the whole block to be refused.
  garbled[kVersionHeaderSize + 30] ^= 0x20;
  struct Case {
    const char* what;
    const unsigned char* block;
    std::size_t size;
    const char* key;
  };
  // A key has to match in full and in the same case: neither a leading part nor a lower-case form
  // counts. A null block of size 0 is a plain refusal as well.
  const Case cases[] = {
      {"absent key", kTestBlock.data(), kTestBlock.size(), "\\StringFileInfo\\040904E4\\InternalName"},
      {"other translation", kTestBlock.data(), kTestBlock.size(), "\\StringFileInfo\\040704B0\\ProductName"},
      {"part of a key", kTestBlock.data(), kTestBlock.size(), "\\StringFileInfo"},
      {"key in other case", kTestBlock.data(), kTestBlock.size(), "\\stringfileinfo\\040904e4\\productname"},
      {"buffer shorter than the block", kTestBlock.data(), kTestBlock.size() - 1,
       "\\StringFileInfo\\040904E4\\ProductName"},
      {"garbled block", garbled.data(), garbled.size(), "\\StringFileInfo\\040904E4\\ProductName"},
      {"no block", nullptr, 0, "\\VarFileInfo\\Translation"},
  };
  for (const Case& c : cases) {
    std::string_view v = "unset";
    EXPECT_FALSE(QueryVersionValue(c.block, c.size, c.key, &v)) << c.what;
    EXPECT_EQ(v, "unset") << c.what;
  }
}
