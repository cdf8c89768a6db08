/*
 * Forks and executes the corvac binary in a given folder and hands back what it printed and how it
 * ended. RunCorvac puts a pipe on the child's standard output, drains it to the end and only then
 * reaps the child, which could otherwise block on a full pipe.
 */
#include "corvac_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvac_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvac-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the string must be writable.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

int StartCorvac(const std::string& dir, const std::vector<std::string>& args, int console_fd) {
  std::vector<char*> argv;
  static char program[] = QV_CORVAC;
  argv.push_back(program);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The copy made by dup2 lacks close-on-exec, so it survives execv.
    if (dup2(console_fd, STDOUT_FILENO) < 0 || chdir(dir.c_str()) != 0) _exit(127);
    execv(program, argv.data());
    _exit(127);
  }
  return pid;
}

int WaitForCorvac(int pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult RunCorvac(const std::string& dir, const std::vector<std::string>& args) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const int pid = StartCorvac(dir, args, pipe_fds[1]);
  // While the parent held this write end, read would never report the end.
  close(pipe_fds[1]);
  if (pid < 0) {
    close(pipe_fds[0]);
    return {};
  }
  RunResult result;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    result.console.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  result.status = WaitForCorvac(pid);
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool Exists(const std::string& path) {
  // lstat also finds a link whose target is missing.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace corvac_test
