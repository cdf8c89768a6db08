#pragma once
// What the board's answers to the I2C read and write commands say. A word is a
// run of characters other than the space; the answer ends early at a zero byte.
#include <string_view>
#include <vector>

/// The words of an answer, in order; none when it holds no character but spaces.
std::vector<std::string_view> AnswerWords(std::string_view received);

/// True when the word acknowledges: it holds "00" anywhere.
bool Acknowledges(std::string_view word);

enum class ReadAnswer {
  kNoWord,      // the board said nothing (or only spaces)
  kNoAck,       // the chip did not acknowledge
  kNoValue,     // acknowledged, but no second word
  kNotANumber,  // acknowledged, the second word holds no hexadecimal number
  kValue,       // acknowledged, with the register's value
};

/// Outcome of an I2C read answer; for kValue, `value` gets the low 8 bits of the
/// second word's hexadecimal number, otherwise it is left alone.
ReadAnswer ParseReadAnswer(std::string_view received, int& value);

enum class WriteAnswer {
  kNoWord,  // the board said nothing (or only spaces)
  kNoAck,   // the chip did not acknowledge
  kAck,     // the chip acknowledged
};

/// Outcome of an I2C write answer.
WriteAnswer ParseWriteAnswer(std::string_view received);
