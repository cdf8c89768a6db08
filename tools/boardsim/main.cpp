// qv7140-boardsim: the simulated kit board on a pseudo-terminal, until SIGINT, SIGTERM or SIGHUP.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "boardsim/register_defaults.h"
#include "boardsim/sim_board.h"
#include "rtl/file_name.h"

namespace {

const char kUsage[] =
    "usage: qv7140-boardsim --ports-dir DIR [--com N] [--baud N] [--short] [--verbose] [--regmap FILE]\n";

// The defaults and ranges named in this text are set elsewhere, in main, ParseCom and kMaxBaud,
// and have to be changed together with it.
const char kHelp[] =
    "Serves the simulated QV7140 kit board on a pseudo-terminal linked as DIR/COMn, until SIGINT,\n"
    "SIGTERM or SIGHUP.\n"
    "  --ports-dir DIR  the folder of the port link (required)\n"
    "  --com N          the link's number, DIR/COMN, from 1 to 16 (default 3)\n"
    "  --baud N         answers at the pace of a wire at N baud; 0 answers at once (default)\n"
    "  --short          sends bare answers, without the padding to the bytes the program reads\n"
    "  --verbose        prints every command and its answer\n"
    "  --regmap FILE    the register map that gives the chip's defaults (default regmap.ini beside\n"
    "                   the program, or the built-in map when there is none to read)\n"
    "  -h, --help       prints this help and exits\n";

// The highest rate --baud takes; more would hold no answer back measurably.
constexpr long kMaxBaud = 100000000;

bool ParseCom(const char* text, int& com) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  // The whole text must be a number, so "3x" and an empty string fail. A number too big for long
  // comes back as the largest long and fails the upper bound. On failure com keeps its old value.
  if (end == text || *end != '\0' || n < 1 || n > 16) return false;
  com = static_cast<int>(n);
  return true;
}

bool ParseBaud(const char* text, long& baud) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n < 0 || n > kMaxBaud) return false;
  baud = n;
  return true;
}

// A mistake in the command line: what is wrong, then the usage; status 2.
int Misused(const std::string& what) {
  std::fprintf(stderr, "qv7140-boardsim: %s\n%s", what.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ports_dir;
  std::string regmap;
  bool regmap_given = false;
  int com = 3;
  long baud = 0;
  bool short_answers = false;
  bool verbose = false;
  // Arguments are handled from left to right: a repeated option takes its last value, and a
  // mistake before --help is reported instead of the help.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--ports-dir") {
      if (!has_value || *argv[i + 1] == '\0') return Misused("--ports-dir takes a folder");
      ports_dir = argv[++i];
    } else if (arg == "--com") {
      // has_value is tested first, so argv[++i] is reached only when there is a next argument. The
      // increment also keeps the loop from reading the value as an option.
      if (!has_value || !ParseCom(argv[++i], com)) return Misused("--com takes a number from 1 to 16");
    } else if (arg == "--baud") {
      if (!has_value || !ParseBaud(argv[++i], baud))
        return Misused("--baud takes a number from 0 to " + std::to_string(kMaxBaud));
    } else if (arg == "--regmap") {
      if (!has_value || *argv[i + 1] == '\0') return Misused("--regmap takes a file");
      regmap = argv[++i];
      regmap_given = true;
    } else if (arg == "--short") {
      short_answers = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Misused("unknown option " + arg);
    } else {
      return Misused("unexpected argument " + arg);
    }
  }
  // Checked after the loop so that the options may come in any order and --help works without a
  // folder.
  if (ports_dir.empty()) return Misused("--ports-dir DIR is required");

  // The file name is joined on without a separator, so the folder text has to end in one.
  if (!regmap_given) regmap = ProgramFolder() + "regmap.ini";
  std::string why;
  const boardsim::RegisterDefaults defaults = boardsim::ReadRegisterDefaults(regmap, why);
  // A map the user named must load, or the program stops with status 2. The default one may fail,
  // and the run goes on with the defaults returned.
  if (!why.empty() && regmap_given) {
    std::fprintf(stderr, "qv7140-boardsim: --regmap %s: %s\n", regmap.c_str(), why.c_str());
    return 2;
  }
  if (!why.empty() && verbose) std::printf("%s: %s: built-in register map\n", regmap.c_str(), why.c_str());

  // Block the stop signals before the device's thread starts, so it inherits the mask, and wait.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGHUP);
  // sigwait needs these signals blocked. In a thread that left one unblocked, its default action
  // would end the process at once, without running the destructor of board. A signal that comes
  // before the sigwait call stays pending and is picked up there.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    boardsim::SimBoard board(ports_dir, com, defaults, short_answers, verbose, baud);
    std::printf("qv7140-boardsim: %s -> %s%s", board.Device().LinkPath().c_str(),
                board.Device().SlavePath().c_str(), short_answers ? " (short answers)" : "");
    if (baud > 0) std::printf(" (answers at the pace of %ld baud)", baud);
    std::printf("\n");
    // Output to a pipe or file is normally held in a buffer, so without the flush a script waiting
    // for this line would not see it while the program sleeps in sigwait.
    std::fflush(stdout);
    int signal_number = 0;
    // Any of the three signals ends the wait in the same way. Leaving the try block then destroys
    // board before main returns 0.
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
