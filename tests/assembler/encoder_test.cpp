// Words, messages, code fields and address steps of each encoder family.
#include <gtest/gtest.h>

#include <iterator>

#include "in_process.h"

namespace {

using corvac_test::AssembleInProcess;
using corvac_test::Assembly;
using corvac_test::OnlyMessage;

// One row of a table: source is assembled, then one word, the message and the final counter are
// compared. address is a word address, not a source line: after "ds 5" the next instruction stands
// at 5.
struct Case {
  const char* source;  // lines separated by \n
  int address;         // the word looked at
  int word;
  const char* message;  // the one message of the run, "" for none
  int counter;          // AddressCounter after pass 2
};

// Runs the rows in [begin, end), each in an assembly of its own. EXPECT instead of ASSERT lets the
// later rows run after a mismatch, and the source printed with it tells which row failed.
void ExpectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    const Assembly a = AssembleInProcess(c->source);
    EXPECT_EQ(a.words[static_cast<std::size_t>(c->address)], c->word) << c->source;
    EXPECT_EQ(OnlyMessage(a), c->message) << c->source;
    EXPECT_EQ(a.address_counter, c->counter) << c->source;
  }
}

// Arguments add bits to a base word: end is C000, i adds 1000 and r adds 0800, so both orders give
// D800. In trigger, "w12, s3e" is E000 + 0080 + 0100 + 0008 + 0040 = E1C8. A refused set_pwm
// number still reaches the word: 256 gives 0100, without the 4000 of an accepted one. A dw in
// error takes its address, while a ds with a missing, negative or malformed number takes none, so
// the dw after it lands at 0.
TEST(Directives, WordsMessagesAndAddressSteps) {
  const Case cases[] = {
      {"rst", 0, 0x0000, "", 1},
      {"ds 1\nrst 5", 1, 0x0000, "", 2},
      {"int", 0, 0xC400, "", 1},
      {"int ; x", 0, 0xC400, "", 1},
      {"end", 0, 0xC000, "", 1},
      {"end i, r", 0, 0xD800, "", 1},
      {"end r i", 0, 0xD800, "", 1},
      {"end ri", 0, 0xD000, "", 1},
      {"end x", 0, 0xC000, "wrong argument", 1},
      {"end x, r", 0, 0xC800, "wrong argument", 1},
      {"end I", 0, 0xC000, "wrong argument", 1},
      {"end ; done", 0, 0xC000, "", 1},
      {"end i ; x", 0, 0xD000, "", 1},
      {"end i, r, x", 0, 0xD800, "", 1},
      {"set_pwm rb", 0, 0x8461, "", 1},
      {"set_pwm 255", 0, 0x40FF, "", 1},
      {"set_pwm 0FFH", 0, 0x40FF, "", 1},
      {"set_pwm 256", 0, 0x0100, "wrong argument", 1},
      {"set_pwm -1", 0, 0xFFFF, "wrong argument", 1},
      {"set_pwm 70000", 0, 0xFFFF, "wrong argument", 1},
      {"set_pwm 2B", 0, 0xFFFF, "wrong argument", 1},
      {"set_pwm", 0, 0x0000, "no argument", 1},
      {"trigger w12, s3e", 0, 0xE1C8, "", 1},
      {"trigger s3e w12", 0, 0xE1C8, "", 1},
      {"trigger w1, w3", 0, 0xE280, "", 1},
      {"trigger w4567", 0, 0xE000, "", 1},
      {"trigger x1", 0, 0xE000, "", 1},
      {"trigger W1, s1", 0, 0xE002, "", 1},
      {"trigger ;w1, w2", 0, 0xE100, "", 1},
      {"trigger", 0, 0xE000, "no argument", 1},
      {"ds 3\ndw 5", 3, 0x0005, "", 4},
      {"dw 70000", 0, 0xFFFF, "too big number", 1},
      {"dw -1\ndw 7", 1, 0x0007, "data format", 2},
      {"dw\ndw 7", 1, 0x0007, "no data", 2},
      {"dw 2B", 0, 0x0000, "data format", 1},
      {"ds 3\nds 4\ndw 1", 7, 0x0001, "", 8},
      {"ds\ndw 1", 0, 0x0001, "no data", 1},
      {"ds -2\ndw 1", 0, 0x0001, "data format", 1},
      {"ds 2B\ndw 1", 0, 0x0001, "data format", 1},
      {"ds 70000", 0, 0x0000, "data format", 0xFFFF},
      {".segment\n.segment main\n.segment", 0, 0x0000, "", 0},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// The values stand on both sides of 2^16, 2^31 and 2^32 and go up to 2^37 - 1. A conversion that
// kept only 32 bits would read 4294967296 as 0 and give no message. Size is judged by value, not
// by the count of digits, so a long run of leading zeros before 12H is fine. In ld the same large
// numbers are a format error instead.
TEST(Directives, NumbersBeyondTheWordAreHeldInEveryBase) {
  // Each value in hexadecimal, decimal and binary: all three give the same word and message.
  const Case cases[] = {
      {"dw FFFFH", 0, 0xFFFF, "", 1},
      {"dw 65535", 0, 0xFFFF, "", 1},
      {"dw 1111111111111111B", 0, 0xFFFF, "", 1},
      {"dw 10000H", 0, 0xFFFF, "too big number", 1},
      {"dw 65536", 0, 0xFFFF, "too big number", 1},
      {"dw 10000000000000000B", 0, 0xFFFF, "too big number", 1},
      {"dw 7FFFFFFFH", 0, 0xFFFF, "too big number", 1},
      {"dw 2147483647", 0, 0xFFFF, "too big number", 1},
      {"dw 80000000H", 0, 0xFFFF, "too big number", 1},
      {"dw 2147483648", 0, 0xFFFF, "too big number", 1},
      {"dw FFFFFFFFH", 0, 0xFFFF, "too big number", 1},
      {"dw 4294967295", 0, 0xFFFF, "too big number", 1},
      {"dw 100000000H", 0, 0xFFFF, "too big number", 1},
      {"dw 4294967296", 0, 0xFFFF, "too big number", 1},
      {"dw 100000000000000000000000000000000B", 0, 0xFFFF, "too big number", 1},
      {"dw 1FFFFFFFFFH", 0, 0xFFFF, "too big number", 1},
      {"dw 137438953471", 0, 0xFFFF, "too big number", 1},
      {"dw 0000000000000000000012H", 0, 0x0012, "", 1},
      {"dw 0000000000000000000018", 0, 0x0012, "", 1},
      {"dw -100000000H\ndw 7", 1, 0x0007, "data format", 2},
      {"dw -4294967296\ndw 7", 1, 0x0007, "data format", 2},
      {"ld ra, 100000000H", 0, 0x0000, "data format", 1},
      {"ld ra, 4294967296", 0, 0x0000, "data format", 1},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// Compares the text that stands before a source line: line number, address and code. The address
// has at least two hexadecimal digits, so 256 shows as 100. The code shown can differ from the
// stored word: set_pwm -1 shows eight F digits for the word FFFF. A line with an unknown mnemonic
// has no address. Trailing blanks count as well: a ds without a number has fewer than "ds 4".
TEST(Directives, CodeFields) {
  struct Field {
    const char* source;
    int line;
    const char* field;
  };
  const Field fields[] = {
      {"ds 3\ndw 5", 1, "  2 03 0005    "},
      {"dw -1", 0, "  1 00 XXXX    "},
      {"dw", 0, "  1 00 ????    "},
      {"ds 4", 0, "  1 00         "},
      {"ds", 0, "  1 00     "},
      {"set_pwm -1", 0, "  1 00 FFFFFFFF    "},
      {"ds 2\n.segment x", 1, "  2 02         "},
      {"here:", 0, "  1 00         "},
      {"here: ; comment", 0, "  1 00         "},
      {"; comment", 0, "  1            "},
      {"\n", 0, "  1            "},
      {"WAIT 1", 0, "  1 "},
      {"x: bogus", 0, "  1 "},
      {"ds 0FFH\nds 1\nrst", 2, "  3 100 0000    "},
  };
  for (const Field& f : fields) {
    // The in-process run has no line number field; prefix it for a whole comparison.
    const Assembly a = AssembleInProcess(f.source);
    // Guards the index below. ASSERT leaves the whole test, so the rows after a failure here are
    // not run.
    ASSERT_LT(static_cast<std::size_t>(f.line), a.fields.size()) << f.source;
    char number[16];
    std::snprintf(number, sizeof number, "%3d ", f.line + 1);
    EXPECT_EQ(number + a.fields[static_cast<std::size_t>(f.line)], f.field) << f.source;
  }
}

// The first register goes into bits 10 and 11, with ra 0, rb 1, rc 2 and rd 3: "ld rd, 255" is
// 9000 + 0C00 + 00FF = 9CFF. With three registers the other two fill bits 2-3 and 0-1, and sub
// adds 0010: "sub rc, rb, ra" is 9300 + 0800 + 0010 + 0004 = 9B14. A line in error leaves a zero
// word but still takes its address. Register names match in lower case only, and a fourth operand
// is ignored.
TEST(VariableInstructions, WordsMessagesAndAddressSteps) {
  const Case cases[] = {
      {"ld ra, 5", 0, 0x9005, "", 1},
      {"ld rd, 255", 0, 0x9CFF, "", 1},
      {"ld ra, 0FFH", 0, 0x90FF, "", 1},
      {"ld ra, 256", 0, 0x0000, "data format", 1},
      {"ld ra, 70000", 0, 0x0000, "data format", 1},
      {"ld ra, -1\nld rb, 1", 1, 0x9401, "data format", 2},
      {"dw 7\nld ra, -1", 1, 0x0000, "data format", 2},
      {"ld ra, rb", 0, 0x0000, "data format", 1},
      {"ld 5, ra", 0, 0x0000, "wrong variable", 1},
      {"ld ra", 0, 0x0000, "no data", 1},
      {"ld", 0, 0x0000, "no variable", 1},
      {"add rb, 10", 0, 0x950A, "", 1},
      {"sub ra, 1", 0, 0x9201, "", 1},
      {"add ra, rb, rc", 0, 0x9306, "", 1},
      {"sub rc, rb, ra", 0, 0x9B14, "", 1},
      {"add ra, rb", 0, 0x0000, "argument missing", 1},
      {"add ra, rb, 5", 0, 0x0000, "argument missing", 1},
      {"add ra, rb, rc, rd", 0, 0x9306, "", 1},
      {"sub rd, 256", 0, 0x0000, "data format", 1},
      {"sub", 0, 0x0000, "no variable", 1},
      {"add RA, 1", 0, 0x0000, "wrong variable", 1},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// The distance counts from the word after the jump and goes into bits 4 to 8. From 5 to a label at
// 8 it is 8 - 5 - 1 = 2, so the first row gives 8800 + 0020 + 0001 = 8821. 31 is the largest that
// fits; 32 is refused and leaves those bits zero. Unlike ld, a jump in error keeps its opcode and
// the registers read so far. The last row has its jump at 128, so it reads word 0 and really tests
// the message and counter.
TEST(Jumps, WordsAndMessages) {
  const Case cases[] = {
      {"ds 5\njne ra, rb, over\nds 2\nover: end", 5, 0x8821, "", 9},
      {"jl rb, rc, next\nnext: end", 0, 0x8A06, "", 2},
      {"jge rc, rd, next\nnext: end", 0, 0x8C0B, "", 2},
      {"je rd, rd, far\nds 31\nfar: end", 0, 0x8FFF, "", 33},
      {"je ra, ra, far\nds 32\nfar: end", 0, 0x8E00, "too long jump", 34},
      {"here: je ra, rb, here", 0, 0x8E01, "only forward jump allowed", 1},
      {"back: end\njne ra, rb, BACK", 1, 0x8801, "only forward jump allowed", 2},
      {"jne ra, rb, later\nlater:", 0, 0x8801, "", 1},
      {"je", 0, 0x8E00, "no variables", 1},
      {"je ra", 0, 0x8E00, "no data", 1},
      {"je rb, 5, l\nl:", 0, 0x8E04, "wrong variable", 1},
      {"je 5, rb, l\nl:", 0, 0x8E00, "wrong variable", 1},
      {"jl rb, rc", 0, 0x8A06, "no label", 1},
      {"jl rb, rc, nowhere", 0, 0x8A06, "label not found", 1},
      {"ds 126\nx: ds 2\nje ra, rb, x", 0, 0x0000, "only forward jump allowed", 129},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// A numeric count goes into bits 7 to 12, the label into the low 7 bits as an offset from the
// start of its segment. With the segment at 16 and loop at 18, "branch 3, loop" is A000 + 0180 + 2
// = A182. A label before the segment wraps: 2 - 16 = -14 becomes 72 in 7 bits. A register count
// uses another base, 8600, with the offset in the bits above the register.
TEST(Branch, WordsAndMessages) {
  const Case cases[] = {
      {"ds 16\n.segment s\nds 2\nloop: branch 3, loop", 18, 0xA182, "", 19},
      {"ds 16\n.segment s\nds 2\nloop: branch rb, loop", 18, 0x8609, "", 19},
      {"ds 2\ntop: ds 14\n.segment s\nbranch 1, top", 16, 0xA0F2, "", 17},
      {"ds 16\n.segment s\nbranch 0, later\nds 3\nlater:", 16, 0xA004, "", 20},
      {"branch 63, x\nx:", 0, 0xBF81, "", 1},
      {"branch 64, loop\nloop:", 0, 0xA000, "wrong loops number", 1},
      {"branch -1, loop\nloop:", 0, 0xA000, "wrong loops number", 1},
      {"branch ra1, loop\nloop:", 0, 0xA000, "wrong loops number", 1},
      {"branch 5", 0, 0xA280, "no label", 1},
      {"branch 5, nowhere", 0, 0xA280, "label not found", 1},
      {"branch rd", 0, 0x8603, "no label", 1},
      {"branch rd, nowhere", 0, 0x8603, "label not found", 1},
      {"branch", 0, 0xA000, "no argument", 1},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// The label's address fills the low 7 bits: 80 gives 9E00 + 50 = 9E50, and 130 is cut to 2 without
// a message. mux_sel takes 0 to 9 and 16; 10 and 127 are out of range, but from 128 on the message
// is the one for bad data.
TEST(Mux, WordsAndMessages) {
  const Case cases[] = {
      {"mux_ld_start pattern\nds 79\npattern:", 0, 0x9E50, "", 80},
      {"mux_map_addr t\nds 94\nt:", 0, 0x9FDF, "", 95},
      {"mux_ld_end e\nds 34\ne:", 0, 0x9CA3, "", 35},
      {"mux_map_start s\ns:", 0, 0x9C01, "", 1},
      {"mux_ld_addr a\nds 4\na:", 0, 0x9F05, "", 5},
      {"mux_ld_addr hi\nds 129\nhi:", 0, 0x9F02, "", 130},
      {"mux_ld_start", 0, 0x9E00, "no label", 1},
      {"mux_map_start nowhere", 0, 0x9C00, "label not found", 1},
      {"mux_sel 9", 0, 0x9D09, "", 1},
      {"mux_sel 16", 0, 0x9D10, "", 1},
      {"mux_sel 0", 0, 0x9D00, "", 1},
      {"mux_sel 10", 0, 0x9D00, "LED number outside range", 1},
      {"mux_sel 127", 0, 0x9D00, "LED number outside range", 1},
      {"mux_sel 128", 0, 0x9D00, "data format", 1},
      {"mux_sel 200", 0, 0x9D00, "data format", 1},
      {"mux_sel -1", 0, 0x9D00, "data format", 1},
      {"mux_sel 1X1B", 0, 0x9D00, "data format", 1},
      {"mux_sel", 0, 0x9D00, "no data", 1},
      {"mux_clr", 0, 0x9D00, "", 1},
      {"mux_map_next", 0, 0x9D80, "", 1},
      {"mux_ld_next 3", 0, 0x9D81, "", 1},
      {"mux_map_prev", 0, 0x9DC0, "", 1},
      {"mux_ld_prev", 0, 0x9DC1, "", 1},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// Commas count as blanks between words. Text stuck to a label's colon is dropped, so "loop:wait
// end" encodes the end. A line with wrong syntax takes no address. Of two labels that differ only
// in case the first one counts: a is at 1 and A at 4, and the word is 9E01.
TEST(LineProcessing, LabelsMnemonicsAndMessages) {
  const Case cases[] = {
      {"loop:wait end", 0, 0xC000, "", 1},
      {"loop:wait 0.1", 0, 0x0000, "wrong syntax", 0},
      {"a: b: end", 0, 0x0000, "wrong syntax", 0},
      {"WAIT 1", 0, 0x0000, "wrong syntax", 0},
      {"rst,,\t, ; x", 0, 0x0000, "", 1},
      {"  \t ,rst", 0, 0x0000, "", 1},
      {":\tint", 0, 0xC400, "", 1},
      {"x: ds 2\nX: end\njne ra, rb, x", 3, 0x8801, "only forward jump allowed", 4},
      {"mux_ld_start a\na: ds 3\nA: end", 0, 0x9E01, "", 5},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(StoreWord, OnlyBelowAddress96) {
  // The words land at 95 and 96. Only the first is stored, yet the counter moves past both, to 97.
  const Assembly a = AssembleInProcess("ds 95\ndw 1234H\ndw 5678H");
  EXPECT_EQ(a.words[95], 0x1234);
  EXPECT_EQ(a.address_counter, 97);
}

}  // namespace
