/*
 * Turns a port name into a device path: the name is parsed to a number, which then picks an entry
 * in a configured folder or a tty device.
 */
#include "serial/port_names.h"

#include <cstdlib>

namespace serial {
namespace {
// The number 1..16 of "COM1".."COM16" (no leading zeros), or 0.
int ComNumber(std::string_view name) {
  if (name.size() < 4 || name.size() > 5 || name.substr(0, 3) != "COM") return 0;
  const std::string_view digits = name.substr(3);
  if (digits.front() < '1' || digits.front() > '9') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // At most two digits get here, so n is below 100; "COM17" gives 17 and is refused.
  return n <= 16 ? n : 0;
}
}  // namespace

std::string PortDevicePath(std::string_view com_name) {
  const int n = ComNumber(com_name);
  if (n == 0) return {};
  const std::string number = std::to_string(n);
  if (const char* dir = std::getenv("QV71401_PORTS_DIR")) {
    std::string path(dir);
    if (path.empty()) return {};
    if (path.back() != '/') path += '/';
    return path + "COM" + number;
  }
  return n <= 8 ? "/dev/ttyACM" + std::to_string(n - 1) : "/dev/ttyUSB" + std::to_string(n - 9);
}

}  // namespace serial
