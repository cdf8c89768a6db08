// Assembles arbitrary bytes as a source file: no crash, leak or sanitizer report.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "assembler/driver.h"

namespace {

// The folder of the source and its outputs, made at the first input and removed with its
// files when the process exits: libFuzzer ends a run that reaches its end (a number of runs or
// of seconds, in each worker too) through exit(). A crash, a time-out or running out of memory
// ends it through _Exit(), which runs no destructor, so the folder stays behind beside the
// crash report.
class WorkFolder {
 public:
  WorkFolder() : path_((std::filesystem::temp_directory_path() / "fuzz-corvac-XXXXXX").string()) {
    if (mkdtemp(path_.data()) == nullptr) std::abort();
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string SourcePath() {
  static const WorkFolder folder;
  return folder.path() + "/fuzz.src";
}

// The console report would flood the fuzzer's output; it goes nowhere.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = SourcePath();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  static NullBuffer null_buffer;
  std::streambuf* saved = std::cout.rdbuf(&null_buffer);
  std::string program = "corvac";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const int status = corvac::CorvacMain(2, argv);  // resets the whole state itself
  std::cout.rdbuf(saved);
  if (status < 0 || status > 2) std::abort();
  return 0;
}
