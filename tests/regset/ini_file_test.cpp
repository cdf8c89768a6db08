#include "rtl/ini_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

const char kIni[] =
    "; a note\r\n"
    "stray=before any section\r\n"
    "[Common]\r\n"
    "Bytes = 63 \r\n"
    "Empty=\r\n"
    "[ byte0 ]\n"
    "  Name =  ENGINE CNTRL  \n"
    "name=second of the same key\n"
    "Hex=0x3F\n"
    "Neg=-12\n"
    "Junk=12abc\n"
    "Big=4294967296\n"
    "HexBig=0x7FFFFFFF\n"
    "[OTHER]\n"
    "Key=other\n"
    "[Byte0]\n"
    "Name=third\n"
    "Late=found in the repeated section\n"
    "no equals sign here\n";

TEST(IniFile, ReadStringFindsKeysAnywhereFirstWinsCaseIgnored) {
  TempFolder folder;
  const TIniFile ini(folder.Write("t.ini", kIni));
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Common", "Bytes", "63"},
      {"COMMON", "bytes", "63"},
      {"Common", "Empty", ""},
      {"Byte0", "Name", "ENGINE CNTRL"},
      {"BYTE0", "NAME", "ENGINE CNTRL"},
      {"Byte0", "Late", "found in the repeated section"},
      {"other", "key", "other"},
      {"Common", "Name", "<def>"},
      {"Common", "stray", "<def>"},
      {"Missing", "Bytes", "<def>"},
      {"Byte0", "no equals sign here", "<def>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;
  }
}

TEST(IniFile, ReadIntegerDecimalOrHexElseDefault) {
  TempFolder folder;
  const TIniFile ini(folder.Write("t.ini", kIni));
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {
      {"Bytes", 63}, {"Hex", 0x3F},          {"Neg", -12}, {"Junk", 5},
      {"Big", 5},    {"HexBig", 0x7FFFFFFF}, {"Name", 5},  {"Missing", 5},
  };
  for (const Case& c : cases) {
    const char* section = c.key == std::string("Bytes") ? "Common" : "Byte0";
    EXPECT_EQ(ini.ReadInteger(section, c.key, 5), c.expected) << c.key;
  }
  EXPECT_EQ(ini.ReadInteger("Common", "Empty", 5), 5);
}

TEST(IniFile, MissingFileReadsAsEmpty) {
  TempFolder folder;
  const TIniFile ini(folder.path + "/absent.ini");
  EXPECT_EQ(ini.ReadString("Common", "Bytes", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("Common", "Bytes", 5), 5);
  const TIniFile dir(folder.path);  // a folder is no readable file
  EXPECT_EQ(dir.ReadInteger("Common", "Bytes", 7), 7);
}

}  // namespace
