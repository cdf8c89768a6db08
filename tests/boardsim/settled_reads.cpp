// Linked into the tests whose serial reads talk to a simulated device of their own process: a
// read's time-out ends it only once that device has answered what it was sent, so a device
// thread (or the kernel's pty worker) that gets the processor late on a busy machine costs no
// answer. A device that sends nothing, or less than is read, still ends the read at its time-out.
#include <chrono>

#include "boardsim/pty_device.h"
#include "serial/serial_port.h"

namespace {

// Only a safety bound: a device that has been sent a command answers it well before.
constexpr std::chrono::seconds kAnswerBound{20};

const bool kInstalled = [] {
  serial::SetReadTimeOutSettle([](int fd) { boardsim::PtyDevice::SettleClientOf(fd, kAnswerBound); });
  return true;
}();

}  // namespace
