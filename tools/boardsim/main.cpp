// qv7140-boardsim: the simulated kit board on a pseudo-terminal, until SIGINT, SIGTERM or SIGHUP.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "boardsim/sim_board.h"
#include "rtl/file_name.h"
#include "rtl/regular_file.h"

namespace {

const char kUsage[] =
    "usage: qv7140-boardsim --ports-dir DIR [--com N] [--baud N] [--short] [--verbose] [--regmap FILE]\n";

// The highest rate --baud takes; more would hold no answer back measurably.
constexpr long kMaxBaud = 100000000;

bool ParseCom(const char* text, int& com) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < 1 || n > 16) return false;
  com = static_cast<int>(n);
  return true;
}

bool ParseBaud(const char* text, long& baud) {
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n < 0 || n > kMaxBaud) return false;
  baud = n;
  return true;
}

// Why the register map at `path` cannot be read; "" when it is a regular file open to reading.
std::string UnreadableBecause(const std::string& path) {
  const int fd = OpenRegularFileForReading(path.c_str());
  const int open_error = errno;
  if (fd >= 0) {
    ::close(fd);
    return "";
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return std::strerror(open_error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string ports_dir;
  std::string regmap;
  int com = 3;
  long baud = 0;
  bool short_answers = false;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--ports-dir" && i + 1 < argc) {
      ports_dir = argv[++i];
    } else if (arg == "--com" && i + 1 < argc) {
      if (!ParseCom(argv[++i], com)) {
        std::fprintf(stderr, "qv7140-boardsim: --com takes a number from 1 to 16\n");
        return 2;
      }
    } else if (arg == "--baud" && i + 1 < argc) {
      if (!ParseBaud(argv[++i], baud)) {
        std::fprintf(stderr, "qv7140-boardsim: --baud takes a number from 0 to %ld\n", kMaxBaud);
        return 2;
      }
    } else if (arg == "--regmap" && i + 1 < argc) {
      regmap = argv[++i];
    } else if (arg == "--short") {
      short_answers = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (ports_dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!regmap.empty()) {
    const std::string why = UnreadableBecause(regmap);
    if (!why.empty()) {
      std::fprintf(stderr, "qv7140-boardsim: --regmap %s: %s\n", regmap.c_str(), why.c_str());
      return 2;
    }
  } else {
    regmap = ProgramFolder() + "regmap.ini";  // a missing file gives the built-in map
    struct stat st {};
    if (verbose && ::stat(regmap.c_str(), &st) != 0)
      std::printf("no %s: built-in register map\n", regmap.c_str());
  }

  // Block the stop signals before the device's thread starts, so it inherits the mask, and wait.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    boardsim::SimBoard board(ports_dir, com, regmap, short_answers, verbose, baud);
    std::printf("qv7140-boardsim: %s -> %s%s", board.Device().LinkPath().c_str(),
                board.Device().SlavePath().c_str(), short_answers ? " (short answers)" : "");
    if (baud > 0) std::printf(" (answers at the pace of %ld baud)", baud);
    std::printf("\n");
    std::fflush(stdout);
    int signal_number = 0;
    sigwait(&stop, &signal_number);
  } catch (const boardsim::PortTaken& e) {
    std::fprintf(stderr, "qv7140-boardsim: %s\n", e.what());
    return 2;
  } catch (const boardsim::NoPortsFolder& e) {
    std::fprintf(stderr, "qv7140-boardsim: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qv7140-boardsim: %s\n", e.what());
    return 1;
  }
  return 0;
}
