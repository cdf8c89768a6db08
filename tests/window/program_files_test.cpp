// The readers of the assembler's program image and listing files, on real files in a temp
// folder: line rules, token rules, the longest lines, and the files that corvac writes.
#include "window/program_files.h"

#include <gtest/gtest.h>

#include <string>

#include "corvac_run.h"

namespace {

using corvac_test::TempDir;
using corvac_test::WriteFile;

// The macro must expand to a quoted literal. The folder ends in a slash, so a relative name can
// simply be appended.
const std::string kFixtures = QV_SOURCE_DIR "/tests/assembler/fixtures/";

// Puts the text through a real file, so that the line limits and the end-of-text rules of the file
// reading apply as well.
ProgramImageWords ImageOf(const std::string& text) {
  TempDir dir;
  WriteFile(dir / "p.hex", text);
  ProgramImageWords image;
  // EXPECT and not ASSERT, since an ASSERT may be used only in functions that return nothing.
  // After a failure the image is still returned and the test's own checks report it too.
  EXPECT_TRUE(ReadProgramImage(dir / "p.hex", image));
  return image;
}

// The counterpart of ImageOf for listings. A new object is filled each time, so every label or
// code found comes from this text.
ListingTexts ListingOf(const std::string& text) {
  TempDir dir;
  WriteFile(dir / "p.lst", text);
  ListingTexts listing;
  EXPECT_TRUE(ReadProgramListing(dir / "p.lst", listing));
  return listing;
}

// The shown words, joined by "|", up to the last one given.
std::string Words(const ProgramImageWords& image) {
  std::string joined;
  // Stays -1 when no word was read, and the result is then an empty text. An empty word before the
  // last one is kept as an empty piece, so a gap would show as "||" and not disappear.
  int last = -1;
  for (int a = 0; a < kProgramWords; ++a)
    if (!image.data[a].empty()) last = a;
  for (int a = 0; a <= last; ++a) joined += (a ? "|" : "") + image.data[a];
  return joined;
}

// Zero or a negative count gives an empty text, since the loop then never runs.
std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(ProgramImageFile, TokensMakeWordsAndStarts) {
  // Two numbers make a word, high byte first, as high x 256 + low, with at least four hex digits.
  // "123 45" is thus 0x123 x 256 + 0x45 = 0x12345, and "-1 00" is -256, which prints as FFFFFF00.
  // A line that ends after the high byte gets 00 as the low one. In "loop: ds 4" the label is no
  // number, and "ds" counts as 0xD because its first letter is a hex digit.
  const struct {
    const char* text;
    const char* words;
    int start_count;
    int first_start;
  } cases[] = {
      {"00 01 02 03\r\n@ 05 main\r\n", "0001|0203", 1, 5},
      {"12\r\n", "1200", 0, 0},
      {"12 zz 34\r\n", "1200|3400", 0, 0},  // zz is consumed as the failed low byte
      {"0x1F\r\n", "1F00", 0, 0},
      {"0x1F 0X2a\r\n", "1F2A", 0, 0},
      {"@ xyz\r\n@ 07 a\r\n", "0A00", 1, 7},  // xyz is no number; "a" after 07 is word 0
      {"x@y 10\r\n", "", 1, 0x10},            // "@" anywhere in the token
      {"@\r\n01 02\r\n", "0102", 0, 0},       // "@" ends its line
      {"01,02\t03 ,, 04\r\n", "0102|0304", 0, 0},
      {"01 \r 02\r\n", "0100|0200", 0, 0},  // a lone CR is no number
      {"\f 01 02\r\n", "0102", 0, 0},
      {"-1 00\r\n", "FFFFFF00", 0, 0},  // a sign gives eight digits
      {"123 45\r\n", "12345", 0, 0},    // no range limit, no mask
      {"01 02\x1A"
       "03 04\r\n",
       "0102", 0, 0},  // Ctrl-Z ends the text
      {"loop: ds 4\r\n", "0D04", 0, 0},
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    const ProgramImageWords image = ImageOf(c.text);
    EXPECT_EQ(Words(image), c.words) << c.text;
    EXPECT_EQ(image.start_count, c.start_count) << c.text;
    // Without a start there is nothing to compare, and the table's last column is then only a
    // filler.
    if (c.start_count > 0) {
      EXPECT_EQ(image.starts[0], c.first_start) << c.text;
    }
  }
}

TEST(ProgramImageFile, OnlyTheFirstThreeStartsCount) {
  const ProgramImageWords image = ImageOf("@ 01 a\r\n@ 02 b\r\n@ 03 c\r\n@ 04 d\r\n");
  // The count goes on past the three stored addresses, so a caller can tell a program with too
  // many segments from one that fits.
  EXPECT_EQ(image.start_count, 4);
  EXPECT_EQ(image.starts[0], 1);
  EXPECT_EQ(image.starts[1], 2);
  EXPECT_EQ(image.starts[2], 3);
}

TEST(ProgramImageFile, WordsPastTheMemoryAreCountedNotShown) {
  // 100 words in 25 lines, then a segment whose name begins with a hex digit.
  const ProgramImageWords image = ImageOf(Repeat(Repeat("AB CD ", 4) + "\r\n", 25) + "@ 20 fade\r\n");
  EXPECT_EQ(Words(image), Repeat("ABCD|", 95) + "ABCD") << "the first 96 only";
  // The file holds 100 words and more, yet the count ends at 97. It therefore means "more than
  // fit" and must not be shown as the program's real length.
  EXPECT_EQ(image.word_count, kProgramWords + 1);
  // Segment starts are still collected after the memory is full.
  EXPECT_EQ(image.start_count, 1);
  EXPECT_EQ(image.starts[0], 0x20);
}

TEST(ProgramImageFile, ALineOverTheLimitIsCutAndEndsTheReading) {
  // 39 bytes of "01 " are exactly 117 characters.
  const std::string full = Repeat("01 ", 39);
  // Ties the input to the constant: if the limit changes, the test stops here and does not go on
  // with a line that no longer lies on the boundary.
  ASSERT_EQ(full.size(), kImageLineLimit);
  // 39 bytes are 19 pairs and a single one, which becomes "0100". The next line begins a new word
  // and does not supply the missing low byte.
  const ProgramImageWords at_limit = ImageOf(full + "\r\n02 03\r\n");
  EXPECT_EQ(Words(at_limit), Repeat("0101|", 19) + "0100|0203") << "a full line, then the next";

  // With "7F" the line is over the limit. Had it been read, the last word would be 017F and not
  // 0100.
  const ProgramImageWords over = ImageOf(full + "7F\r\n02 03\r\n");
  EXPECT_EQ(Words(over), Repeat("0101|", 19) + "0100") << "7F and the rest of the file are not read";
}

TEST(ProgramImageFile, AFileThatCannotBeOpenedReadsNothing) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  // Three ways to fail: a name that does not exist, a path that leads through a plain file, and a
  // folder in place of a file.
  for (const std::string& path : {dir / "missing.hex", dir / "plain/p.hex", dir.path()}) {
    ProgramImageWords image;
    // Set beforehand, so that the check below proves the reader resets the image even when it
    // returns false.
    image.start_count = 2;
    EXPECT_FALSE(ReadProgramImage(path, image)) << path;
    EXPECT_EQ(image.start_count, 0) << path;
    EXPECT_EQ(Words(image), "") << path;
  }
}

TEST(ProgramImageFile, TheAssemblersImageFile) {
  ProgramImageWords image;
  ASSERT_TRUE(ReadProgramImage(kFixtures + "all_mnemonics/expected.hex", image));
  EXPECT_EQ(image.data[0], "4000");
  EXPECT_EQ(image.data[1], "9C21");
  EXPECT_EQ(image.data[0x21], "01FF");
  // The last word is "0000" and not empty, so the assembler's file covers the whole memory.
  EXPECT_EQ(image.data[95], "0000");
  ASSERT_EQ(image.start_count, 3);
  EXPECT_EQ(image.starts[0], 0x21) << "segments in name order: Alpha, blink, main";
  EXPECT_EQ(image.starts[1], 0x10);
  EXPECT_EQ(image.starts[2], 0x00);

  // The same image is used again. A count of 4 and not 7 shows that each call starts from nothing.
  ASSERT_TRUE(ReadProgramImage(kFixtures + "overflow/expected.hex", image));
  EXPECT_EQ(image.start_count, 4);
}

TEST(ListingFile, StatementLinesFillLabelAndCode) {
  // A line holds its number, the address in hex, the code word, an optional label ending in a
  // colon, and the statement. The code word only has to begin like a hex number. So when it is
  // absent, the next token takes its place: "fade:" and "e1:" are used up that way and give no
  // label, and "ds" leaves just its operand.
  const struct {
    const char* line;
    int address;
    const char* label;  // nullptr: not written
    const char* code;
  } cases[] = {
      {"  3 02 9005    loop: ld ra, 5 ; init", 2, "loop:", "ld ra, 5 ; init"},
      {"  4 00 4000    main:\tset_pwm 0", 0, "main:", "set_pwm 0"},
      {" 12 07 8431    \tramp ra, 1, -rb", 7, nullptr, "ramp ra, 1, -rb"},
      {" 39 21 01FF    table:\tdw 1FFH", 0x21, "table:", "dw 1FFH"},
      {" 41 23         \tds 4", 0x23, nullptr, "4"},  // "ds" reads as the number 0xD
      {" 42 25         fade:\t; end of the table", 0x25, nullptr, "; end of the table"},
      {" 43 26         e1:\tds 2", 0x26, nullptr, "ds 2"},
      {" 44 27         e1:\t.segment e1", 0x27, nullptr, ".segment e1"},
      {"  7 a 1, 2", 0xA, nullptr, "2"},  // a mnemonic that looks like a number
      {"  5 03 1234    lab:", 3, "lab:", nullptr},
      {"  1 5F 0000 x", 0x5F, nullptr, "x"},
  };
  for (const auto& c : cases) {
    const ListingTexts listing = ListingOf(std::string(c.line) + "\r\n");
    // All addresses are looked at, not only the expected one, so a text that lands in a wrong row
    // is noticed too.
    for (int a = 0; a < kProgramWords; ++a) {
      const bool here = a == c.address;
      const auto& label = listing.labels[a];
      const auto& code = listing.codes[a];
      if (here && c.label) {
        // value_or gives a readable text when nothing was written; reading an empty optional
        // directly would not be allowed.
        EXPECT_EQ(label.value_or("<none>"), c.label) << c.line;
      } else {
        EXPECT_FALSE(label.has_value()) << c.line << " at " << a;
      }
      if (here && c.code) {
        EXPECT_EQ(code.value_or("<none>"), c.code) << c.line;
      } else {
        EXPECT_FALSE(code.has_value()) << c.line << " at " << a;
      }
    }
  }
}

TEST(ListingFile, OtherLinesChangeNothing) {
  const char* const lines[] = {
      "  1            ; a comment",
      "  2            ",
      "  3 00         .segment main",
      "  4 21         tend:\t\t; end",
      "  5 22 XXXX    \tdw -1",
      "  6 22 ????    \tdw",
      "  7 23     \tds",
      "  7 24         loop:\tds 2",  // the label stands where the code word should
      "  8 wrong syntax here",
      "error                          ^^^wrong syntax",
      "================================",
      "Labels:",
      "blink = 10",
      "Free memory: 4",
      "Errors: 0",
      "  9 -1 4000    set_pwm 0",
      " 10 60 4000    set_pwm 0",
      " 11 100 4000   set_pwm 0",
      "",
  };
  for (const char* line : lines) {
    // Each line gets a listing of its own, so a stray entry can be blamed on the line named in the
    // message.
    const ListingTexts listing = ListingOf(std::string(line) + "\r\n");
    for (int a = 0; a < kProgramWords; ++a) {
      EXPECT_FALSE(listing.labels[a].has_value()) << line;
      EXPECT_FALSE(listing.codes[a].has_value()) << line;
    }
  }
}

TEST(ListingFile, TheTextIsCutAtTheHundredthCharacter) {
  // A 120-character line whose statement begins at its 31st character.
  const std::string head = "  1 04 4000    ";
  // The head is 15 characters long, 15 spaces bring it to 30, and nine times ten letters make 120.
  const std::string line = head + Repeat(" ", 30 - static_cast<int>(head.size())) + Repeat("abcdefghij", 9);
  ASSERT_EQ(line.size(), 120u);
  const ListingTexts listing = ListingOf(line + "\r\n");
  // Characters 31 to 100 remain, which are 70; the last 20 are lost.
  EXPECT_EQ(listing.codes[4].value_or("<none>"), line.substr(30, 70));

  // A statement that begins after the 100th character gives an empty text.
  const std::string late = "  1 05 4000" + Repeat(" ", 100) + "set_pwm 0";
  // Empty is not the same as absent: the line is valid, so the entry exists and holds an empty
  // text.
  EXPECT_EQ(ListingOf(late + "\r\n").codes[5].value_or("<none>"), "");

  // A label across the 100th character is shown whole; its statement lies past the cut.
  const std::string across = "  1 06 4000" + Repeat(" ", 84) + "longlabel: set_pwm 0";
  const ListingTexts cut = ListingOf(across + "\r\n");
  // The label starts at the 96th character and ends at the 105th. It is taken from the whole line,
  // while only the statement obeys the cut.
  EXPECT_EQ(cut.labels[6].value_or("<none>"), "longlabel:");
  EXPECT_EQ(cut.codes[6].value_or("<none>"), "");
}

TEST(ListingFile, ALaterLineOverwritesAndALongLineEndsTheReading) {
  // The second line has no label, so it replaces the code and leaves the earlier label standing.
  // Rows can thus combine parts of two lines.
  const ListingTexts twice = ListingOf("  1 03 4000    a: set_pwm 1\r\n  2 03 4000    set_pwm 2\r\n");
  EXPECT_EQ(twice.labels[3].value_or("<none>"), "a:");
  EXPECT_EQ(twice.codes[3].value_or("<none>"), "set_pwm 2");

  // The part before the letters has 15 characters, so the line comes out exactly at the limit.
  const std::string full = "  1 01 4000    " + Repeat("x", static_cast<int>(kListingLineLimit) - 15);
  ASSERT_EQ(full.size(), kListingLineLimit);
  const ListingTexts at_limit = ListingOf(full + "\r\n  2 02 4000    end\r\n");
  EXPECT_TRUE(at_limit.codes[2].has_value()) << "a line at the limit is whole";
  // One more character makes the line too long. It is still evaluated as far as it was read, but
  // nothing after it is.
  const ListingTexts over = ListingOf(full + "y\r\n  2 02 4000    end\r\n");
  EXPECT_TRUE(over.codes[1].has_value()) << "the cut line still counts";
  EXPECT_FALSE(over.codes[2].has_value()) << "the rest of the file is not read";
}

TEST(ListingFile, AFileThatCannotBeOpenedReadsNothing) {
  TempDir dir;
  ListingTexts listing;
  EXPECT_FALSE(ReadProgramListing(dir / "missing.lst", listing));
}

TEST(ListingFile, TheAssemblersListing) {
  ListingTexts listing;
  ASSERT_TRUE(ReadProgramListing(kFixtures + "all_mnemonics/expected.lst", listing));
  EXPECT_EQ(listing.labels[0].value_or("<none>"), "main:");
  EXPECT_EQ(listing.codes[0].value_or("<none>"), "set_pwm 0");
  EXPECT_EQ(listing.labels[6].value_or("<none>"), "up:");
  EXPECT_EQ(listing.codes[0x1F].value_or("<none>"), "rst ; stop");
  EXPECT_EQ(listing.codes[0x23].value_or("<none>"), "2") << "ds 2 shows its operand";
  // Differs from the "main:" at address 0 only in its capital letter; labels keep their spelling.
  EXPECT_EQ(listing.labels[0x25].value_or("<none>"), "Main:");
  EXPECT_EQ(listing.labels[0x10].value_or("<none>"), "blink:")
      << "after the .segment line of the same address";
  int labels = 0;
  // Each entry adds 1 or 0. The total catches labels at addresses that the checks above do not
  // look at.
  for (const auto& l : listing.labels) labels += l.has_value();
  EXPECT_EQ(labels, 7);
}

}  // namespace
