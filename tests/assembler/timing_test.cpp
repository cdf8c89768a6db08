/*
 * Checks how times become instruction bits, first by calling TimeToBits directly and then through
 * whole wait and ramp statements assembled in process. The statement tests share ExpectStatements,
 * which compares the first program word, the single message and the address counter. Rows with a
 * message still name a word, because a faulty statement is encoded as well.
 */
#include <gtest/gtest.h>

#include "assembler/assembler_state.h"
#include "assembler/encoders.h"
#include "in_process.h"

namespace {

TEST(TimeToBits, RangesRoundingAndClamp) {
  struct Case {
    float seconds;
    int bits;
    const char* message;
  };
  // The step count sits from bit 9 up, and bit 14 marks the slow range. 0.01 s is 20 fast steps,
  // 20 * 512 = 0x2800; 0.1 s is 6.4 slow steps, so 6 * 512 + 0x4000 = 0x4C00.
  const Case cases[] = {
      {0.0f, 0x0000, ""},
      {0.01f, 0x2800, ""},            // 20.48 steps of 1/2048 s
      {0.0156f, 0x3E00, ""},          // 31.95 rounds to 32, held at 31
      {0.015380859375f, 0x3E00, ""},  // 31.5 steps: half to even gives 32, held at 31
      {0.0153f, 0x3E00, ""},          // 31.33
      {0.000732421875f, 0x0400, ""},  // 1.5 steps: to 2
      {0.001220703125f, 0x0400, ""},  // 2.5 steps: to 2
      {0.015625f, 0x4200, ""},        // 1/64 s is the first of the slow range
      {0.1f, 0x4C00, ""},
      {0.25f, 0x6000, ""},
      {0.0234375f, 0x4400, ""},  // 1.5 steps of 1/64 s
      {0.0390625f, 0x4400, ""},  // 2.5 steps
      {0.49f, 0x7E00, ""},
      {0.4921875f, 0x7E00, ""},  // 31.5 steps, held at 31
      {0.5f, 0x0000, "too long time"},
      {7.0f, 0x0000, "too long time"},
      {-0.1f, 0x0000, "too long time"},
  };
  for (const Case& c : cases) {
    corvac::ErrorText[0] = '\0';
    EXPECT_EQ(corvac::TimeToBits(c.seconds), c.bits) << c.seconds;
    EXPECT_STREQ(corvac::ErrorText, c.message) << c.seconds;
  }
}

struct StatementCase {
  const char* line;
  int word;
  const char* message;
};

void ExpectStatements(const StatementCase* begin, const StatementCase* end) {
  for (const StatementCase* c = begin; c != end; ++c) {
    const corvac_test::Assembly a = corvac_test::AssembleInProcess(c->line);
    EXPECT_EQ(a.words[0], c->word) << c->line;
    EXPECT_EQ(corvac_test::OnlyMessage(a), c->message) << c->line;
    // A faulty statement still takes one word, so the addresses of the lines after it do not move.
    EXPECT_EQ(a.address_counter, 1) << c->line;
  }
}

TEST(Wait, WordsAndMessages) {
  const StatementCase cases[] = {
      {"wait 0", 0x0000, ""},
      {"wait 0.01", 0x2800, ""},
      {"wait 0.1", 0x4C00, ""},
      {"wait 0.1s", 0x4C00, ""},
      {"wait 1e-1", 0x4C00, ""},
      {"wait .25", 0x6000, ""},
      {"wait 0.0156", 0x3E00, ""},
      {"wait 0.015625", 0x4200, ""},
      {"wait 0.5", 0x0000, "too long time"},
      {"wait -0.1", 0x0000, "too long time"},
      {"wait 1e99", 0x0000, "too long time"},
      {"wait", 0x0000, "no argument"},
      {"wait ; comment", 0x0000, "wrong time format"},
      {"wait fast", 0x0000, "wrong time format"},
      {"wait .", 0x0000, "wrong time format"},
      {"wait inf", 0x0000, "wrong time format"},
  };
  ExpectStatements(std::begin(cases), std::end(cases));
}

TEST(Ramp, TimeFormWordsAndMessages) {
  // The time is divided by the size of the increment: 1.0 / 64 is 1/64 s, 0x4200, and the low byte
  // adds 0x40. A negative increment sets 0x100, so 2 s over -100 gives 0x4200 + 0x100 + 0x64 =
  // 0x4364. With an increment of 0, or one that is refused, the time is encoded undivided.
  const StatementCase cases[] = {
      {"ramp 1.0, 64", 0x4240, ""},
      {"ramp 0.5, 255", 0x08FF, ""},
      {"ramp 2, -100", 0x4364, ""},
      {"ramp 0.1, 10", 0x280A, ""},
      {"ramp 0.3, 0", 0x6600, ""},
      {"ramp 0.1, -0", 0x4C00, ""},
      {"ramp 0.5, 1", 0x0001, "too long time"},
      {"ramp 0.1", 0x4C00, "no increment"},
      {"ramp 0.1, 300", 0x4C00, "increment out of range"},
      {"ramp 0.1, -256", 0x4C00, "increment out of range"},
      {"ramp 0.1, x", 0x4C00, "wrong increment format"},
      {"ramp 0.5, 300", 0x0000, "too long time"},  // the later message wins
      {"ramp", 0x0000, "no argument"},
  };
  ExpectStatements(std::begin(cases), std::end(cases));
}

TEST(Ramp, VariableFormWordsAndMessages) {
  // The word is built on 0x8400: the first variable shifted left by 2, 0x20 for prescale 1, 0x10
  // for minus, and the second variable in the lowest bits. For ra, 1, -rb that is 0x8400 + 0 +
  // 0x20 + 0x10 + 1 = 0x8431. On an error the parts read so far stay in the word.
  const StatementCase cases[] = {
      {"ramp ra, 1, -rb", 0x8431, ""},
      {"ramp rd, 0, +rc", 0x840E, ""},
      {"ramp rb, x1x, +rd", 0x8427, ""},
      {"ramp ra, 1, rb", 0x8420, "wrong 2nd variable"},
      {"ramp ra, 1, -", 0x8430, "wrong 2nd variable"},
      {"ramp rx, 1, +ra", 0x0000, "wrong variable"},
      {"ramp rc", 0x8408, "no prescale"},
      {"ramp rc, 1", 0x8428, "no 2nd argument"},
  };
  ExpectStatements(std::begin(cases), std::end(cases));
}

}  // namespace
