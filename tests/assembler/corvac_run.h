#pragma once
// Helpers for running the built corvac on files in a temporary folder.
#include <string>
#include <vector>

namespace corvac_test {

/// A fresh folder under the system's temp folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;      // exit status, -1 when the program did not exit normally
  std::string console;  // everything written to standard output
};

/// Runs corvac with `args` in the folder `dir` and waits for it to end.
RunResult RunCorvac(const std::string& dir, const std::vector<std::string>& args);

/// Starts corvac with `args` in the folder `dir`, its standard output on `console_fd`;
/// returns its process id, or -1 when it could not be started.
int StartCorvac(const std::string& dir, const std::vector<std::string>& args, int console_fd);

/// Waits for the process `pid` to end: its exit status, -1 when it did not exit normally.
int WaitForCorvac(int pid);

/// Whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

/// True when `path` names an existing file system entry.
bool Exists(const std::string& path);

/// Writes `content` to `path` as it is (binary).
void WriteFile(const std::string& path, const std::string& content);

}  // namespace corvac_test
