#pragma once
// The PC's side of a simulated board link in tests: open the link raw, write, read with a deadline.
#include <chrono>
#include <string>
#include <string_view>

namespace boardsim_test {

class PtyClient {
 public:
  /// Opens path O_RDWR | O_NOCTTY and sets it raw; ok() is false when the open failed.
  explicit PtyClient(const std::string& path);
  ~PtyClient();
  PtyClient(const PtyClient&) = delete;
  PtyClient& operator=(const PtyClient&) = delete;

  bool ok() const { return fd_ >= 0; }
  /// Writes every byte; false on a failed write.
  bool Write(std::string_view bytes);
  /// Reads until n bytes have come or the deadline passes, or the link fails; returns what came.
  std::string Read(std::size_t n, std::chrono::milliseconds timeout);
  /// Write, then Read(n, timeout).
  std::string Exchange(std::string_view command, std::size_t n,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
  /// True once a read reports the link gone (hang-up or error) before the deadline.
  bool WaitForHangup(std::chrono::milliseconds timeout);

 private:
  int fd_ = -1;
};

/// A fresh temporary folder (mkdtemp); removed with its entries by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace boardsim_test
