/*
 * Collects output in memory and passes it to a stdio stream in large blocks. Write converts line
 * ends as it appends, and Flush runs once the buffer reaches the threshold and again from Close. A
 * failed write only sets a flag, so callers learn of it from Close.
 */
#include "output_file.h"

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}  // namespace

bool OutputFile::Open(const AnsiString& path, Mode mode) {
  Close();
  file_ = std::fopen(path.c_str(), "wbe");
  if (file_ == nullptr) return false;
  mode_ = mode;
  failed_ = false;
  buffer_.clear();
  buffer_.reserve(kFlushSize + 256);
  return true;
}

void OutputFile::Write(std::string_view text) {
  if (file_ == nullptr) return;
  if (mode_ == Mode::Binary) {
    buffer_.append(text);
  } else {
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
      buffer_.append(text.substr(start, lf - start));
      buffer_.append("\r\n");
      start = lf + 1;
    }
    buffer_.append(text.substr(start));
  }
  if (buffer_.size() >= kFlushSize) Flush();
}

// Needs an open file. The buffer is emptied even after a failure, so those bytes are not retried.
void OutputFile::Flush() {
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    failed_ = true;
  }
  buffer_.clear();
}

bool OutputFile::Close() {
  if (file_ == nullptr) return true;
  Flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
