/*
 * Checks how the text a board sends back is split into words and judged as the answer to a
 * register read or write. The first word decides the acknowledge; for a read, the second then
 * gives the value. Tables pair raw texts with the expected outcome, including padding, missing
 * words and embedded NUL characters.
 */
#include "regset/board_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

TEST(BoardAnswer, Words) {
  struct Case {
    // A std::string with the s suffix keeps a NUL inside the text. Spaces alone separate words,
    // and a NUL ends the text, so "\0 00" has no word.
    std::string text;
    std::vector<std::string_view> words;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"00 1F\r\n", {"00", "1F\r\n"}},
      {"  00   1F  ", {"00", "1F"}},
      {"00\r\n1F", {"00\r\n1F"}},
      {"00\t1F", {"00\t1F"}},
      {"00 \0 1F"s, {"00"}},
      {"\0 00"s, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerWords(c.text), c.words) << '"' << c.text << '"';
}

TEST(BoardAnswer, ReadAnswers) {
  struct Case {
    std::string text;
    ReadAnswer outcome;
    int value;
  };
  const Case cases[] = {
      {"00 1F\r\n", ReadAnswer::kValue, 0x1F},  {"01 1F", ReadAnswer::kNoAck, -7},
      {"100 1F", ReadAnswer::kValue, 0x1F},     {"0x00 1f", ReadAnswer::kValue, 0x1F},
      {"  00  1F", ReadAnswer::kValue, 0x1F},   {"00", ReadAnswer::kNoValue, -7},
      {"00\r\n1F", ReadAnswer::kNoValue, -7},   {"00 zz", ReadAnswer::kNotANumber, -7},
      {"00 \r\n", ReadAnswer::kNotANumber, -7}, {"00 1FF", ReadAnswer::kValue, 0xFF},
      {"00 -1", ReadAnswer::kValue, 0xFF},      {"", ReadAnswer::kNoWord, -7},
      {"     ", ReadAnswer::kNoWord, -7},       {"0 1F", ReadAnswer::kNoAck, -7},
      {"\0 00 1F"s, ReadAnswer::kNoWord, -7},
  };
  for (const Case& c : cases) {
    // The -7 shows that the value is written on kValue alone. Numbers keep their low byte: 1FF and
    // -1 both give 0xFF. As acknowledge, 100 and 0x00 count, but a single 0 does not.
    int value = -7;
    EXPECT_EQ(ParseReadAnswer(c.text, value), c.outcome) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(BoardAnswer, WriteAnswers) {
  struct Case {
    std::string text;
    WriteAnswer outcome;
  };
  const Case cases[] = {
      {"00\r\n", WriteAnswer::kAck}, {"100", WriteAnswer::kAck},     {" 0x00 ", WriteAnswer::kAck},
      {"FF", WriteAnswer::kNoAck},   {"01 00", WriteAnswer::kNoAck}, {"", WriteAnswer::kNoWord},
      {"  ", WriteAnswer::kNoWord},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWriteAnswer(c.text), c.outcome) << '"' << c.text << '"';
}

}  // namespace
