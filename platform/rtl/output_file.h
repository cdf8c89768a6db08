#pragma once
// An output file, created or truncated on opening. In text mode every "\n"
// written goes to disk as CR LF; binary mode keeps bytes as they are.
#include <cstdio>
#include <string>
#include <string_view>

#include "ansi_string.h"

class OutputFile {
 public:
  enum class Mode { Text, Binary };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Close(); }

  /// Creates or truncates `path` for writing. False (nothing created or changed
  /// by us) when it cannot be opened; a file already open is closed first.
  bool Open(const AnsiString& path, Mode mode);

  /// True between a successful Open and Close.
  bool IsOpen() const { return file_ != nullptr; }

  /// Appends `text` (text mode: each LF as CR LF). Does nothing when not open;
  /// a write error is remembered and reported by Close.
  void Write(std::string_view text);

  /// Writes what is buffered and closes. False when any write or the close
  /// failed since Open; true when nothing was open.
  bool Close();

 private:
  void Flush();

  std::FILE* file_ = nullptr;
  Mode mode_ = Mode::Text;
  std::string buffer_;
  bool failed_ = false;
};
