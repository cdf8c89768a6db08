#pragma once
// A serial device on a pseudo-terminal, linked as <ports_dir>/COM<com>, served on its own thread.
// The device keeps its own slave fd open, so a client's close gives no EIO on the master, and sets
// the pty raw. Clients open the link with O_RDWR | O_NOCTTY. Received bytes are framed by
// CommandFramer; each command goes to the responder, whose bytes are sent back ("" sends nothing).
// A client that set the exclusive flag (TIOCEXCL) and died without clearing it would leave
// the pty refused to every later non-root open, for the pty lives on with the master: the
// device watches the slave's closes and clears the flag once no client holds the port's lock.
// For as long as it serves, the device holds an exclusive flock on its lock file beside the
// link, <ports_dir>/.COM<com>.lock, which the kernel releases however the process ends: a lock
// that is held marks a live simulator, a free one a simulator that has ended. The link takes the
// place of no entry that is not the simulator's: only a link that leads nowhere, a link to a pty
// beside a free lock file of ours (left by a killed simulator, whatever pty it names) or a link
// to the device's own new pty is replaced, and the link is removed at the end only while it still
// leads to this device's pty. The lock file goes at the end, after the link; a device that is
// refused removes only a lock file that it made itself.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "boardsim/exchange.h"

namespace boardsim {

/// <ports_dir>/COM<com> is taken: by a live simulator (its lock is held), by an entry that is not
/// a link (a file, a folder), by a link that is not the simulator's and leads to an existing entry
/// (a real port), or by a link that cannot be replaced safely; or its lock file is not ours.
class PortTaken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// <ports_dir> does not exist or is not a folder.
class NoPortsFolder : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PtyDevice {
 public:
  /// Framed command -> bytes to send back; called on the device's thread.
  using Responder = std::function<std::string(std::string_view command)>;

  /// Swaps the entries at two paths in one step, as renameat2(RENAME_EXCHANGE) does: 0, or -1
  /// with errno set. Empty: the system call.
  using EntrySwap = std::function<int(const std::string& a, const std::string& b)>;

  /// Throws NoPortsFolder when ports_dir is no folder, PortTaken when the link's place is taken,
  /// std::runtime_error when the pty, the lock file or the link cannot be made.
  PtyDevice(std::string ports_dir, int com, Responder responder, EntrySwap swap = {});
  /// Stops the thread, closes the pty, removes the link while it leads to the pty, then the
  /// lock file while it is the one locked.
  ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  /// The cable pulled: link removed (while it leads to the pty) and pty closed at once, then the
  /// lock file removed and released; later calls do nothing.
  void Unplug();
  /// The cable is pulled as the `commands`-th command from now arrives: that command is logged,
  /// unanswered, and the device unplugs on its own thread, in step with the client. 0 forgets it.
  void UnplugAt(std::size_t commands);
  /// Every framed command and the answer sent, in order; thread safe.
  std::vector<Exchange> Exchanges() const;
  /// The commands alone, in order; thread safe.
  std::vector<std::string> Commands() const;
  /// Forgets the exchanges recorded so far.
  void ClearLog();
  /// True once at least n commands have arrived since the last ClearLog; false at the deadline.
  bool WaitForCommands(std::size_t n, std::chrono::milliseconds timeout) const;
  /// Waits, at most `timeout`, until the device of this process whose pty the client descriptor
  /// `fd` is open on has answered every byte sent to it and waits for more, or is unplugged;
  /// returns at once for any other descriptor. Meant for serial::SetReadTimeOutSettle in tests.
  static void SettleClientOf(int fd, std::chrono::milliseconds timeout);
  /// <ports_dir>/COM<com>.
  std::string LinkPath() const;
  /// The pty's slave device path (what the link points at).
  std::string SlavePath() const;

 private:
  /// Opens or makes the lock file and takes its lock; throws as the constructor says.
  void TakeLock();
  /// Removes the lock file when `remove` and it is still the file locked, then releases the lock.
  void ReleaseLock(bool remove);
  /// Links link_path_ to the pty; throws as the constructor says.
  void PlaceLink();
  /// Puts the link in the place of the stale link at link_path_; false when that link has gone
  /// or changed meanwhile (the caller looks again); throws PortTaken when it cannot be swapped.
  bool ReplaceDeadLink();
  void Serve();
  /// Removes the link while it leads to the pty, closes the pty and lets go of the lock file;
  /// run once, by whichever of Unplug() and the device's own unplugging comes first.
  void PullCable();
  void CloseAll();
  /// Clears the exclusive flag when no client holds the slave's lock; false while one does.
  bool ReleaseIfUnheld();

  std::string link_path_;
  std::string lock_path_;
  std::string slave_path_;
  Responder responder_;
  EntrySwap swap_;
  int lock_fd_ = -1;
  bool lock_found_ = false;  // the free lock file of an ended simulator was found (not made): its link is stale
  int master_fd_ = -1;
  int slave_fd_ = -1;
  int wake_read_ = -1;
  int wake_write_ = -1;
  int closes_fd_ = -1;  // inotify: closes of the slave; -1 when it cannot be watched
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<Exchange> log_;
  bool unplugged_ = false;
  std::size_t unplug_at_ = 0;  // commands to come before the cable is pulled; 0: never
  bool waiting_ = false;       // the thread has handled all it read and waits for more
};

}  // namespace boardsim
