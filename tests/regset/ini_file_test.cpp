#include "rtl/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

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

TEST(IniFile, SectionExistsWhenItHoldsAKey) {
  TempFolder folder;
  const TIniFile ini(
      folder.Write("t.ini", std::string(kIni) + "[Bare]\n; only a note\n[Spaced Name]\nk=v\n"));
  const struct {
    const char* section;
    bool exists;
  } cases[] = {
      {"Common", true}, {"common", true},   {"BYTE0", true}, {"Other", true}, {"spaced name", true},
      {"Bare", false},  {"Missing", false}, {"", false},     {"Byte", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.SectionExists(c.section), c.exists) << c.section;
}

// What is no regular file reads as empty, at once: a pipe without a writer does not block the
// reading, a device without an end does not fill the memory.
TEST(IniFile, WhatIsNoRegularFileReadsAsEmpty) {
  TempFolder folder;
  const std::string pipe = folder.path + "/pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::vector<std::string> paths = {pipe, "/dev/null"};
  // A reader that never ends would take all memory; only where the memory can be bounded
  // (the address sanitizer reserves more than any bound).
  if (!kAddressSanitizer) paths.push_back("/dev/zero");
  for (const std::string& path : paths) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(10);  // a reader that blocks or never ends is stopped here and fails the test
      const struct rlimit memory = {1u << 30, 1u << 30};
      if (!kAddressSanitizer && setrlimit(RLIMIT_AS, &memory) != 0) _exit(2);
      try {
        const TIniFile ini(path);
        _exit(ini.ReadInteger("Common", "Bytes", 5) == 5 && !ini.SectionExists("Common") ? 0 : 1);
      } catch (...) {
        _exit(3);  // out of memory: the child must not go on as the test program
      }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
  }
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
