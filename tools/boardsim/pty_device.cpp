#include "boardsim/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "boardsim/command_framer.h"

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

// The target of the link at `path`; "" when it is no link or cannot be read.
std::string ReadLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) return "";
  return std::string(target, static_cast<std::size_t>(n));
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "an entry";
}

// What stands where the port's link is to go.
struct LinkPlace {
  enum Kind { kFree, kDeadLink, kTaken } kind;
  std::string why;  // kTaken: what takes it, as the end of a sentence that begins with the path
};

LinkPlace Inspect(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {LinkPlace::kFree, ""};
    return {LinkPlace::kTaken, std::string("cannot be looked at: ") + std::strerror(errno)};
  }
  if (!S_ISLNK(st.st_mode)) {
    return {LinkPlace::kTaken, std::string("is ") + KindOf(st.st_mode) + ", not a link: it is left as it is"};
  }
  const std::string target = ReadLink(path);
  if (::stat(path.c_str(), &st) == 0) return {LinkPlace::kTaken, "is in use: it leads to " + target};
  // A killed simulator's link leads to a pty that is gone.
  if (errno == ENOENT || errno == ENOTDIR) return {LinkPlace::kDeadLink, ""};
  return {LinkPlace::kTaken, "leads to " + target + ", which cannot be looked at: " + std::strerror(errno)};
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

PtyDevice::PtyDevice(std::string ports_dir, int com, Responder responder)
    : link_path_(ports_dir + "/COM" + std::to_string(com)), responder_(std::move(responder)) {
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
    PlaceLink();
  } catch (...) {
    CloseAll();
    throw;
  }
  thread_ = std::thread([this] { Serve(); });
  const std::lock_guard<std::mutex> live(live_mutex);
  live_pid = ::getpid();
  LiveDevices().push_back(this);
}

void PtyDevice::PlaceLink() {
  // symlink() makes the link only where nothing stands, so nothing is replaced unseen; what
  // stands there is looked at and, when it is a link that leads nowhere, exchanged for ours.
  for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
    if (::symlink(slave_path_.c_str(), link_path_.c_str()) == 0) return;
    if (errno != EEXIST) throw SystemError("symlink " + link_path_);
    const LinkPlace place = Inspect(link_path_);
    if (place.kind == LinkPlace::kTaken) throw PortTaken(link_path_ + " " + place.why);
    if (place.kind == LinkPlace::kDeadLink && ReplaceDeadLink()) return;
  }
  throw PortTaken(link_path_ + " keeps changing: it is left as it is");
}

bool PtyDevice::ReplaceDeadLink() {
  std::string spare;
  for (int attempt = 0;; ++attempt) {
    spare = SpareName(link_path_);
    if (::symlink(slave_path_.c_str(), spare.c_str()) == 0) break;
    if (errno != EEXIST || attempt + 1 == kLinkAttempts) throw SystemError("symlink " + spare);
  }
  // One step swaps our link in and the dead one out, so an entry put there since it was looked
  // at comes out, is seen and goes back.
  if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, link_path_.c_str(), RENAME_EXCHANGE) == 0) {
    if (Inspect(spare).kind == LinkPlace::kDeadLink) {
      ::unlink(spare.c_str());
      return true;
    }
    // Put back; should that fail, the entry is left where it came to be rather than removed.
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, link_path_.c_str(), RENAME_EXCHANGE) == 0)
      ::unlink(spare.c_str());
    return false;
  }
  const int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system that cannot swap: replaced in one step, an instant after the look.
    if (::rename(spare.c_str(), link_path_.c_str()) == 0) return true;
  }
  const int rename_error = errno;
  ::unlink(spare.c_str());
  if (rename_error == ENOENT) return false;  // the dead link went meanwhile
  errno = rename_error;
  throw SystemError("rename " + spare);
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
  // A link that someone has put in its place since is not ours to remove.
  if (ReadLink(link_path_) == slave_path_) ::unlink(link_path_.c_str());
  if (wake_write_ >= 0) {
    char stop = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_write_, &stop, 1);
  }
  if (thread_.joinable()) thread_.join();
  // Closing both ends hangs up any client still holding the slave open.
  CloseFd(master_fd_);
  CloseFd(slave_fd_);
  arrived_.notify_all();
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
            if (ReadLink(link_path_) == slave_path_) ::unlink(link_path_.c_str());
            CloseFd(master_fd_);
            CloseFd(slave_fd_);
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
