#pragma once
// A text file read in text mode: a CR directly before an LF is dropped and a
// Ctrl-Z (0x1A) ends the text. Lines are read into fixed-size buffers the way a
// stream's getline does, with its end-of-file and failed states. The file is read
// as the lines are asked for, through a buffer of fixed size.
#include <cstddef>
#include <vector>

#include "ansi_string.h"

class TextInputFile {
 public:
  TextInputFile() = default;
  ~TextInputFile();
  TextInputFile(const TextInputFile&) = delete;
  TextInputFile& operator=(const TextInputFile&) = delete;

  /// Opens `path` for reading. False (and the file stays closed) when it cannot
  /// be opened or is not a regular file (a folder, a FIFO, a device); the open
  /// never waits for a writer.
  bool Open(const AnsiString& path);

  /// Reads one line into `buffer` (of `size` bytes), zero-terminated: at most
  /// size - 1 characters are stored; the LF is consumed and not stored. Returns
  /// the number of characters consumed (the LF counts). Sets end of file when
  /// the text ends (a read error ends it too); sets failed when the buffer filled
  /// before the line's end, when nothing was consumed, or when the state was not
  /// clear on entry (then nothing is read).
  std::size_t GetLine(char* buffer, std::size_t size);

  /// True once a read met the end of the text.
  bool Eof() const { return eof_; }

  /// True when the last read failed (see GetLine).
  bool Failed() const { return failed_; }

  /// Clears the end-of-file and failed states.
  void Clear() { eof_ = failed_ = false; }

  /// Moves back to the start of the text; the states are kept.
  void Rewind();

  /// Closes the file; reads then fail.
  void Close();

 private:
  /// True when `want` unread bytes stand in the buffer, reading more as needed.
  bool Ready(std::size_t want);
  /// The next character of the text without taking it; false at the text's end.
  bool Peek(char& c);

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // first unread byte in buffer_
  std::size_t end_ = 0;    // end of the bytes read into buffer_
  bool file_ended_ = false;
  bool text_ended_ = false;
  bool eof_ = false;
  bool failed_ = false;
};
