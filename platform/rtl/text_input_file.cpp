#include "text_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Reads the whole of an open descriptor; false on a read error.
bool ReadAll(int fd, std::vector<char>& out) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.insert(out.end(), chunk, chunk + n);
  }
}

// Text mode: drops each CR that stands before an LF and ends the text at Ctrl-Z.
void ToTextMode(std::vector<char>& raw) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\x1A') break;
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    raw[out++] = c;
  }
  raw.resize(out);
}
}  // namespace

bool TextInputFile::Open(const AnsiString& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::vector<char> raw;
  const bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && ReadAll(fd, raw);
  ::close(fd);
  if (!ok) return false;
  ToTextMode(raw);
  text_ = std::move(raw);
  position_ = 0;
  open_ = true;
  return true;
}

std::size_t TextInputFile::GetLine(char* buffer, std::size_t size) {
  if (size > 0) buffer[0] = '\0';
  if (!open_ || eof_ || failed_ || size == 0) {
    failed_ = true;
    return 0;
  }
  std::size_t consumed = 0;
  std::size_t stored = 0;
  for (;;) {
    if (position_ >= text_.size()) {
      eof_ = true;
      break;
    }
    const char c = text_[position_];
    if (c == '\n') {
      ++position_;
      ++consumed;
      break;
    }
    if (stored + 1 >= size) {
      failed_ = true;
      break;
    }
    buffer[stored++] = c;
    ++position_;
    ++consumed;
  }
  buffer[stored] = '\0';
  if (consumed == 0) failed_ = true;
  return consumed;
}

void TextInputFile::Close() {
  text_.clear();
  text_.shrink_to_fit();
  position_ = 0;
  open_ = false;
  eof_ = failed_ = false;
}
