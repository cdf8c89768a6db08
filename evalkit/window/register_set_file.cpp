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

// The folder part of a name with its trailing '/', empty for a name without one.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the kernel follows, for this user, the link described by `link` (its lstat) in
// `folder` under fs.protected_symlinks: in a sticky folder that everyone may write (as /tmp),
// only the user's own links and the folder owner's. False when the folder cannot be looked at.
bool MayFollow(const struct stat& link, const std::string& folder) {
  if (link.st_uid == geteuid()) return true;
  struct stat dir {};
  if (stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return false;
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == dir.st_uid;
}

// The name of the file that `path` stands for: itself, or for a symbolic link the name it
// leads to in the end, followed as opening the link does, and which need not exist yet.
// Every link on the way must be one the kernel would follow (MayFollow), whatever the
// machine's setting, since the kernel never sees these steps. nullopt for a loop of links,
// one that cannot be read, and one that must not be followed.
std::optional<std::string> LinkTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    if (links == kMaxLinks || !MayFollow(info, FolderOf(target))) return std::nullopt;
    std::string next(PATH_MAX, '\0');
    const ssize_t n = readlink(target.c_str(), next.data(), next.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= next.size()) return std::nullopt;
    next.resize(static_cast<std::size_t>(n));
    target = next.front() == '/' ? next : FolderOf(target) + next;
  }
}

bool WriteAll(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file at `path` opened for writing where it stands, -1 when that fails. A file that is
// there is opened as it is: with O_CREAT the kernel refuses another user's file in a sticky
// folder (fs.protected_regular) even where that user lets everyone write it. Only a missing
// file is made, and only where nothing came meanwhile (O_EXCL); a file that comes is opened,
// one that goes is made anew, and after a few such turns the open fails. A link is never
// followed, and a FIFO fails rather than waiting for a reader.
int OpenInPlace(const std::string& path) {
  constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  constexpr int kTurns = 3;
  for (int turn = 0; turn < kTurns; ++turn) {
    const int fd = open(path.c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
}

// The plain way: the file truncated and written where it stands, or made there when missing;
// false when it cannot be opened, is no regular file, or cannot be written.
bool WriteInPlace(const std::string& path, std::string_view text) {
  const int fd = OpenInPlace(path);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd, 0) == 0 && WriteAll(fd, text);
  ok = close(fd) == 0 && ok;
  return ok;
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
  const std::optional<std::string> target = LinkTarget(path);
  if (!target) return false;
  struct stat old_info {};
  const bool exists = stat(target->c_str(), &old_info) == 0;
  // A folder, a device or a pipe is never put aside for a file.
  if (exists && !S_ISREG(old_info.st_mode)) return false;

  // A short name of its own, so that a file whose name is near the length limit can be saved.
  std::string temp = FolderOf(*target) + ".krv-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    // No new entry can be made in the folder, but the file itself may still be writable.
    if (errno == EACCES || errno == EPERM || errno == ENAMETOOLONG) return WriteInPlace(*target, text);
    return false;
  }

  // The new file gets the old one's permissions, or those a plain create would give.
  mode_t mode = 0;
  if (exists) {
    mode = old_info.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), target->c_str()) == 0) return true;
  const int rename_error = errno;
  unlink(temp.c_str());
  // The folder takes new files but refuses to put one in place of this file (a sticky folder
  // such as /tmp over another user's file): the file itself may still be writable.
  if (rename_error == EPERM || rename_error == EACCES) return WriteInPlace(*target, text);
  return false;
}
