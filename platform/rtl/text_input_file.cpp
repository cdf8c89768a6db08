/*
 * Reads text lines from a descriptor through one fixed buffer. GetLine takes characters from Peek,
 * which applies the CR LF and Ctrl-Z rules and asks Ready to refill the buffer. Two flags record
 * the end of the file and of the text, apart from the two states callers see, so after the end a
 * caller needs both Clear and Rewind to read again.
 */
#include "text_input_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "regular_file.h"

namespace {
constexpr std::size_t kBufferBytes = 65536;
}  // namespace

TextInputFile::~TextInputFile() {
  Close();
}

bool TextInputFile::Open(const AnsiString& path) {
  Close();
  const int fd = OpenRegularFileForReading(path.c_str());
  if (fd < 0) return false;
  fd_ = fd;
  buffer_.resize(kBufferBytes);
  return true;
}

bool TextInputFile::Ready(std::size_t want) {
  if (end_ - start_ >= want) return true;
  // Keep the unread bytes (at most one: a CR waiting for the byte after it) at the front.
  std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
  end_ -= start_;
  start_ = 0;
  while (end_ < want && !file_ended_) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      file_ended_ = true;  // the end of the file, or a read error, ends the text
      break;
    }
    end_ += static_cast<std::size_t>(n);
  }
  return end_ - start_ >= want;
}

bool TextInputFile::Peek(char& c) {
  if (text_ended_ || !Ready(1)) {
    text_ended_ = true;
    return false;
  }
  c = buffer_[start_];
  if (c == '\x1A') {
    text_ended_ = true;
    return false;
  }
  // Ready(2) may move the bytes and reset start_, so the next byte is indexed only afterwards. A
  // CR that ends the file stays an ordinary character.
  if (c == '\r' && Ready(2) && buffer_[start_ + 1] == '\n') {
    ++start_;  // the CR of a CR LF is dropped
    c = '\n';
  }
  return true;
}

std::size_t TextInputFile::GetLine(char* buffer, std::size_t size) {
  if (size > 0) buffer[0] = '\0';
  if (fd_ < 0 || eof_ || failed_ || size == 0) {
    failed_ = true;
    return 0;
  }
  std::size_t consumed = 0;
  std::size_t stored = 0;
  for (;;) {
    char c = '\0';
    if (!Peek(c)) {
      eof_ = true;
      break;
    }
    if (c == '\n') {
      ++start_;
      ++consumed;
      break;
    }
    // The LF is tested first, so with size 4 "abc" and its LF fit, while "abcd" stores "abc",
    // fails and leaves 'd' unread.
    if (stored + 1 >= size) {
      failed_ = true;
      break;
    }
    buffer[stored++] = c;
    ++start_;
    ++consumed;
  }
  buffer[stored] = '\0';
  // An empty line still consumes its LF and so does not fail.
  if (consumed == 0) failed_ = true;
  return consumed;
}

void TextInputFile::Rewind() {
  if (fd_ < 0) return;
  start_ = end_ = 0;
  // If the seek fails, the file counts as ended and nothing is read from a wrong position.
  file_ended_ = ::lseek(fd_, 0, SEEK_SET) != 0;
  text_ended_ = false;
}

void TextInputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  buffer_.shrink_to_fit();
  start_ = end_ = 0;
  file_ended_ = text_ended_ = false;
  eof_ = failed_ = false;
}
