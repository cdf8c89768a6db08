/*
 * Checks the serial layer from port names and setting strings up to opened ports, with
 * pseudo-terminals in place of hardware. The plain tests run tables of inputs through free
 * functions. The fixture tests make a temp folder, name it in QV71401_PORTS_DIR and put devices in
 * it under COM names, which SerialPort then opens: a PtyDevice answers from its own thread, a
 * DeafPty takes no bytes. The variable belongs to the whole process, so what sets it also unsets
 * it. Writes that might block run on a second thread under a deadline.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "boardsim/pty_device.h"
#include "deaf_pty.h"
#include "serial/outcome.h"
#include "serial/port_names.h"
#include "serial/serial_port.h"

namespace {

using serial::CommTimeouts;
using serial::Outcome;
using serial::SerialPort;
using std::chrono::milliseconds;

// A folder standing in for the system's ports, set as QV71401_PORTS_DIR.
struct PortsFolder : ::testing::Test {
  PortsFolder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qv-serial-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir = pattern;
    setenv("QV71401_PORTS_DIR", dir.c_str(), 1);
  }
  ~PortsFolder() override {
    unsetenv("QV71401_PORTS_DIR");
    // Left to the member's own destructor, the device would outlive the folder that holds its
    // link, since members go only after this body has run.
    device.reset();
    // With an error_code a failed removal does not throw, which inside a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  boardsim::PtyDevice& Device(int com, std::string answer) {
    // The new device is built before the assignment destroys the old one. To replace a device on
    // the same port, reset the member first.
    device = std::make_unique<boardsim::PtyDevice>(dir, com, [answer](std::string_view) { return answer; });
    return *device;
  }
  static termios SettingsOf(const std::string& path) {
    termios tio{};
    // Terminal settings belong to the terminal and not to the descriptor, so a second open sees
    // what a SerialPort has set. It takes no lock and therefore works while the port is held.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    return tio;
  }

  std::string dir;
  std::unique_ptr<boardsim::PtyDevice> device;
};

TEST(PortNames, DefaultDevices) {
  // A folder left in the environment would replace the /dev names expected here.
  unsetenv("QV71401_PORTS_DIR");
  struct Case {
    const char* name;
    const char* path;
  };
  // Numbers 1 to 8 give ttyACM0 to ttyACM7 and 9 to 16 give ttyUSB0 to ttyUSB7, so COM9 starts
  // again at 0. An empty path means the name was refused: the match is exact, with no leading
  // zero, lower case or trailing text.
  const Case cases[] = {
      {"COM1", "/dev/ttyACM0"},
      {"COM8", "/dev/ttyACM7"},
      {"COM9", "/dev/ttyUSB0"},
      {"COM16", "/dev/ttyUSB7"},
      {"COM0", ""},
      {"COM17", ""},
      {"COM01", ""},
      {"com1", ""},
      {"COM", ""},
      {"COM1x", ""},
      {"../COM1", ""},
      {"", ""},
      {"COM100", ""},
      {"COM-1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(serial::PortDevicePath(c.name), c.path) << c.name;
}

TEST(PortNames, PortsFolderFromTheEnvironment) {
  struct Case {
    const char* dir;
    const char* name;
    const char* path;
  };
  // The name rules hold with a folder too, so a name with a path in it is refused and not joined.
  // A variable that is set but empty gives no path, not the /dev default.
  const Case cases[] = {
      {"/tmp/ports", "COM1", "/tmp/ports/COM1"},
      {"/tmp/ports/", "COM16", "/tmp/ports/COM16"},
      {"/tmp/ports", "COM17", ""},
      {"/tmp/ports", "COM1/../x", ""},
      {"", "COM1", ""},
  };
  for (const Case& c : cases) {
    setenv("QV71401_PORTS_DIR", c.dir, 1);
    EXPECT_EQ(serial::PortDevicePath(c.name), c.path) << c.dir << " " << c.name;
  }
  unsetenv("QV71401_PORTS_DIR");
}

TEST(Outcome, FromErrno) {
  struct Case {
    int error;
    Outcome outcome;
  };
  // EWOULDBLOCK is what flock with LOCK_NB reports when another open file has the lock, hence
  // busy. EISDIR comes from opening a folder for writing and counts as no device.
  const Case cases[] = {
      {0, Outcome::kOk},
      {ENOENT, Outcome::kNoDevice},
      {ENXIO, Outcome::kNoDevice},
      {ENODEV, Outcome::kNoDevice},
      {EISDIR, Outcome::kNoDevice},
      {EBUSY, Outcome::kBusy},
      {EWOULDBLOCK, Outcome::kBusy},
      {EACCES, Outcome::kDenied},
      {EPERM, Outcome::kDenied},
      {ENOTTY, Outcome::kNotATerminal},
      {EBADF, Outcome::kNotOpen},
      {EINVAL, Outcome::kInvalid},
      {EIO, Outcome::kIoError},
      {EPIPE, Outcome::kIoError},
  };
  for (const Case& c : cases) EXPECT_EQ(serial::OutcomeFromErrno(c.error), c.outcome) << c.error;
}

TEST(BuildPortSettings, LinkDefinition) {
  termios tio{};
  // Starts from the opposite of what is wanted (line editing, echo, 7 bits, parity, two stop
  // bits), so a flag the function forgets to clear shows up. From a zeroed struct those checks
  // would pass by themselves.
  tio.c_lflag = ICANON | ECHO | ISIG;
  tio.c_iflag = ICRNL | IXON;
  tio.c_oflag = OPOST;
  tio.c_cflag = CS7 | PARENB | CSTOPB;
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  ASSERT_TRUE(serial::BuildPortSettings("115200,N,8,1", tio));
  EXPECT_EQ(cfgetospeed(&tio), B115200);
  EXPECT_EQ(cfgetispeed(&tio), B115200);
  EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t{CS8});
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), tcflag_t{0});
  // Without CREAD the receiver is off and no answer would arrive.
  EXPECT_NE(tio.c_cflag & CREAD, tcflag_t{0});
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{0});
  EXPECT_EQ(tio.c_iflag & (ICRNL | IXON), tcflag_t{0});
  EXPECT_EQ(tio.c_oflag & OPOST, tcflag_t{0});
}

TEST(BuildPortSettings, Definitions) {
  struct Case {
    const char* text;
    bool ok;
    speed_t speed;
    tcflag_t size;
    tcflag_t parity;
    tcflag_t stop;
  };
  // Lower-case parity letters and blanks after commas are accepted. Odd parity needs both PARENB
  // and PARODD, since PARODD alone turns no parity on. The refused rows have a field too few or
  // too many, a speed without a termios constant, or a number too large for 32 bits.
  const Case cases[] = {
      {"115200,N,8,1", true, B115200, CS8, 0, 0},
      {"9600,E,7,2", true, B9600, CS7, PARENB, CSTOPB},
      {"1200, o, 5, 1", true, B1200, CS5, PARENB | PARODD, 0},
      {"115200,N,8", false, 0, 0, 0, 0},
      {"115200,N,8,1,x", false, 0, 0, 0, 0},
      {"115201,N,8,1", false, 0, 0, 0, 0},
      {"115200,X,8,1", false, 0, 0, 0, 0},
      {"115200,N,9,1", false, 0, 0, 0, 0},
      {"115200,N,8,3", false, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0},
      {"99999999999,N,8,1", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    termios tio{};
    // B50 appears in no definition above, so it marks a struct that was not touched.
    cfsetospeed(&tio, B50);
    const termios before = tio;
    ASSERT_EQ(serial::BuildPortSettings(c.text, tio), c.ok) << c.text;
    if (!c.ok) {
      // A refused definition must leave the caller's settings as they were, byte for byte; a
      // partly filled struct would fail here.
      EXPECT_EQ(std::memcmp(&tio, &before, sizeof tio), 0) << c.text;
      continue;
    }
    EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.text;
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.text;
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD), c.parity) << c.text;
    EXPECT_EQ(tio.c_cflag & CSTOPB, c.stop) << c.text;
  }
}

TEST_F(PortsFolder, OpenOutcomes) {
  std::ofstream(dir + "/COM2") << "a plain file";
  std::filesystem::create_directory(dir + "/COM3");
  // The link itself exists but its target does not, so opening it fails as if the entry were
  // missing.
  std::filesystem::create_symlink(dir + "/nowhere", dir + "/COM4");
  struct Case {
    const char* name;
    Outcome outcome;
  };
  const Case cases[] = {
      {"COM1", Outcome::kNoDevice},                                    // no entry
      {"COM2", Outcome::kNotATerminal}, {"COM3", Outcome::kNoDevice},  // a folder
      {"COM4", Outcome::kNoDevice},                                    // a dangling link
      {"COM17", Outcome::kNoDevice},                                   // not a port name
      {"LPT1", Outcome::kNoDevice},
  };
  for (const Case& c : cases) {
    // A fresh port for each name, so the closed state checked below comes from this open alone.
    SerialPort port;
    EXPECT_EQ(port.Open(c.name), c.outcome) << c.name;
    EXPECT_FALSE(port.IsOpen()) << c.name;
  }
}

TEST_F(PortsFolder, OpenIsExclusive) {
  auto& dev = Device(5, "");
  {
    // The inner scope matters: the destructor of the first port has to release COM5 before the
    // open further down can succeed.
    SerialPort first;
    ASSERT_EQ(first.Open("COM5"), Outcome::kOk);
    SerialPort second;
    EXPECT_EQ(second.Open("COM5"), Outcome::kBusy);
    EXPECT_FALSE(second.IsOpen());
  }
  SerialPort again;
  EXPECT_EQ(again.Open("COM5"), Outcome::kOk);
  again.Close();
  // An flock lock belongs to the open file, not to the process, so this second descriptor stands
  // in for another program although it is opened here.
  const int fd = ::open(dev.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // another program holds the port
  EXPECT_EQ(again.Open("COM5"), Outcome::kBusy);
  ::close(fd);
  // The refusal just before must leave nothing behind: the same object opens the port once the
  // lock is gone.
  EXPECT_EQ(again.Open("COM5"), Outcome::kOk);
}

TEST_F(PortsFolder, ClosedPortRefusesEveryOperation) {
  SerialPort port;
  termios tio{};
  CommTimeouts timeouts;
  char buffer[4];
  // Starts at 7 so that the later check proves Read sets the count to 0 even when it refuses to
  // read.
  std::size_t received = 7;
  EXPECT_EQ(port.GetSettings(tio), Outcome::kNotOpen);
  EXPECT_EQ(port.SetSettings(tio), Outcome::kNotOpen);
  EXPECT_EQ(port.GetTimeouts(timeouts), Outcome::kNotOpen);
  EXPECT_EQ(port.SetTimeouts(timeouts), Outcome::kNotOpen);
  EXPECT_EQ(port.Purge(serial::kPurgeRxClear), Outcome::kNotOpen);
  EXPECT_EQ(port.SendChar('\r'), Outcome::kNotOpen);
  EXPECT_EQ(port.Write("V01"), Outcome::kNotOpen);
  EXPECT_EQ(port.Read(buffer, 4, received), Outcome::kNotOpen);
  EXPECT_EQ(received, 0u);
  port.Close();  // nothing to close
}

TEST_F(PortsFolder, SettingsFoundAtOpenAreBackAfterClose) {
  auto& dev = Device(3, "");
  // Taken before the port is opened, as the reference for what has to be back once the inner scope
  // has closed it.
  const termios before = SettingsOf(dev.LinkPath());
  {
    SerialPort port;
    ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
    termios tio{};
    ASSERT_EQ(port.GetSettings(tio), Outcome::kOk);
    ASSERT_TRUE(serial::BuildPortSettings("9600,E,7,2", tio));
    ASSERT_EQ(port.SetSettings(tio), Outcome::kOk);
    const termios during = SettingsOf(dev.LinkPath());
    // Only the speed is compared, because a Linux pseudo-terminal stays at 8 data bits without
    // parity whatever it is asked for.
    EXPECT_EQ(cfgetospeed(&during), B9600);
  }
  const termios after = SettingsOf(dev.LinkPath());
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

TEST_F(PortsFolder, TimeOutsStayWithThePortName) {
  Device(3, "");
  // Five different values, so that a swapped or dropped field would show in the comparison.
  const CommTimeouts set{1, 2, 3, 4, 5};
  {
    SerialPort port;
    ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
    CommTimeouts found;
    ASSERT_EQ(port.GetTimeouts(found), Outcome::kOk);
    ASSERT_EQ(port.SetTimeouts(set), Outcome::kOk);
  }
  // A new object with no tie to the first: the values it finds must have been kept outside
  // SerialPort instances.
  SerialPort port;
  ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
  CommTimeouts found;
  ASSERT_EQ(port.GetTimeouts(found), Outcome::kOk);
  EXPECT_EQ(found, set);
  // Puts the defaults back, since these values outlive the port object and could otherwise carry
  // over to later users of COM3 in this process.
  ASSERT_EQ(port.SetTimeouts(CommTimeouts{}), Outcome::kOk);
}

TEST_F(PortsFolder, WriteReachesTheDeviceAndReadEndsAtNBytes) {
  auto& dev = Device(3, "0123456789");
  SerialPort port;
  ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
  // The third value is the one that bounds a read in these tests.
  ASSERT_EQ(port.SetTimeouts({0, 0, 1000, 0, 0}), Outcome::kOk);
  ASSERT_EQ(port.Write("V01"), Outcome::kOk);
  char buffer[8];
  // The filler shows that Read leaves the buffer alone past the bytes it reports: 4 read, then
  // four x.
  std::memset(buffer, 'x', sizeof buffer);
  std::size_t received = 0;
  ASSERT_EQ(port.Read(buffer, 4, received), Outcome::kOk);
  EXPECT_EQ(received, 4u);
  EXPECT_EQ(std::string(buffer, 8), "0123xxxx");
  // No wait is needed here, because the answer just read proves that the device has already
  // handled V01.
  EXPECT_EQ(dev.Commands(), std::vector<std::string>{"V01"});

  // The rest waits in the receive buffer until purged.
  ASSERT_EQ(port.Purge(serial::kPurgeRxClear | serial::kPurgeRxAbort), Outcome::kOk);
  // Six bytes, 456789, were still unread before the purge. If they had survived it, this read
  // would return them; instead it times out, which counts as kOk with a count of 0.
  ASSERT_EQ(port.SetTimeouts({0, 0, 20, 0, 0}), Outcome::kOk);
  ASSERT_EQ(port.Read(buffer, 6, received), Outcome::kOk);
  EXPECT_EQ(received, 0u);

  ASSERT_EQ(port.SendChar('\r'), Outcome::kOk);
  // Asking for no bytes gives a count of 0, whether or not the device has answered the carriage
  // return yet.
  ASSERT_EQ(port.Read(buffer, 0, received), Outcome::kOk);
  EXPECT_EQ(received, 0u);
  // Nothing was read back this time, so the test has to wait for the device's thread before
  // comparing the list.
  EXPECT_TRUE(dev.WaitForCommands(2, milliseconds(1000)));
  EXPECT_EQ(dev.Commands(), (std::vector<std::string>{"V01", "\r"}));
}

// The settle these tests install (settled_reads.cpp): a device of this process whose answer
// comes after the read's time-out is still heard, in full or as far as it goes; without it,
// as in the program, the read ends at its time-out before the answer.
TEST_F(PortsFolder, ReadTimeOutWaitsForADeviceOfThisProcessToAnswer) {
  device = std::make_unique<boardsim::PtyDevice>(dir, 3, [](std::string_view) {
    // Ten times the read's time-out of 20 ms, so an unsettled read would end long before the
    // answer.
    std::this_thread::sleep_for(milliseconds(200));  // the device's thread, late
    return std::string("0123");
  });
  SerialPort port;
  ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
  ASSERT_EQ(port.SetTimeouts({0, 0, 20, 0, 0}), Outcome::kOk);
  char buffer[8];
  std::size_t received = 0;
  // With 4 the read ends because it is full; with 8 it gets the same four bytes and has to end
  // short.
  for (const std::size_t n : {4, 8}) {
    ASSERT_EQ(port.Write("V01"), Outcome::kOk);
    ASSERT_EQ(port.Read(buffer, n, received), Outcome::kOk);
    EXPECT_EQ(std::string(buffer, received), "0123") << n;
  }
  port.Close();

  // As in the program, with no settle: the answer is held back until the read has ended.
  struct Unsettled {
    // Installing nullptr returns the settle that was active, which is kept for the destructor to
    // put back.
    std::function<void(int)> settle = serial::SetReadTimeOutSettle(nullptr);
    std::promise<void> release;
    ~Unsettled() {
      // This runs on a failed ASSERT too, and before the fixture destroys the device, whose thread
      // may still be waiting for the release.
      release.set_value();
      serial::SetReadTimeOutSettle(settle);
    }
  } unsettled;
  // Both devices use the COM3 link, so the old one has to be gone before the new one makes it.
  device.reset();
  // The future is shared because the responder is stored in a std::function, which needs a
  // copyable callable; a plain future can only be moved.
  device = std::make_unique<boardsim::PtyDevice>(
      dir, 3, [released = unsettled.release.get_future().share()](std::string_view) {
        released.wait();
        return std::string("0123");
      });
  ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
  ASSERT_EQ(port.SetTimeouts({0, 0, 20, 0, 0}), Outcome::kOk);
  ASSERT_EQ(port.Write("V01"), Outcome::kOk);
  EXPECT_EQ(port.Read(buffer, 4, received), Outcome::kOk);
  // Certain and not a matter of timing: the answer cannot be sent before the release, which comes
  // at the end of the test.
  EXPECT_EQ(received, 0u);
}

TEST_F(PortsFolder, ReadEndsWhenTheDeviceGoesAway) {
  auto& dev = Device(3, "");
  SerialPort port;
  ASSERT_EQ(port.Open("COM3"), Outcome::kOk);
  // With no time-out set, only the loss of the device can end the read below.
  ASSERT_EQ(port.SetTimeouts({0, 0, 0, 0, 0}), Outcome::kOk);  // no time-out at all
  dev.Unplug();
  char buffer[4];
  std::size_t received = 9;
  EXPECT_EQ(port.Read(buffer, 4, received), Outcome::kIoError);
  EXPECT_EQ(received, 0u);
  // Just the failure is required, not a particular outcome.
  EXPECT_NE(port.Write("V01"), Outcome::kOk);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(PortsFolder, WriteToADeviceThatStoppedReadingEndsAtTheBound) {
  // Runs with default values and with large write values: even 60000 must not stretch a write
  // beyond the ten seconds allowed below.
  for (const CommTimeouts& timeouts : {CommTimeouts{}, CommTimeouts{0, 0, 0, 1000, 60000}}) {
    // Declared before the port so that it is destroyed after it.
    DeafPty deaf(dir + "/COM1");
    SerialPort port;
    ASSERT_EQ(port.Open("COM1"), Outcome::kOk);
    ASSERT_EQ(port.SetTimeouts(timeouts), Outcome::kOk);
    auto first = std::async(std::launch::async, [&] { return port.Write("I322A"); });
    if (first.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Recording the failure is not enough: the future of std::async waits for its thread when
      // destroyed, so the queue is drained until the write can end.
      ADD_FAILURE() << "the write waited without bound";
      while (first.wait_for(milliseconds(10)) != std::future_status::ready) deaf.Drain();
    }
    EXPECT_EQ(first.get(), Outcome::kTimedOut);
    // From then on the port does not wait for the device: each write fails at once.
    auto next = std::async(std::launch::async, [&] {
      // Fifty writes share one ten-second limit, so on average each has 200 ms; waiting out a
      // longer bound each time would fail.
      for (int i = 0; i < 50; ++i) {
        if (port.Write("I322A") != Outcome::kTimedOut) return false;
      }
      return true;
    });
    if (next.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "later writes waited for the device again";
      while (next.wait_for(milliseconds(10)) != std::future_status::ready) deaf.Drain();
    }
    EXPECT_TRUE(next.get());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(PortsFolder, WriteTimeOutEndsWithThePort) {
  DeafPty deaf(dir + "/COM1");
  SerialPort port;
  ASSERT_EQ(port.Open("COM1"), Outcome::kOk);
  // Puts the port into the state where it no longer waits for the device, which the reopening
  // below must clear.
  ASSERT_EQ(port.Write("I322A"), Outcome::kTimedOut);
  port.Close();
  // Empties the queue and restarts the stopped output; without both, the write after reopening
  // could not succeed.
  deaf.Drain();  // the device reads again
  ASSERT_EQ(port.Open("COM1"), Outcome::kOk);
  EXPECT_EQ(port.Write("I322A"), Outcome::kOk);
}

TEST_F(PortsFolder, MovedPortStaysOpen) {
  Device(3, "");
  SerialPort a;
  ASSERT_EQ(a.Open("COM3"), Outcome::kOk);
  SerialPort b(std::move(a));
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(b.IsOpen());
  SerialPort c;
  // The busy outcome shows that the hold on the port moved along with b and was not dropped on the
  // way.
  EXPECT_EQ(c.Open("COM3"), Outcome::kBusy);
  // Assigns to a port whose own open has just failed, so c has nothing of its own to close first.
  c = std::move(b);
  EXPECT_TRUE(c.IsOpen());
}

}  // namespace
