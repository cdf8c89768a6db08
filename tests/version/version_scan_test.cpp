/*
 * Tests the check and the search for version blocks on bytes in memory, using kTestBlock whole,
 * cut, damaged or set among other bytes. CheckVersionBlock judges a block that begins at the first
 * byte, while FindVersionBlock looks through the buffer and also reports offset and length. Tests
 * that need damage change a copy of the block. A changed entry byte also upsets the checksum, so
 * Reseal corrects the sum where the structure itself is to be judged.
 */
#include "version/version_scan.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_block.h"
#include "version/version_block.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes TestBlock() {
  return Bytes(kTestBlock.begin(), kTestBlock.end());
}

// Writes the checksum that matches the block's entry bytes, so that only the structure is wrong.
void Reseal(Bytes& b) {
  // The sum covers only the entries, without header and trailer. The block must be at least as
  // long as those two together, or the unsigned length wraps round.
  const std::uint32_t sum =
      VersionChecksum(b.data() + kVersionHeaderSize, b.size() - kVersionHeaderSize - kVersionTrailerSize);
  // The sum is stored low byte first, 8 bytes after the start marker: 0x11223344 becomes 44 33 22
  // 11.
  for (int i = 0; i < 4; ++i) b[kVersionMarkerSize + 8 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

// Drops the length, for tests that compare only the status.
VersionBlockStatus Check(const Bytes& b) {
  std::size_t length = 0;
  return CheckVersionBlock(b.data(), b.size(), &length);
}

}  // namespace

TEST(CheckVersionBlock, AcceptsTheBuiltBlockAndGivesItsLength) {
  std::size_t length = 0;
  ASSERT_EQ(CheckVersionBlock(kTestBlock.data(), kTestBlock.size(), &length), VersionBlockStatus::Found);
  EXPECT_EQ(length, kTestBlockLength);
}

TEST(CheckVersionBlock, EveryShorterPrefixIsRefused) {
  const Bytes full = TestBlock();
  for (std::size_t n = 0; n < full.size(); ++n) {
    const Bytes cut(full.begin(),
                    full.begin() + static_cast<std::ptrdiff_t>(n));  // exact size: overreads trip ASan
    // Until the start marker is complete there is nothing to recognise, so the answer is NotFound.
    // From its last byte on, a block has begun and lacks its end, even when the prefix stops
    // inside the header.
    const VersionBlockStatus want =
        n < kVersionMarkerSize ? VersionBlockStatus::NotFound : VersionBlockStatus::Truncated;
    EXPECT_EQ(Check(cut), want) << "prefix of " << n << " bytes";
  }
}

TEST(CheckVersionBlock, EverySingleDamagedByteIsRefused) {
  const Bytes full = TestBlock();
  for (std::size_t i = 0; i < full.size(); ++i) {
    Bytes b = full;
    // XOR with a value other than zero changes the byte whatever it was. The resulting status
    // depends on the place hit, so the test only rules out Found.
    b[i] ^= 0x5A;
    EXPECT_NE(Check(b), VersionBlockStatus::Found) << "byte " << i;
  }
}

TEST(CheckVersionBlock, StructuralDamageIsGarbledEvenWithAMatchingChecksum) {
  struct Case {
    const char* what;
    std::size_t offset;
    unsigned char value;
    VersionBlockStatus want;
  };
  const std::size_t first_entry = kVersionHeaderSize;
  // Each case overwrites one byte. Length, entry count and end marker lie outside the checksummed
  // bytes; the key and value lengths lie inside, and there Reseal keeps a wrong sum from hiding
  // the structural fault. A length that runs past the buffer counts as Truncated, the other cases
  // as Garbled.
  const Case cases[] = {
      {"length below the minimum", kVersionMarkerSize, 4, VersionBlockStatus::Garbled},
      {"length beyond the bytes", kVersionMarkerSize + 1, 0x7F, VersionBlockStatus::Truncated},
      {"one entry more than stored", kVersionMarkerSize + 4, kTestEntries.size() + 1,
       VersionBlockStatus::Garbled},
      {"one entry fewer than stored", kVersionMarkerSize + 4, kTestEntries.size() - 1,
       VersionBlockStatus::Garbled},
      {"huge entry count", kVersionMarkerSize + 7, 0xFF, VersionBlockStatus::Garbled},
      {"key longer than the block", first_entry + 1, 0xFF, VersionBlockStatus::Garbled},
      {"value longer than the block", first_entry + 3, 0xFF, VersionBlockStatus::Garbled},
      {"end marker damaged", kTestBlockLength - 1, 0, VersionBlockStatus::Garbled},
  };
  for (const Case& c : cases) {
    Bytes b = TestBlock();
    b[c.offset] = c.value;
    Reseal(b);
    EXPECT_EQ(Check(b), c.want) << c.what;
  }
}

TEST(FindVersionBlock, FindsTheBlockAmongOtherBytes) {
  Bytes file(1000, 0xCC);
  const Bytes block = TestBlock();
  // 333 filler bytes stay in front and 667 follow; neither may count towards the length.
  file.insert(file.begin() + 333, block.begin(), block.end());
  const VersionBlockPlace p = FindVersionBlock(file.data(), file.size());
  EXPECT_EQ(p.status, VersionBlockStatus::Found);
  EXPECT_EQ(p.offset, 333u);
  EXPECT_EQ(p.length, kTestBlockLength);
}

TEST(FindVersionBlock, SkipsADamagedBlockForALaterGoodOne) {
  Bytes bad = TestBlock();
  bad[kVersionHeaderSize + 10] ^= 1;
  Bytes file(bad);
  // The extra byte keeps the good block from following directly on the damaged one, so it starts
  // at bad.size() + 1.
  file.push_back(0);
  const Bytes good = TestBlock();
  file.insert(file.end(), good.begin(), good.end());
  const VersionBlockPlace p = FindVersionBlock(file.data(), file.size());
  EXPECT_EQ(p.status, VersionBlockStatus::Found);
  EXPECT_EQ(p.offset, bad.size() + 1);
}

TEST(FindVersionBlock, ReportsTheFirstMarkersProblemWhenNoBlockIsGood) {
  struct Case {
    const char* what;
    Bytes bytes;
    VersionBlockStatus want;
  };
  Bytes garbled = TestBlock();
  garbled[kTestBlockLength - 2] ^= 1;
  const Bytes truncated(kTestBlock.begin(), kTestBlock.end() - 1);
  // NotFound is for bytes without a start marker. Once a marker is there, its own problem is
  // reported, even if nothing follows it.
  const Case cases[] = {
      {"no bytes", {}, VersionBlockStatus::NotFound},
      {"plain bytes", Bytes(4096, 'Q'), VersionBlockStatus::NotFound},
      {"garbled", garbled, VersionBlockStatus::Garbled},
      {"truncated at the end", truncated, VersionBlockStatus::Truncated},
      {"only the start marker", Bytes(kTestBlock.begin(), kTestBlock.begin() + kVersionMarkerSize),
       VersionBlockStatus::Truncated},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindVersionBlock(c.bytes.data(), c.bytes.size()).status, c.want) << c.what;
}

TEST(VersionBlockStatusText, NamesEachOutcome) {
  struct Case {
    VersionBlockStatus status;
    const char* text;
  };
  const Case cases[] = {
      {VersionBlockStatus::Found, "version block found"},
      {VersionBlockStatus::NotFound, "no version block"},
      {VersionBlockStatus::Truncated, "version block truncated"},
      {VersionBlockStatus::Garbled, "version block garbled"},
      {VersionBlockStatus::Unreadable, "file cannot be read"},
  };
  // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the two pointers.
  for (const Case& c : cases) EXPECT_STREQ(VersionBlockStatusText(c.status), c.text);
}
