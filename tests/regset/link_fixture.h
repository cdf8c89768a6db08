#pragma once
// A register set whose COM ports are the entries of a temp folder, with its
// panel texts recorded, and helpers to put devices on those ports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/pty_device.h"
#include "regset/reg_set.h"
#include "temp_folder.h"

/// A register map of two rows: row 0 at chip address 0x2A, row 1 at 0x05.
inline const char kTwoRowMap[] =
    "[Common]\r\nBytes=2\r\n[Byte0]\r\nAddress=2AH\r\nName=TEST\r\n[Byte1]\r\nAddress=05H\r\n";

/// Answers the probe with "?" and every other command with `answer`.
inline boardsim::PtyDevice::Responder ProbeThen(std::string answer) {
  return [answer](std::string_view command) { return command == "\r" ? std::string("?\r") : answer; };
}

/// Answers every command, the probe too, with `answer`.
inline boardsim::PtyDevice::Responder Always(std::string answer) {
  return [answer](std::string_view) { return answer; };
}

/// Answers the probe with "?", I commands with `read`, O commands with `write`, others with "0\r\n".
inline boardsim::PtyDevice::Responder Board(std::string read, std::string write) {
  return [read, write](std::string_view command) -> std::string {
    if (command == "\r") return "?\r";
    if (command.front() == 'I') return read;
    if (command.front() == 'O') return write;
    return "0\r\n";
  };
}

struct LinkFixture : ::testing::Test {
  LinkFixture() {
    setenv("QV71401_PORTS_DIR", ports.path.c_str(), 1);
    set.SetPanelSink([this](int panel, const AnsiString& text) { panel_writes.emplace_back(panel, text); });
  }
  ~LinkFixture() override { unsetenv("QV71401_PORTS_DIR"); }

  boardsim::PtyDevice& AddDevice(int com, boardsim::PtyDevice::Responder responder) {
    devices.push_back(std::make_unique<boardsim::PtyDevice>(ports.path, com, std::move(responder)));
    return *devices.back();
  }

  /// The last text written to the panel since the last ClearPanels, or none.
  std::optional<std::string> Last(int panel) const {
    for (auto it = panel_writes.rbegin(); it != panel_writes.rend(); ++it) {
      if (it->first == panel) return it->second;
    }
    return std::nullopt;
  }
  void ClearPanels() { panel_writes.clear(); }

  /// True when another open file can take the port's advisory lock (nobody holds the port).
  static bool PortFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  }

  TempFolder files;
  TempFolder ports;
  std::vector<std::pair<int, std::string>> panel_writes;
  TRegSet set{files.Write("regmap.ini", kTwoRowMap)};
  std::vector<std::unique_ptr<boardsim::PtyDevice>> devices;  // last: stopped before the set goes
};

/// A program holding the port: an open file with the port's advisory lock.
struct PortHolder {
  explicit PortHolder(const std::string& path) : fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  ~PortHolder() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
  bool locked = false;
};
