/*
 * Starts the program with its output on pipes and gathers what it prints until the pipes end.
 * WaitForExit and Stop both finish in Reap, which drains the pipes before it waits for the
 * process, so a full pipe does not keep the program from ending. Reaping sets the pid to -1, after
 * which a further Stop, such as the destructor's, returns at once.
 */
#include "boardsim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace boardsim_test {

using Clock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::seconds kStopBound{10};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

BoardsimProcess::BoardsimProcess(std::vector<std::string> args, bool errors_apart) {
  int out[2];
  int err[2] = {-1, -1};
  if (::pipe2(out, O_CLOEXEC) != 0) return;
  if (errors_apart && ::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves close-on-exec off on the copies, so the program keeps descriptors 1 and 2 while
  // the pipes' own descriptors close at exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errors_apart ? err[1] : out[1], 2);
  std::string path = QV_BOARDSIM;
  args.insert(args.begin(), path);
  // The pointers lead into the strings of args, so args must not change between this loop and the
  // spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The write ends must be closed here: while this process held one, read() would never report the
  // end of the output.
  if (errors_apart) ::close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

BoardsimProcess::~BoardsimProcess() {
  Stop();
  CloseFd(out_);
  CloseFd(err_);
}

// True means only that more may come, so a time-out returns true as well and the callers check the
// clock themselves. With 0.4 ms left the cast gives 0 and nothing is polled.
bool BoardsimProcess::ReadSome(Clock::time_point deadline) {
  if (out_ < 0 && err_ < 0) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return true;
  pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};  // a negative fd is not polled
  if (::poll(p, 2, static_cast<int>(left)) <= 0) return true;
  int* fds[2] = {&out_, &err_};
  std::string* texts[2] = {&output_, &errors_};
  for (int i = 0; i < 2; ++i) {
    // A hang-up without data also sets revents; read() then returns 0 and the descriptor is
    // closed, which drops it from later polls.
    if (p[i].revents == 0) continue;
    char buffer[256];
    const ssize_t n = ::read(*fds[i], buffer, sizeof buffer);
    if (n > 0) {
      texts[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      CloseFd(*fds[i]);
    }
  }
  return out_ >= 0 || err_ >= 0;
}

bool BoardsimProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    if (Clock::now() >= deadline || !ReadSome(deadline)) return false;
  }
  return true;
}

int BoardsimProcess::Reap(Clock::time_point deadline, bool& ended) {
  // The output ends when the program does.
  ended = false;
  while (!ended && Clock::now() < deadline) ended = !ReadSome(deadline);
  if (!ended) ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

int BoardsimProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  bool ended = false;
  const int status = Reap(Clock::now() + timeout, ended);
  // A program killed at the deadline gives -1, as does one ended by a signal.
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int BoardsimProcess::Stop(int signal) {
  // kill() with a pid of 0 or below would signal a whole process group, or every process.
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal);
  bool ended = false;
  return Reap(Clock::now() + kStopBound, ended);
}

}  // namespace boardsim_test
