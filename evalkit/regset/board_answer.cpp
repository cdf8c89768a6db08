/*
 * Splits an answer's raw bytes into words and grades them in a fixed order: first whether there is
 * a word at all, then whether the first one acknowledges, and for a read whether the second one
 * holds a number. The words are views into the caller's buffer, so that buffer must outlive them.
 */
#include "regset/board_answer.h"

#include "rtl/hex_scan.h"

std::vector<std::string_view> AnswerWords(std::string_view received) {
  const std::size_t zero = received.find('\0');
  if (zero != std::string_view::npos) received = received.substr(0, zero);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < received.size()) {
    while (i < received.size() && received[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < received.size() && received[i] != ' ') ++i;
    // Trailing spaces leave start at the end of the text, and no empty word is added.
    if (i > start) words.push_back(received.substr(start, i - start));
  }
  return words;
}

bool Acknowledges(std::string_view word) {
  return word.find("00") != std::string_view::npos;
}

ReadAnswer ParseReadAnswer(std::string_view received, int& value) {
  const std::vector<std::string_view> words = AnswerWords(received);
  if (words.empty()) return ReadAnswer::kNoWord;
  if (!Acknowledges(words[0])) return ReadAnswer::kNoAck;
  if (words.size() < 2) return ReadAnswer::kNoValue;
  int number = 0;
  if (!ScanHex(words[1], number)) return ReadAnswer::kNotANumber;
  // A scanned number of 0x1A5 is stored as 0xA5.
  value = number & 0xFF;
  return ReadAnswer::kValue;
}

WriteAnswer ParseWriteAnswer(std::string_view received) {
  const std::vector<std::string_view> words = AnswerWords(received);
  if (words.empty()) return WriteAnswer::kNoWord;
  return Acknowledges(words[0]) ? WriteAnswer::kAck : WriteAnswer::kNoAck;
}
