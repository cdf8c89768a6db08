#include "window/register_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "rtl/hex_scan.h"
#include "rtl/number_text.h"

namespace {

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Where the "%x" conversion that starts at `from` stops (the rule of ScanHex): white space,
// a sign, "0x" when a digit follows, then the digits. Only called after ScanHex succeeded.
std::size_t HexNumberEnd(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      IsHexDigit(text[i + 2]))
    i += 2;
  while (i < text.size() && IsHexDigit(text[i])) ++i;
  return i;
}

// "%x %x" over one line: true with the second number when both were converted.
bool ScanSecondHex(std::string_view line, int& second) {
  int first = 0;
  if (!ScanHex(line, first)) return false;
  return ScanHex(line.substr(HexNumberEnd(line, 0)), second);
}

// One line of text-mode input into a buffer of kRegisterSetLineLimit characters. Returns
// false at the end of the text; `cut` is set when the line was longer than the buffer.
bool NextLine(std::string_view& text, std::string& line, bool& cut) {
  if (text.empty()) return false;
  line.clear();
  cut = false;
  std::size_t i = 0;
  while (i < text.size() && text[i] != '\n') {
    // Text mode drops the CR of a CR LF pair before the line is counted.
    const bool cr_of_line_end = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (!cr_of_line_end) {
      if (line.size() == static_cast<std::size_t>(kRegisterSetLineLimit)) {
        cut = true;
        return true;
      }
      line.push_back(text[i]);
    }
    ++i;
  }
  text.remove_prefix(i < text.size() ? i + 1 : i);
  return true;
}

}  // namespace

std::string RegisterSetText(const std::vector<RegisterSetLine>& rows) {
  std::string text;
  text.reserve(rows.size() * 7);
  for (const RegisterSetLine& row : rows) {
    text += IntToHex(row.address & 0xFF, 2);
    text += ' ';
    text += IntToHex(row.value & 0xFF, 2);
    text += "\r\n";
  }
  return text;
}

std::vector<int> ParseRegisterSetValues(std::string_view bytes, int count) {
  std::vector<int> values(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
  const std::size_t ctrl_z = bytes.find('\x1A');
  if (ctrl_z != std::string_view::npos) bytes = bytes.substr(0, ctrl_z);
  std::string line;
  bool cut = false;
  for (int& value : values) {
    if (!NextLine(bytes, line, cut)) break;
    int second = 0;
    if (ScanSecondHex(line, second)) value = second;
    if (cut) break;
  }
  return values;
}

std::optional<std::vector<int>> ReadRegisterSetFile(const std::string& path, int count) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // No row reads more than a full line and its CR LF, and the first longer line ends the
  // reading, so a huge file is never read whole.
  const std::size_t most = (count > 0 ? static_cast<std::size_t>(count) : 0) *
                               (static_cast<std::size_t>(kRegisterSetLineLimit) + 2) +
                           1;
  std::string bytes(most, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(most));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ParseRegisterSetValues(bytes, count);
}

bool ReplaceFileText(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  // A link is replaced at the file it names, so the link itself stays.
  std::string target = path;
  struct stat link_info {};
  if (lstat(path.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return false;
    target = resolved;
  }
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // A short name of its own, so that a file whose name is near the length limit can be saved.
  std::string temp = folder + ".krv-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;

  // The new file gets the old one's permissions, or those a plain create would give.
  struct stat old_info {};
  mode_t mode = 0;
  if (stat(target.c_str(), &old_info) == 0) {
    mode = old_info.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}
