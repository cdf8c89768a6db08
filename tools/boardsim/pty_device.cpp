#include "boardsim/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "boardsim/command_framer.h"
#include "boardsim/read_link.h"

namespace boardsim {
namespace {

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes every byte to the master, waiting while the pty's queue is full; gives up when the wake
// pipe signals a stop or the master fails.
void WriteAll(int fd, int wake_fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
  }
}

// True when some open file holds a lock on the file `path` (as /proc/locks lists them),
// or when that cannot be told.
bool LockedByAnyone(const std::string& path) {
  struct stat st {};
  std::ifstream locks("/proc/locks");
  if (::stat(path.c_str(), &st) != 0 || !locks) return true;
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%lu", ::major(st.st_dev), ::minor(st.st_dev),
                static_cast<unsigned long>(st.st_ino));
  std::string line;
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos) continue;  // a waiter, not a holder
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word == key) return true;
    }
  }
  return false;
}

// Drains the pending inotify events; true when there were any.
bool TakeEvents(int fd) {
  alignas(inotify_event) char buffer[4096];
  bool any = false;
  while (::read(fd, buffer, sizeof buffer) > 0) any = true;
  return any;
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "an entry";
}

// True when `target` names a pty in the folder of `own_slave` ("/dev/pts/<number>"), as the
// links that simulators make do.
bool IsPtyPath(const std::string& target, const std::string& own_slave) {
  const std::size_t folder = own_slave.rfind('/') + 1;
  if (folder == 0 || target.size() <= folder || target.compare(0, folder, own_slave, 0, folder) != 0) return false;
  return std::all_of(target.begin() + static_cast<std::ptrdiff_t>(folder), target.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// What stands where the port's link is to go.
struct LinkPlace {
  enum Kind { kFree, kStaleLink, kTaken } kind;
  std::string why;  // kTaken: what takes it, as the end of a sentence that begins with the path
};

// A link is stale when it leads nowhere (a killed simulator's pty that is gone), to `own_slave`
// (the kernel gives a pty's number again only once its last holder has closed it), or, when
// `ptys_stale` (an ended simulator's free lock file was found), to any pty.
LinkPlace Inspect(const std::string& path, const std::string& own_slave, bool ptys_stale) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {LinkPlace::kFree, ""};
    return {LinkPlace::kTaken, std::string("cannot be looked at: ") + std::strerror(errno)};
  }
  if (!S_ISLNK(st.st_mode)) {
    return {LinkPlace::kTaken, std::string("is ") + KindOf(st.st_mode) + ", not a link: it is left as it is"};
  }
  const std::string target = ReadLink(path);
  if (target == own_slave || (ptys_stale && IsPtyPath(target, own_slave))) return {LinkPlace::kStaleLink, ""};
  if (::stat(path.c_str(), &st) == 0) return {LinkPlace::kTaken, "is in use: it leads to " + target};
  if (errno == ENOENT || errno == ENOTDIR) return {LinkPlace::kStaleLink, ""};
  return {LinkPlace::kTaken, "leads to " + target + ", which cannot be looked at: " + std::strerror(errno)};
}

int SwapEntries(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name for a link beside `link` that no other device in this or another process picks.
std::string SpareName(const std::string& link) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = link.rfind('/');
  return link.substr(0, slash + 1) + "." + link.substr(slash + 1) + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter++);
}

// The devices of this process, for SettleClientOf; a forked child has none of their threads.
std::mutex live_mutex;
std::vector<PtyDevice*>& LiveDevices() {
  static auto* live = new std::vector<PtyDevice*>;
  return *live;
}
std::atomic<pid_t> live_pid{0};

constexpr int kLinkAttempts = 8;

constexpr std::chrono::milliseconds kFirstRecheck{20};
constexpr std::chrono::milliseconds kLongestRecheck{1000};

}  // namespace

PtyDevice::PtyDevice(std::string ports_dir, int com, Responder responder, EntrySwap swap)
    : link_path_(ports_dir + "/COM" + std::to_string(com)),
      lock_path_(ports_dir + "/.COM" + std::to_string(com) + ".lock"),
      responder_(std::move(responder)),
      swap_(swap ? std::move(swap) : EntrySwap(SwapEntries)) {
  master_fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_fd_ < 0) throw SystemError("posix_openpt");
  if (::grantpt(master_fd_) != 0 || ::unlockpt(master_fd_) != 0) {
    auto error = SystemError("unlockpt");
    CloseAll();
    throw error;
  }
  char name[128] = {};
  if (::ptsname_r(master_fd_, name, sizeof name) != 0) {
    auto error = SystemError("ptsname_r");
    CloseAll();
    throw error;
  }
  slave_path_ = name;
  slave_fd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_fd_ < 0) {
    auto error = SystemError("open " + slave_path_);
    CloseAll();
    throw error;
  }
  termios tio{};
  if (::tcgetattr(slave_fd_, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    ::tcsetattr(slave_fd_, TCSANOW, &tio);
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    auto error = SystemError("pipe2");
    CloseAll();
    throw error;
  }
  wake_read_ = pipe_fds[0];
  wake_write_ = pipe_fds[1];
  closes_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (closes_fd_ >= 0 &&
      ::inotify_add_watch(closes_fd_, slave_path_.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
    CloseFd(closes_fd_);  // served all the same; a killed client's flag then stays
  }
  try {
    TakeLock();
    PlaceLink();
  } catch (...) {
    ReleaseLock(!lock_found_);  // a lock file found stays, with what it says of the link beside it
    CloseAll();
    throw;
  }
  thread_ = std::thread([this] { Serve(); });
  const std::lock_guard<std::mutex> live(live_mutex);
  live_pid = ::getpid();
  LiveDevices().push_back(this);
}

void PtyDevice::TakeLock() {
  const std::string folder = link_path_.substr(0, link_path_.rfind('/'));
  const std::string refused = link_path_ + " cannot be served: its lock file " + lock_path_ + " ";
  for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
    struct stat found {};
    if (::lstat(lock_path_.c_str(), &found) == 0 && (!S_ISREG(found.st_mode) || found.st_size != 0)) {
      const std::string what = S_ISLNK(found.st_mode) ? "a link"
                               : S_ISREG(found.st_mode) ? "a file with data in it"
                                                        : KindOf(found.st_mode);
      throw PortTaken(refused + "is " + what + ", not the simulator's: it is left as it is");
    }
    // An existing lock file is only read: the lock needs no more, and so another user's lock
    // file in a sticky folder can be looked at too.
    bool made = false;
    int fd = ::open(lock_path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      made = true;
      fd = ::open(lock_path_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
      if (fd < 0 && errno == EEXIST) continue;  // made by another simulator meanwhile
    }
    if (fd < 0) {
      const int error = errno;
      struct stat st {};
      const bool there = ::stat(folder.c_str(), &st) == 0;
      if (!there && (errno == ENOENT || errno == ENOTDIR))
        throw NoPortsFolder("the ports folder " + folder + " does not exist");
      if (there && !S_ISDIR(st.st_mode)) throw NoPortsFolder("the ports folder " + folder + " is not a folder");
      if (error == ELOOP) throw PortTaken(refused + "is a link, not the simulator's: it is left as it is");
      throw std::runtime_error(refused + "cannot be " + (made ? "made" : "opened") + ": " + std::strerror(error));
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_size != 0) {
      ::close(fd);
      continue;  // changed since it was looked at: looked at again
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) throw PortTaken(link_path_ + " is in use: another simulator serves it");
      throw std::runtime_error(refused + "cannot be locked: " + std::strerror(error));
    }
    // An ending simulator removes its lock file before it lets go of the lock, so the lock is
    // ours only while the file locked is still the one at the path.
    struct stat now {};
    if (::lstat(lock_path_.c_str(), &now) != 0 || !SameFile(now, held)) {
      ::close(fd);
      continue;
    }
    lock_fd_ = fd;
    lock_found_ = !made;
    return;
  }
  throw PortTaken(refused + "keeps changing: it is left as it is");
}

void PtyDevice::ReleaseLock(bool remove) {
  if (lock_fd_ < 0) return;
  // Removed while still locked, so that a simulator that opened the file meanwhile finds, once
  // the lock is its own, that the file is no longer the one at the path, and makes a new one.
  struct stat held {};
  struct stat now {};
  if (remove && ::fstat(lock_fd_, &held) == 0 && ::lstat(lock_path_.c_str(), &now) == 0 && SameFile(now, held))
    ::unlink(lock_path_.c_str());
  CloseFd(lock_fd_);
}

void PtyDevice::PlaceLink() {
  // symlink() makes the link only where nothing stands, so nothing is replaced unseen; what
  // stands there is looked at and, when it is a stale link, exchanged for ours.
  for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
    if (::symlink(slave_path_.c_str(), link_path_.c_str()) == 0) return;
    if (errno != EEXIST) throw SystemError("symlink " + link_path_);
    const LinkPlace place = Inspect(link_path_, slave_path_, lock_found_);
    if (place.kind == LinkPlace::kTaken) throw PortTaken(link_path_ + " " + place.why);
    if (place.kind == LinkPlace::kStaleLink && ReplaceDeadLink()) return;
  }
  throw PortTaken(link_path_ + " keeps changing: it is left as it is");
}

bool PtyDevice::ReplaceDeadLink() {
  std::string spare;
  for (int attempt = 0;; ++attempt) {
    spare = SpareName(link_path_);
    if (::symlink(slave_path_.c_str(), spare.c_str()) == 0) break;
    if (errno != EEXIST || attempt + 1 == kLinkAttempts)
      throw SystemError(link_path_ + " is a stale link, but no link can be made beside it to take its place");
  }
  // One step swaps our link in and the stale one out, so an entry put there since it was looked
  // at comes out, is seen and goes back. A plain rename() would replace whatever stands there.
  if (swap_(spare, link_path_) == 0) {
    if (Inspect(spare, slave_path_, lock_found_).kind == LinkPlace::kStaleLink) {
      ::unlink(spare.c_str());
      return true;
    }
    // Put back, and our link that comes out removed; should the swap fail, or something other
    // than our link come out, it is left where it came to be rather than removed.
    if (swap_(spare, link_path_) == 0 && ReadLink(spare) == slave_path_) ::unlink(spare.c_str());
    return false;
  }
  const int error = errno;
  ::unlink(spare.c_str());
  if (error == ENOENT) return false;  // the stale link went meanwhile
  if (error == EINVAL || error == ENOSYS)
    throw PortTaken(link_path_ + " is a stale link that cannot be replaced safely: the file system cannot swap" +
                    " two entries in one step (" + std::strerror(error) + "); remove the link and start again");
  struct stat link {};
  struct stat folder {};
  if (error == EPERM && ::lstat(link_path_.c_str(), &link) == 0 &&
      ::stat(link_path_.substr(0, link_path_.rfind('/') + 1).c_str(), &folder) == 0 &&
      (folder.st_mode & S_ISVTX) != 0 && link.st_uid != ::geteuid())
    throw PortTaken(link_path_ + " is another user's stale link, which a sticky folder lets only its owner replace (" +
                    std::strerror(error) + ")");
  throw PortTaken(link_path_ + " is a stale link that cannot be replaced: " + std::strerror(error));
}

PtyDevice::~PtyDevice() {
  Unplug();  // first: a SettleClientOf under way ends at once
  {
    const std::lock_guard<std::mutex> live(live_mutex);
    std::erase(LiveDevices(), this);
  }
  if (thread_.joinable()) thread_.join();  // a thread that unplugged the device itself
  CloseAll();
}

void PtyDevice::Unplug() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unplugged_) return;
    unplugged_ = true;
  }
  if (wake_write_ >= 0) {
    char stop = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_write_, &stop, 1);
  }
  if (thread_.joinable()) thread_.join();
  PullCable();
  arrived_.notify_all();
}

void PtyDevice::PullCable() {
  // A link that someone has put in its place since is not ours to remove.
  if (ReadLink(link_path_) == slave_path_) ::unlink(link_path_.c_str());
  // Closing both ends hangs up any client still holding the slave open.
  CloseFd(master_fd_);
  CloseFd(slave_fd_);
  ReleaseLock(true);  // after the link, so that a link whose lock is free is never a live one
}

void PtyDevice::UnplugAt(std::size_t commands) {
  std::lock_guard<std::mutex> lock(mutex_);
  unplug_at_ = commands;
}

void PtyDevice::CloseAll() {
  CloseFd(master_fd_);
  CloseFd(slave_fd_);
  CloseFd(wake_read_);
  CloseFd(wake_write_);
  CloseFd(closes_fd_);
}

bool PtyDevice::ReleaseIfUnheld() {
  if (LockedByAnyone(slave_path_)) return false;
  ::ioctl(slave_fd_, TIOCNXCL);
  // A client that took the port in the meantime had just set the flag: give it back.
  if (LockedByAnyone(slave_path_)) ::ioctl(slave_fd_, TIOCEXCL);
  return true;
}

void PtyDevice::Serve() {
  CommandFramer framer;
  char buffer[256];
  // After a close of the slave, when the lock is looked at next; a dying client's lock goes a
  // moment after its close is reported, so the look is repeated, less often, while it stays.
  using Clock = std::chrono::steady_clock;
  constexpr Clock::time_point kNoRecheck = Clock::time_point::max();
  Clock::time_point recheck_at = kNoRecheck;
  auto recheck_gap = kFirstRecheck;
  for (;;) {
    int timeout_ms = -1;
    if (recheck_at != kNoRecheck) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(recheck_at - Clock::now()).count();
      timeout_ms = left <= 0 ? 0 : static_cast<int>(left);
    }
    pollfd fds[3] = {{master_fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}, {closes_fd_, POLLIN, 0}};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_ = true;
    }
    arrived_.notify_all();
    const int polled = ::poll(fds, closes_fd_ >= 0 ? 3 : 2, timeout_ms);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_ = false;
    }
    if (polled < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (closes_fd_ >= 0 && (fds[2].revents & POLLIN) != 0 && TakeEvents(closes_fd_)) {
      recheck_at = Clock::now();
      recheck_gap = kFirstRecheck;
    }
    if (recheck_at != kNoRecheck && Clock::now() >= recheck_at) {
      if (ReleaseIfUnheld()) {
        recheck_at = kNoRecheck;
      } else {
        recheck_at = Clock::now() + recheck_gap;
        recheck_gap = std::min(recheck_gap * 2, kLongestRecheck);
      }
    }
    if ((fds[0].revents & POLLIN) == 0) {
      // POLLHUP without data cannot happen while our slave fd is open; guard against a spin anyway.
      if (fds[0].revents & (POLLERR | POLLNVAL)) return;
      continue;
    }
    ssize_t n = ::read(master_fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EIO) continue;
      return;
    }
    for (std::string& command : framer.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (unplug_at_ != 0 && --unplug_at_ == 0) {
          // The cable goes as this command arrives: logged, never answered, and the device
          // unplugged here as Unplug() does, but for the join (an Unplug() under way does it).
          log_.push_back({command, ""});
          if (!unplugged_) {
            unplugged_ = true;
            PullCable();
          }
          arrived_.notify_all();
          return;
        }
      }
      std::string answer = responder_ ? responder_(command) : std::string();
      {
        // Logged before it is sent, so a client that has read the answer finds the exchange.
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back({command, answer});
      }
      arrived_.notify_all();
      WriteAll(master_fd_, wake_read_, answer);
    }
  }
}

std::vector<Exchange> PtyDevice::Exchanges() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

std::vector<std::string> PtyDevice::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> commands;
  commands.reserve(log_.size());
  for (const Exchange& e : log_) commands.push_back(e.command);
  return commands;
}

void PtyDevice::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

bool PtyDevice::WaitForCommands(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return arrived_.wait_for(lock, timeout, [&] { return log_.size() >= n; });
}

void PtyDevice::SettleClientOf(int fd, std::chrono::milliseconds timeout) {
  char name[128];
  if (live_pid != ::getpid() || ::ttyname_r(fd, name, sizeof name) != 0) return;
  const std::lock_guard<std::mutex> live(live_mutex);  // the device stays while it is waited for
  for (PtyDevice* device : LiveDevices()) {
    if (device->slave_path_ != name) continue;
    std::unique_lock<std::mutex> lock(device->mutex_);
    device->arrived_.wait_for(lock, timeout, [device] {
      if (device->unplugged_) return true;
      if (!device->waiting_) return false;
      // A poll of the master with nothing in its buffer first takes in the bytes the kernel is
      // still moving to it; the thread reads only after it has cleared waiting_ under the lock.
      pollfd p{device->master_fd_, POLLIN, 0};
      return ::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0;
    });
    return;
  }
}

std::string PtyDevice::LinkPath() const {
  return link_path_;
}

std::string PtyDevice::SlavePath() const {
  return slave_path_;
}

}  // namespace boardsim
