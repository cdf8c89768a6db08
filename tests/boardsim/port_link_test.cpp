// The program's link in the ports folder takes the place of nothing that is not its own: a file,
// a folder or a link that leads to a live device is refused; only a link that leads nowhere is
// replaced; at the end the link goes only while it still leads to the program's pty.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "boardsim/pty_device.h"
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

std::string ReadLink(const std::string& path) {
  char target[256] = {};
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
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

struct PortLinkTest : ::testing::Test {
  boardsim_test::TempDir dir;
  std::string Link() const { return dir.path() + "/COM3"; }
  // The program's own line: "qv7140-boardsim: <link> -> <slave>".
  static std::string SlaveOf(const std::string& output, const std::string& link) {
    const std::string head = "qv7140-boardsim: " + link + " -> ";
    const std::size_t at = output.find(head);
    if (at == std::string::npos) return "";
    const std::size_t start = at + head.size();
    return output.substr(start, output.find_first_of(" \n", start) - start);
  }
};

TEST_F(PortLinkTest, WhatIsNotALinkToNowhereIsRefusedAndKept) {
  // Another simulator serves the folder's COM3 already.
  boardsim_test::TempDir other_dir;
  PtyDevice other(other_dir.path(), 3, Echo);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
    std::function<bool(const std::string&)> kept;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(Link());
    BoardsimProcess program({"--ports-dir", dir.path()});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.WaitForExit(5000ms), 2);
    EXPECT_NE(program.output().find("qv7140-boardsim: " + Link() + c.says), std::string::npos) << program.output();
    EXPECT_TRUE(c.kept(Link()));
    std::filesystem::remove_all(Link());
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
    EXPECT_NE(second.output().find(Link() + " is in use: it leads to " + slave), std::string::npos)
        << second.output();
  }
  EXPECT_EQ(ReadLink(Link()), slave);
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
    ASSERT_TRUE(program.WaitForOutput(Link() + " -> ", 5000ms)) << program.output();
    ASSERT_TRUE(program.WaitForOutput("\n", 5000ms));
    const std::string slave = SlaveOf(program.output(), Link());
    EXPECT_EQ(ReadLink(Link()), slave);
    EXPECT_EQ(PtyClient(Link()).Exchange("I3226", 9), "00 AF  \r\n");
    if (c.replace) c.replace(Link());
    const int status = program.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(c.after(Link()));
    std::filesystem::remove_all(Link());
    // No spare link is left beside it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace boardsim
