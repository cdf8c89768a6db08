/*
 * Builds register tables from small INI texts and checks the rows a set ends up with. A test
 * usually writes its text into its own temp folder, constructs a TRegSet from that path and reads
 * the table back through the getters; no device is opened. The layout checked throughout is the
 * described rows first, then 32 program-memory rows starting at address 0x50, then one spare row.
 * N described rows therefore make N + 33 rows, and an index beyond them reads as zero or empty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "regset/reg_set.h"
#include "rtl/number_text.h"
#include "temp_folder.h"

namespace {

struct RegTable : ::testing::Test {
  // Each call overwrites the same regmap.ini, so a test that needs two texts side by side writes
  // them under different names instead.
  TRegSet Build(const std::string& ini) { return TRegSet(folder.Write("regmap.ini", ini)); }
  TempFolder folder;
};

TEST_F(RegTable, NoFileGivesFiveRowsAndTheBuiltInRows) {
  // The folder is still empty, so the path names no file and the set falls back to its defaults.
  TRegSet set(folder.path + "/regmap.ini");
  ASSERT_EQ(set.GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set.GetName(i), "reg" + IntToStr(i));
    EXPECT_EQ(set.GetAddress(i), i);
    EXPECT_EQ(set.GetDefault(i), i);
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(set.GetBitName(i, b), "");
      EXPECT_EQ(set.GetBitHint(i, b), "Bit " + IntToStr(b));
    }
  }
  // The program-memory rows follow the five default rows directly: j = 31 is row 36, address 0x6F,
  // name PMEM_1F.
  for (int j = 0; j < 32; ++j) {
    EXPECT_EQ(set.GetAddress(5 + j), 0x50 + j);
    EXPECT_EQ(set.GetName(5 + j), "PMEM_" + IntToHex(j, 2));
    EXPECT_EQ(set.GetDefault(5 + j), 0);
  }
  EXPECT_EQ(set.GetName(5), "PMEM_00");
  EXPECT_EQ(set.GetName(36), "PMEM_1F");
  // Program-memory rows have bit names of their own, while the default rows above leave them
  // empty; the hint has the same form in both.
  EXPECT_EQ(set.GetBitName(20, 5), "Bit5");
  EXPECT_EQ(set.GetBitHint(20, 5), "Bit 5");
  // The spare row.
  EXPECT_EQ(set.GetName(37), "");
  EXPECT_EQ(set.GetAddress(37), 0);
  EXPECT_EQ(set.GetDefault(37), 0);
  EXPECT_EQ(set.GetBitName(37, 0), "");
  EXPECT_EQ(set.GetBitHint(37, 0), "");
  for (int row = 0; row <= 37; ++row) EXPECT_EQ(set.GetValue(row), 0) << row;
  EXPECT_EQ(set.GetLog(), "");
  EXPECT_EQ(set.GetErrorText(), "USB error 00");
  EXPECT_EQ(set.GetPortIndex(), -1);
}

TEST_F(RegTable, BytesValues) {
  struct Case {
    const char* bytes_line;
    int count;
  };
  // The count is taken when the whole text is a decimal or 0x number from 0 to 100000. The other
  // texts here give 5 rows and are not clamped: 100001 gives 5, not 100000. The "bytes = 7" case
  // shows that letter case and blanks around the equals sign do not matter.
  const Case cases[] = {
      {"Bytes=0", 0},          {"Bytes=0x3F", 63},
      {"Bytes=0X3f", 63},      {"Bytes=63", 63},
      {"Bytes=abc", 5},        {"Bytes=", 5},
      {"Bytes=12abc", 5},      {"", 5},
      {"Bytes=-1", 5},         {"Bytes=100001", 5},
      {"Bytes=2147483647", 5}, {"Bytes=99999999999", 5},
      {"bytes = 7", 7},        {"Bytes=100000", 100000},
  };
  for (const Case& c : cases) {
    TRegSet set = Build(std::string("[Common]\n") + c.bytes_line + "\n");
    EXPECT_EQ(set.GetCount(), c.count) << c.bytes_line;
    // The program-memory rows always follow the described rows.
    EXPECT_EQ(set.GetName(c.count), "PMEM_00") << c.bytes_line;
    EXPECT_EQ(set.GetAddress(c.count + 31), 0x6F) << c.bytes_line;
    EXPECT_EQ(set.GetName(c.count + 32), "") << c.bytes_line;
  }
}

TEST_F(RegTable, BytesZeroLeavesOnlyTheBuiltInRows) {
  // A section for row 0 is present, but a count of 0 keeps it from being used, so index 0 is
  // already a program-memory row.
  TRegSet set = Build("[Common]\nBytes=0\n[Byte0]\nName=never read\n");
  EXPECT_EQ(set.GetName(0), "PMEM_00");
  EXPECT_EQ(set.GetAddress(0), 0x50);
  EXPECT_EQ(set.GetName(31), "PMEM_1F");
  EXPECT_EQ(set.GetName(32), "");
  EXPECT_EQ(set.GetName(33), "");  // outside the table
}

TEST_F(RegTable, MissingKeysTakeTheRowNumberAsHex) {
  TRegSet set = Build("[Common]\nBytes=26\n");
  struct Case {
    int row;
    int value;
  };
  // The decimal digits of the row number are read again as hex digits, so row 10 gives 0x10 (16)
  // and row 25 gives 0x25 (37). Rows below 10 cannot show the difference.
  const Case cases[] = {{0, 0x00}, {9, 0x09}, {10, 0x10}, {25, 0x25}};
  for (const Case& c : cases) {
    EXPECT_EQ(set.GetAddress(c.row), c.value) << c.row;
    EXPECT_EQ(set.GetDefault(c.row), c.value) << c.row;
    EXPECT_EQ(set.GetName(c.row), "reg" + IntToStr(c.row));
  }
}

TEST_F(RegTable, HexTextsScanAsPercentXH) {
  struct Case {
    const char* text;
    int value;
  };
  // Scanning stops at the first character that is no hex digit, and the low byte is kept: "12A" is
  // 0x12A and gives 0x2A, "-1" gives 0xFF.
  const Case cases[] = {
      {"1FH", 0x1F},  {"1f", 0x1F},   {"0x1F", 0x1F},    {"12A", 0x2A}, {"2aH", 0x2A},
      {"12AH", 0x2A}, {"  3c", 0x3C}, {"FF rest", 0xFF}, {"-1", 0xFF},  {"+10", 0x10},
  };
  for (const Case& c : cases) {
    TRegSet set =
        Build(std::string("[Common]\nBytes=1\n[Byte0]\nAddress=") + c.text + "\nDefault=" + c.text + "\n");
    EXPECT_EQ(set.GetAddress(0), c.value) << c.text;
    EXPECT_EQ(set.GetDefault(0), c.value) << c.text;
  }
}

TEST_F(RegTable, TextsWithoutANumberTakeTheCarriedNumber) {
  // One number is carried through the rows in order, address before default, and a text without
  // hex digits leaves it unchanged. Row 3 thus gets 0xFF twice from row 2's default. A missing key
  // differs from an empty one: it is replaced by the row number's text, which does scan.
  TRegSet set = Build(
      "[Common]\nBytes=5\n"
      "[Byte0]\nAddress=\nDefault=zz\n"  // nothing has scanned yet: 0, 0
      "[Byte1]\nAddress=21\nDefault=\n"  // the row's own address
      "[Byte2]\nAddress=22\nDefault=FF\n"
      "[Byte3]\nAddress=\nDefault=G1\n"  // the previous row's default, then that again
      "[Byte4]\nDefault=44\n");          // missing Address: "4H"
  struct Case {
    int row;
    int address;
    int def;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0x21, 0x21}, {2, 0x22, 0xFF}, {3, 0xFF, 0xFF}, {4, 0x04, 0x44}};
  for (const Case& c : cases) {
    EXPECT_EQ(set.GetAddress(c.row), c.address) << c.row;
    EXPECT_EQ(set.GetDefault(c.row), c.def) << c.row;
  }
}

TEST_F(RegTable, SectionsInAnyOrderGiveTheSameTable) {
  const std::string in_order =
      "[Common]\nBytes=6\n"
      "[Byte1]\nAddress=01\nDefault=AF\nName=ONE\nBit3=B3\nHint3=hint three\n"
      "[Byte5]\nAddress=36\nName=FIVE\nBit7=B7\n";
  const std::string shuffled =
      "[Byte5]\nBit7=B7\nName=FIVE\nAddress=36\n"
      "[Byte1]\nHint3=hint three\nBit3=B3\nName=ONE\nDefault=AF\nAddress=01\n"
      "[Common]\nBytes=6\n";
  TRegSet a(folder.Write("a.ini", in_order));
  TRegSet b(folder.Write("b.ini", shuffled));
  ASSERT_EQ(a.GetCount(), 6);
  ASSERT_EQ(b.GetCount(), 6);
  // Going up to 6 + 33 also compares the program-memory rows and the spare row, which must not
  // depend on the order of sections either.
  for (int row = 0; row < 6 + 33; ++row) {
    EXPECT_EQ(a.GetAddress(row), b.GetAddress(row)) << row;
    EXPECT_EQ(a.GetDefault(row), b.GetDefault(row)) << row;
    EXPECT_EQ(a.GetName(row), b.GetName(row)) << row;
    for (int bit = 0; bit < 8; ++bit) {
      EXPECT_EQ(a.GetBitName(row, bit), b.GetBitName(row, bit)) << row << "/" << bit;
      EXPECT_EQ(a.GetBitHint(row, bit), b.GetBitHint(row, bit)) << row << "/" << bit;
    }
  }
  EXPECT_EQ(a.GetName(1), "ONE");
  EXPECT_EQ(a.GetDefault(1), 0xAF);
  EXPECT_EQ(a.GetBitName(1, 3), "B3");
  EXPECT_EQ(a.GetBitHint(1, 3), "hint three");
  EXPECT_EQ(a.GetBitHint(1, 2), "Bit 2");
  EXPECT_EQ(a.GetBitName(5, 7), "B7");
  // Row 5's Default is missing: "5H".
  EXPECT_EQ(a.GetDefault(5), 0x05);
}

// The largest table, with every row described and with none: each row from its own section
// or from the defaults, the carried number going on across both kinds.
TEST_F(RegTable, LargestTableReadsEveryRow) {
  std::string described = "[Common]\nBytes=0x186A0\n";
  // Only even rows get a section, and none of these sets Default. Row 254 takes its address from
  // its text, 0xFE, but its default from "254H", whose low byte is 0x54. The changed letter case
  // in section and key names must still match.
  for (int i = 0; i < 100000; i += 2)
    described += "[byte" + std::to_string(i) + "]\nADDRESS=" + IntToHex(i & 0xFF, 2) + "\nName=R" +
                 std::to_string(i) + "\nbit7=B7\nHint0=h" + std::to_string(i) + "\n";
  described += "[Byte99999]\nDefault=zz\n";
  const TRegSet set = Build(described);
  ASSERT_EQ(set.GetCount(), 100000);
  struct Case {
    int row;
    int address;
    int def;
    const char* name;
    const char* bit7;
    const char* hint0;
  };
  const Case cases[] = {
      {0, 0x00, 0x00, "R0", "B7", "h0"},
      {1, 0x01, 0x01, "reg1", "", "Bit 0"},  // no section: "1H" for both numbers
      {254, 0xFE, 0x54, "R254", "B7", "h254"},
      {4097, 0x97, 0x97, "reg4097", "", "Bit 0"},
      {99998, 0x9E, 0x98, "R99998", "B7", "h99998"},
      {99999, 0x99, 0x99, "reg99999", "", "Bit 0"},  // "zz" keeps the number of "99999H"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set.GetAddress(c.row), c.address) << c.row;
    EXPECT_EQ(set.GetDefault(c.row), c.def) << c.row;
    EXPECT_EQ(set.GetName(c.row), c.name) << c.row;
    EXPECT_EQ(set.GetBitName(c.row, 7), c.bit7) << c.row;
    EXPECT_EQ(set.GetBitHint(c.row, 0), c.hint0) << c.row;
    EXPECT_EQ(set.GetBitHint(c.row, 1), "Bit 1") << c.row;
  }
  EXPECT_EQ(set.GetName(100000), "PMEM_00");
}

TEST_F(RegTable, RowsAndBitsOutsideTheTableGiveZeroOrEmpty) {
  TRegSet set = Build("[Common]\nBytes=2\n[Byte0]\nName=R0\nBit0=B0\n");
  // With two described rows, 35 is the first index past the spare row. The int limits catch a
  // range check that would overflow by doing arithmetic on the index first.
  const int rows[] = {-1, 2 + 33, 1000, INT_MAX, INT_MIN};
  for (int row : rows) {
    EXPECT_EQ(set.GetAddress(row), 0) << row;
    EXPECT_EQ(set.GetValue(row), 0) << row;
    EXPECT_EQ(set.GetDefault(row), 0) << row;
    EXPECT_EQ(set.GetName(row), "") << row;
    EXPECT_EQ(set.GetBitName(row, 0), "") << row;
    EXPECT_EQ(set.GetBitHint(row, 0), "") << row;
  }
  const int bits[] = {-1, 8, INT_MAX, INT_MIN};
  for (int bit : bits) {
    EXPECT_EQ(set.GetBitName(0, bit), "") << bit;
    EXPECT_EQ(set.GetBitHint(0, bit), "") << bit;
  }
  EXPECT_EQ(set.GetBitName(0, 0), "B0");
}

TEST_F(RegTable, ShippedRegisterMapHasTheWindowsSixtyThreeRows) {
  // A missing or unreadable file gives the built-in five rows: that fails here too.
  TRegSet set(std::string(QV_SOURCE_DIR) + "/evalkit/regmap.ini");
  // The indexes below rest on this count: 62 is the last described row, 63 the first
  // program-memory row and 94 = 63 + 31 the last.
  ASSERT_EQ(set.GetCount(), 63) << "evalkit/regmap.ini must describe the window's 63 registers";
  EXPECT_EQ(set.GetAddress(62), 0x76);
  EXPECT_EQ(set.GetAddress(63), 0x50);
  EXPECT_EQ(set.GetName(94), "PMEM_1F");
  EXPECT_EQ(set.GetDefault(24), 0xAF);
}

}  // namespace
