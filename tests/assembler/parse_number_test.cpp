/*
 * Checks the two token readers of the operand code against tables of results. ParseNumber reports
 * through both its return value and the global ErrorText, so the tests look at both. ParseVariable
 * is checked by its return value alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "assembler/assembler_state.h"
#include "assembler/operands.h"

namespace {

TEST(ParseNumber, TableOfTokens) {
  struct Case {
    const char* token;
    int value;
    const char* message;
  };
  // The last character picks the base, so 0BH is hexadecimal 11 although it contains a B, and 1B1
  // is read as decimal up to the B. Values above 0xFFFF are held there with a message, and
  // malformed tokens give -1. Since -1H also gives -1, only the message tells an error from a
  // number.
  const Case cases[] = {
      {"0FH", 15, ""},
      {"0fh", 15, ""},
      {"101B", 5, ""},
      {"101b", 5, ""},
      {"0BH", 11, ""},
      {"12", 12, ""},
      {"0", 0, ""},
      {"65535", 0xFFFF, ""},
      {"65536", 0xFFFF, "too big number"},
      {"70000", 0xFFFF, "too big number"},
      {"99999999999999", 0xFFFF, "too big number"},
      {"10000H", 0xFFFF, "too big number"},
      {"80000000H", 0xFFFF, "too big number"},
      {"FFFFFFFFH", 0xFFFF, "too big number"},
      {"100000000H", 0xFFFF, "too big number"},
      {"1FFFFFFFFFH", 0xFFFF, "too big number"},
      {"-100000000H", INT_MIN, ""},
      {"-4294967296", INT_MIN, ""},
      {"11111111111111111B", 0xFFFF, "too big number"},
      {"1111111111111111111111111111111111111111B", 0xFFFF, "too big number"},
      {"-5", -5, ""},
      {"-1H", -1, ""},
      {"2B", -1, "wrong bin format"},
      {"-101B", -1, "wrong bin format"},
      {"B", 0, ""},
      {"1B1", 1, ""},
      {"GH", -1, "wrong hex format"},
      {"H", -1, "wrong hex format"},
      {"0X1FH", 0x1F, ""},
      {"XYZ", -1, "wrong dec format"},
      {";", -1, "wrong dec format"},
      {"12XY", 12, ""},
      {"+7", 7, ""},
  };
  for (const Case& c : cases) {
    // ParseNumber changes the token in place, so it needs a writable copy of the literal.
    char token[64];
    std::snprintf(token, sizeof token, "%s", c.token);
    // A successful parse leaves an old message standing, so each row starts with an empty one.
    corvac::ErrorText[0] = '\0';
    EXPECT_EQ(corvac::ParseNumber(token), c.value) << c.token;
    EXPECT_STREQ(corvac::ErrorText, c.message) << c.token;
  }
}

TEST(ParseNumber, TurnsTheTokenToUpperCaseAndKeepsAnEarlierMessage) {
  char token[] = "0fh";
  std::strcpy(corvac::ErrorText, "earlier");
  EXPECT_EQ(corvac::ParseNumber(token), 15);
  EXPECT_STREQ(token, "0FH");
  EXPECT_STREQ(corvac::ErrorText, "earlier");
}

TEST(ParseVariable, OnlyTheFourLowerCaseNames) {
  struct Case {
    const char* token;
    int value;
  };
  const Case cases[] = {{"ra", 0},  {"rb", 1},  {"rc", 2},   {"rd", 3}, {"RA", -1},
                        {"r0", -1}, {"re", -1}, {"ra;", -1}, {"", -1},  {nullptr, -1}};
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, hence the substitute text.
    EXPECT_EQ(corvac::ParseVariable(c.token), c.value) << (c.token ? c.token : "(none)");
  }
}

}  // namespace
