#include "window/register_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "rtl/hex_scan.h"
#include "rtl/number_text.h"
#include "rtl/text_input_file.h"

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

bool ScanRegisterSetLine(std::string_view line, int& value) {
  int first = 0;
  int second = 0;
  if (!ScanHex(line, first) || !ScanHex(line.substr(HexNumberEnd(line, 0)), second)) return false;
  value = second;
  return true;
}

std::optional<std::vector<int>> ReadRegisterSetFile(const std::string& path, int count) {
  TextInputFile in;
  if (!in.Open(path)) return std::nullopt;
  std::vector<int> values(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
  // After a line longer than the buffer, or at the end of the text, the file stays failed:
  // every later read gives an empty line, so the rows after it keep 0.
  char line[kRegisterSetLineLimit + 1];
  for (int& value : values) {
    in.GetLine(line, sizeof line);
    ScanRegisterSetLine(line, value);
  }
  return values;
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
