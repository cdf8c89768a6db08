#pragma once
// A text file read in text mode: a CR directly before an LF is dropped and a
// Ctrl-Z (0x1A) ends the text. Lines are read into fixed-size buffers the way a
// stream's getline does, with its end-of-file and failed states.
#include <cstddef>
#include <vector>

#include "ansi_string.h"

class TextInputFile {
 public:
  /// Opens `path` and takes in its whole text. False (and the file stays closed)
  /// when it cannot be opened or read, or is a folder.
  bool Open(const AnsiString& path);

  /// Reads one line into `buffer` (of `size` bytes), zero-terminated: at most
  /// size - 1 characters are stored; the LF is consumed and not stored. Returns
  /// the number of characters consumed (the LF counts). Sets end of file when
  /// the text ends; sets failed when the buffer filled before the line's end,
  /// when nothing was consumed, or when the state was not clear on entry (then
  /// nothing is read).
  std::size_t GetLine(char* buffer, std::size_t size);

  /// True once a read met the end of the text.
  bool Eof() const { return eof_; }

  /// True when the last read failed (see GetLine).
  bool Failed() const { return failed_; }

  /// Clears the end-of-file and failed states.
  void Clear() { eof_ = failed_ = false; }

  /// Moves back to the start of the text; the states are kept.
  void Rewind() { position_ = 0; }

  /// Closes the file; reads then fail.
  void Close();

 private:
  std::vector<char> text_;
  std::size_t position_ = 0;
  bool open_ = false;
  bool eof_ = false;
  bool failed_ = false;
};
