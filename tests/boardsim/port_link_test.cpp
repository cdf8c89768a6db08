// The program's link in the ports folder takes the place of nothing that is not its own: a file,
// a folder, a link that leads to a live device or a link whose lock is held is refused; a stale
// link (it leads nowhere, or its lock file is free: its simulator was killed) is replaced; at the
// end the link goes only while it still leads to the program's pty, and the lock file with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boardsim/pty_device.h"
#include "boardsim/read_link.h"
#include "boardsim_process.h"
#include "pty_client.h"

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using boardsim_test::BoardsimProcess;
using boardsim_test::PtyClient;

std::string Echo(std::string_view command) {
  return "<" + std::string(command) + ">";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Puts a link to `target` in the place of whatever stands at `path`, in one step.
void PointLink(const std::string& path, const std::string& target) {
  const std::string spare = path + ".new";
  ASSERT_EQ(::symlink(target.c_str(), spare.c_str()), 0);
  ASSERT_EQ(std::rename(spare.c_str(), path.c_str()), 0);
}

// A pty of the test's own, open until the end of its scope.
struct HeldPty {
  HeldPty() {
    fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && ::grantpt(fd) == 0 && ::unlockpt(fd) == 0) path = ::ptsname(fd);
  }
  ~HeldPty() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
  std::string path;
};

// The slave path of a pty opened and closed again: a number now free, which the next pty made
// on the machine is likely to get.
std::string FreedPty() {
  return HeldPty().path;
}

struct PortLinkTest : ::testing::Test {
  boardsim_test::TempDir dir;
  std::string Link() const { return dir.path() + "/COM3"; }
  std::string Lock() const { return dir.path() + "/.COM3.lock"; }
  // The program's own line: "qv7140-boardsim: <link> -> <slave>".
  static std::string SlaveOf(const std::string& output, const std::string& link) {
    const std::string head = "qv7140-boardsim: " + link + " -> ";
    const std::size_t at = output.find(head);
    if (at == std::string::npos) return "";
    const std::size_t start = at + head.size();
    return output.substr(start, output.find_first_of(" \n", start) - start);
  }
  // The program has linked its own pty as COM3 and answers there.
  void ExpectServingOnTheLink(BoardsimProcess& program) const {
    ASSERT_TRUE(program.WaitForOutput(Link() + " -> ", 5000ms)) << program.output();
    ASSERT_TRUE(program.WaitForOutput("\n", 5000ms));
    EXPECT_EQ(ReadLink(Link()), SlaveOf(program.output(), Link()));
    EXPECT_EQ(PtyClient(Link()).Exchange("I3226", 9), "00 AF  \r\n");
  }
};

TEST_F(PortLinkTest, WhatIsNotTheSimulatorsOwnIsRefusedAndKept) {
  // Another simulator serves the folder's COM3 already.
  boardsim_test::TempDir other_dir;
  PtyDevice other(other_dir.path(), 3, Echo);
  std::unique_ptr<PtyDevice> live;  // a simulator on this folder, for a case
  const std::string lock = Lock();
  const std::string elsewhere = other_dir.path() + "/elsewhere";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
    std::function<bool(const std::string&)> kept;
    bool lock_file_made = false;  // by the case; otherwise none may be left
  } cases[] = {
      {"regular file", [](const std::string& p) { std::ofstream(p) << "mine"; }, " is a regular file, not a link",
       [](const std::string& p) { return FileText(p) == "mine"; }},
      {"folder",
       [](const std::string& p) {
         ::mkdir(p.c_str(), 0755);
         std::ofstream(p + "/inside") << "x";
       },
       " is a folder, not a link", [](const std::string& p) { return Exists(p + "/inside"); }},
      {"link to another simulator's pty",
       [&](const std::string& p) { ::symlink(other.SlavePath().c_str(), p.c_str()); },
       " is in use: it leads to /dev/pts/",
       [&](const std::string& p) { return ReadLink(p) == other.SlavePath(); }},
      {"link to a device", [](const std::string& p) { ::symlink("/dev/null", p.c_str()); },
       " is in use: it leads to /dev/null", [](const std::string& p) { return ReadLink(p) == "/dev/null"; }},
      {"link to a device beside a free lock file",
       [&](const std::string& p) {
         std::ofstream(lock).close();
         ::symlink("/dev/null", p.c_str());
       },
       " is in use: it leads to /dev/null",
       [&](const std::string& p) { return ReadLink(p) == "/dev/null" && FileText(lock).empty(); }, true},
      {"lock held by a live simulator whose link is gone",
       [&](const std::string& p) {
         live = std::make_unique<PtyDevice>(dir.path(), 3, Echo);
         ::unlink(p.c_str());
       },
       " is in use: another simulator serves it",
       [&](const std::string& p) {
         const bool kept = !Exists(p) && Exists(lock) && PtyClient(live->SlavePath()).Exchange("A", 3) == "<A>";
         live.reset();  // which removes its lock file
         return kept;
       }},
      {"lock file that is a folder", [&](const std::string&) { ::mkdir(lock.c_str(), 0755); },
       " cannot be served: its lock file %LOCK is a folder, not the simulator's: it is left as it is",
       [&](const std::string&) { return std::filesystem::is_directory(lock); }, true},
      {"lock file with data in it", [&](const std::string&) { std::ofstream(lock) << "mine"; },
       " cannot be served: its lock file %LOCK is a file with data in it, not the simulator's: it is left as it is",
       [&](const std::string&) { return FileText(lock) == "mine"; }, true},
      {"lock file that is a link", [&](const std::string&) { ::symlink(elsewhere.c_str(), lock.c_str()); },
       " cannot be served: its lock file %LOCK is a link, not the simulator's: it is left as it is",
       [&](const std::string&) { return ReadLink(lock) == elsewhere && !Exists(elsewhere); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(Link());
    BoardsimProcess program({"--ports-dir", dir.path()});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.WaitForExit(5000ms), 2);
    std::string says = c.says;
    if (const std::size_t at = says.find("%LOCK"); at != std::string::npos) says.replace(at, 5, lock);
    EXPECT_NE(program.output().find("qv7140-boardsim: " + Link() + says), std::string::npos) << program.output();
    EXPECT_TRUE(c.kept(Link()));
    if (!c.lock_file_made) {
      EXPECT_FALSE(Exists(lock));  // the refused program's own is gone
    }
    std::filesystem::remove_all(Link());
    std::filesystem::remove_all(lock);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
  // The first simulator still answers on its own link.
  EXPECT_EQ(PtyClient(other.LinkPath()).Exchange("A", 3), "<A>");
}

TEST_F(PortLinkTest, SecondSimulatorOnAFolderIsRefused) {
  BoardsimProcess first({"--ports-dir", dir.path()});
  ASSERT_TRUE(first.WaitForOutput(Link() + " -> ", 5000ms));
  const std::string slave = ReadLink(Link());
  {
    BoardsimProcess second({"--ports-dir", dir.path()});
    EXPECT_EQ(second.WaitForExit(5000ms), 2);
    EXPECT_EQ(second.output(), "qv7140-boardsim: " + Link() + " is in use: another simulator serves it\n");
  }
  EXPECT_EQ(ReadLink(Link()), slave);
  EXPECT_TRUE(Exists(Lock()));
  EXPECT_EQ(PtyClient(Link()).Exchange("I3226", 9), "00 AF  \r\n");
  const int status = first.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(Exists(Link()));
}

// A link left by a killed simulator is replaced; whatever stands in the link's place at the end
// stays unless it is the program's own link.
TEST_F(PortLinkTest, OnlyTheProgramsOwnLinkIsRemoved) {
  struct Case {
    const char* name;
    const char* dead_target;  // the link found at the start ("": none)
    std::function<void(const std::string&)> replace;  // done to the link while the program runs
    std::function<bool(const std::string&)> after;    // what stands there after the end
  } cases[] = {
      {"dead link replaced, own link removed", "/dev/pts/no-such-pty", nullptr,
       [](const std::string& p) { return !Exists(p); }},
      {"relative dead link", "COM3.gone", nullptr, [](const std::string& p) { return !Exists(p); }},
      {"replaced by a file",
       "/dev/pts/no-such-pty",
       [](const std::string& p) {
         std::ofstream(p + ".new") << "theirs";
         std::rename((p + ".new").c_str(), p.c_str());
       },
       [](const std::string& p) { return FileText(p) == "theirs"; }},
      {"replaced by another link", "",
       [](const std::string& p) {
         ::symlink("/dev/null", (p + ".new").c_str());
         std::rename((p + ".new").c_str(), p.c_str());
       },
       [](const std::string& p) { return ReadLink(p) == "/dev/null"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.dead_target != '\0') {
      ASSERT_EQ(::symlink(c.dead_target, Link().c_str()), 0);
    }
    BoardsimProcess program({"--ports-dir", dir.path()});
    ASSERT_NO_FATAL_FAILURE(ExpectServingOnTheLink(program));
    if (c.replace) c.replace(Link());
    const int status = program.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(c.after(Link()));
    std::filesystem::remove_all(Link());
    // No spare link is left beside it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// A simulator killed with SIGKILL leaves its link and its free lock file behind; the next one on
// the folder replaces the link, whatever pty it names: the kernel gives a new pty the lowest free
// number, which is often the very one the link names.
TEST_F(PortLinkTest, RestartAfterAKillReplacesTheLink) {
  HeldPty elsewhere;  // open through every case, and no simulator's
  ASSERT_FALSE(elsewhere.path.empty());
  struct Case {
    const char* name;
    std::function<std::string()> target;  // where the killed simulator's link is pointed; none: as left
  } cases[] = {
      {"the link as the killed simulator left it", nullptr},
      {"the link leads to a pty number just freed", FreedPty},
      {"the link leads to a pty open elsewhere", [&] { return elsewhere.path; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      BoardsimProcess killed({"--ports-dir", dir.path()});
      ASSERT_TRUE(killed.WaitForOutput(Link() + " -> ", 5000ms)) << killed.output();
      const int status = killed.Stop(SIGKILL);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    ASSERT_TRUE(Exists(Lock()));
    if (c.target) PointLink(Link(), c.target());
    BoardsimProcess program({"--ports-dir", dir.path()});
    ASSERT_NO_FATAL_FAILURE(ExpectServingOnTheLink(program));
    const int status = program.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // neither the link nor the lock file
  }
  // The pty that the link led to is not touched.
  EXPECT_EQ(::write(elsewhere.fd, "x", 1), 1);
}

// SIGHUP (the terminal closed) ends the program as SIGINT and SIGTERM do: the link and the lock
// file go, status 0.
TEST_F(PortLinkTest, StopSignalsRemoveTheLinkAndTheLockFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    BoardsimProcess program({"--ports-dir", dir.path()});
    ASSERT_TRUE(program.WaitForOutput(Link() + " -> ", 5000ms)) << program.output();
    EXPECT_TRUE(Exists(Lock()));
    const int status = program.Stop(signal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// Where two entries cannot be swapped in one step, a stale link is not replaced (a plain rename
// would replace whatever stands there by then) but refused, and left as it is.
TEST_F(PortLinkTest, StaleLinkThatCannotBeSwappedIsRefusedAndKept) {
  const struct {
    int error;
    const char* says;
  } cases[] = {
      {EINVAL,
       " is a stale link that cannot be replaced safely: the file system cannot swap two entries in one step"
       " (Invalid argument); remove the link and start again"},
      {ENOSYS,
       " is a stale link that cannot be replaced safely: the file system cannot swap two entries in one step"
       " (Function not implemented); remove the link and start again"},
      {EPERM, " is a stale link that cannot be replaced: Operation not permitted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ASSERT_EQ(::symlink("/dev/pts/no-such-pty", Link().c_str()), 0);
    int swaps = 0;
    auto cannot_swap = [&](const std::string&, const std::string&) {
      ++swaps;
      errno = c.error;
      return -1;
    };
    try {
      PtyDevice device(dir.path(), 3, Echo, cannot_swap);
      ADD_FAILURE() << "placed";
    } catch (const PortTaken& e) {
      EXPECT_EQ(e.what(), Link() + c.says);
    }
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(ReadLink(Link()), "/dev/pts/no-such-pty");
    ::unlink(Link().c_str());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no spare link, no lock file
  }
}

// An entry put in the stale link's place just before the swap comes out of it and goes back;
// of what comes out of the swap back, only the program's own link is removed.
TEST_F(PortLinkTest, WhatTheSwapBringsOutGoesBack) {
  auto put = [](const std::string& path, const std::function<void(const std::string&)>& make) {
    make(path + ".new");
    std::rename((path + ".new").c_str(), path.c_str());
  };
  auto theirs_file = [](const std::string& p) { std::ofstream(p) << "theirs"; };
  auto theirs_link = [](const std::string& p) { ::symlink("/dev/null", p.c_str()); };
  struct Case {
    const char* name;
    std::function<void(const std::string&)> before_swap_back;  // done to the link's place
    std::vector<std::string> left;  // beside the file, what the folder holds: link targets
  } cases[] = {
      {"the program's link comes out and is removed", nullptr, {}},
      {"another link comes out and is kept", theirs_link, {"/dev/null"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::symlink("/dev/pts/no-such-pty", Link().c_str()), 0);
    int swaps = 0;
    auto racing_swap = [&](const std::string& a, const std::string& b) {
      ++swaps;
      if (swaps == 1) put(b, theirs_file);
      if (swaps == 2 && c.before_swap_back) put(b, c.before_swap_back);
      return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    };
    try {
      PtyDevice device(dir.path(), 3, Echo, racing_swap);
      ADD_FAILURE() << "placed";
    } catch (const PortTaken& e) {
      EXPECT_EQ(e.what(), Link() + " is a regular file, not a link: it is left as it is");
    }
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(FileText(Link()), "theirs");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.path() != Link()) left.push_back(ReadLink(entry.path()));
    }
    EXPECT_EQ(left, c.left);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry);
  }
}

}  // namespace
}  // namespace boardsim
