/*
 * Checks how a register map file turns into the 256 register defaults and how a board model starts
 * from them. A case writes a small map into the test's temporary folder, reads it back and looks
 * at one address. Where no readable file exists, the built-in map is the expected result, and the
 * shipped map must equal it too.
 */
#include "boardsim/register_defaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "boardsim/board_model.h"
#include "pty_client.h"

namespace boardsim {
namespace {

struct RegisterDefaultsTest : ::testing::Test {
  boardsim_test::TempDir dir;
  // Each call truncates and rewrites the same file, so a path returned earlier then names the new
  // text. The unnamed stream is destroyed at the end of its statement, which flushes the text
  // before the path is returned.
  std::string Write(const std::string& text) {
    std::string path = dir.path() + "/regmap.ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(RegisterDefaultsTest, BuiltInMapHasCurrentRegistersAtAf) {
  RegisterDefaults d = BuiltInDefaults();
  for (int address = 0; address < 256; ++address)
    EXPECT_EQ(d[address], address >= 0x26 && address <= 0x2E ? 0xAF : 0x00) << address;
  EXPECT_EQ(ReadRegisterDefaults(dir.path() + "/missing.ini"), d);
  EXPECT_EQ(ReadRegisterDefaults(dir.path()), d);  // a folder is no readable file
}

TEST_F(RegisterDefaultsTest, FileRowsOverrideTheBuiltInMap) {
  // Values wider than a byte keep their low byte: 12AH is 0x12A and reads back as 0x2A.
  struct Case {
    const char* text;
    int address;
    int value;
  } cases[] = {
      {"[Common]\nBytes=2\n[Byte1]\nAddress=16H\nDefault=80\n", 0x16, 0x80},
      {"[byte0]\r\naddress = 2aH\r\ndefault= 1f\r\n[COMMON]\r\nbytes=1\r\n", 0x2A, 0x1F},
      {"[Common]\nBytes=0x3\n[Byte2]\nAddress=0x26\nDefault=12AH\n", 0x26, 0x2A},
      {"[Common]\nBytes=1\n[Byte0]\nAddress=26H\nDefault=\n", 0x26, 0x00},      // no number: 0
      {"[Common]\nBytes=1\n[Byte1]\nAddress=30H\nDefault=55\n", 0x30, 0x00},    // row 1 beyond Bytes
      {"[Common]\nBytes=abc\n[Byte4]\nAddress=30H\nDefault=55\n", 0x30, 0x55},  // no number: 5 rows
      {"[Common]\nBytes=1\n[Byte0]\nAddress=zz\nDefault=55\n", 0x00, 0x00},     // no address: skipped
      {"[Common]\nBytes=1\n[Byte0]\nAddress=31H\nDefault=01\nDefault=02\n", 0x31, 0x01},  // first wins
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRegisterDefaults(Write(c.text))[c.address], c.value) << c.text;
}

TEST_F(RegisterDefaultsTest, ShippedRegisterMapGivesTheChipDefaults) {
  RegisterDefaults d = ReadRegisterDefaults(std::string(QV_SOURCE_DIR) + "/evalkit/regmap.ini");
  EXPECT_EQ(d, BuiltInDefaults());
}

TEST_F(RegisterDefaultsTest, BoardModelResetsToTheFileDefaults) {
  BoardModel board(Write("[Common]\nBytes=1\n[Byte0]\nAddress=3CH\nDefault=5A\n"));
  EXPECT_EQ(board.Answer("I323C", false), "00 5A\r\n");
  board.Answer("O323C00", false);
  // This write to 0x3D comes after 0x3C was written with 00, and afterwards 0x3C must hold the
  // file's 5A again.
  board.Answer("O323DFF", false);
  EXPECT_EQ(board.Register(0x3C), 0x5A);
}

}  // namespace
}  // namespace boardsim
