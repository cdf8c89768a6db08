/*
 * Checks how a byte stream is cut into board commands. The first character fixes the length,
 * complete commands come back from Feed, and an unfinished tail stays in the framer until later
 * bytes complete it.
 */
#include "boardsim/command_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boardsim {
namespace {

using Commands = std::vector<std::string>;

TEST(CommandFramer, FramesByFirstCharacter) {
  struct Case {
    const char* bytes;
    Commands commands;
    const char* pending;
  } cases[] = {
      {"I322A", {"I322A"}, ""},
      {"O322A1F", {"O322A1F"}, ""},
      {"S0101R0160", {"S0101", "R0160"}, ""},
      {"C016704C016504", {"C016704", "C016504"}, ""},
      {"V01A\r", {"V01", "A", "\r"}, ""},
      {"I32", {}, "I32"},
      {"xyz\nI322A", {"I322A"}, ""},  // bytes that begin no command are dropped
      {"\r\r", {"\r", "\r"}, ""},
      {"Ixxxx", {"Ixxxx"}, ""},    // later characters are taken as they come
      {"IA\rAB", {"IA\rAB"}, ""},  // even characters that could begin a command
      {"i322a", {}, ""},           // lower case begins nothing
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    // Pending bytes carry over between feeds, so each row needs its own framer.
    CommandFramer framer;
    EXPECT_EQ(framer.Feed(c.bytes), c.commands) << c.bytes;
    EXPECT_EQ(framer.Pending(), c.pending) << c.bytes;
  }
}

TEST(CommandFramer, CommandSplitOverFeedsCompletesOnItsLastByte) {
  CommandFramer framer;
  EXPECT_TRUE(framer.Feed("O32").empty());
  EXPECT_TRUE(framer.Feed("2A1").empty());
  // I, S and R commands have 5 characters, O and C have 7, V has 3, and A or a carriage return
  // stands alone. The F is the seventh character here, so V0 is left waiting for one more.
  EXPECT_EQ(framer.Feed("FV0"), Commands{"O322A1F"});
  EXPECT_EQ(framer.Pending(), "V0");
  EXPECT_EQ(framer.Feed("1"), Commands{"V01"});
}

TEST(CommandFramer, ByteAtATimeGivesTheSameCommands) {
  const std::string stream = "\rI322AzO322A1FS0120V01A";
  CommandFramer whole;
  Commands expected = whole.Feed(stream);
  CommandFramer bytewise;
  Commands got;
  for (char c : stream)
    for (std::string& command : bytewise.Feed(std::string(1, c))) got.push_back(command);
  EXPECT_EQ(got, expected);
  // Comparing the two framers alone would miss a mistake they share, so the list is also spelled
  // out, without the stray z.
  EXPECT_EQ(expected, (Commands{"\r", "I322A", "O322A1F", "S0120", "V01", "A"}));
}

}  // namespace
}  // namespace boardsim
