#pragma once
// Time-outs of a serial port in milliseconds, kept by this layer for each port
// name the way the device keeps them: set on one open, found again by the next.
#include <cstdint>

namespace serial {

struct CommTimeouts {
  std::uint32_t ReadIntervalTimeout = 0;         // kept, not applied: reads end only at n bytes or the total
  std::uint32_t ReadTotalTimeoutMultiplier = 0;  // per byte asked for
  std::uint32_t ReadTotalTimeoutConstant = 0;    // read total = multiplier * n + constant; 0 = no limit
  std::uint32_t WriteTotalTimeoutMultiplier = 0;
  std::uint32_t WriteTotalTimeoutConstant = 0;  // write total likewise; 0 = no limit

  bool operator==(const CommTimeouts&) const = default;
};

}  // namespace serial
