#include "boardsim/read_link.h"

#include <unistd.h>

#include <climits>
#include <cstddef>

namespace boardsim {

std::string ReadLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) return "";
  return std::string(target, static_cast<std::size_t>(n));
}

}  // namespace boardsim
