#pragma once
// Outcome of a serial port operation, independent of the system's error numbers.

namespace serial {

enum class Outcome {
  kOk,
  kNoDevice,      // no such port: no device behind the name, or the name is not a port name
  kBusy,          // another program holds the port
  kDenied,        // the system refuses access
  kNotATerminal,  // the device is not a serial port
  kNotOpen,       // the operation needs an open port
  kInvalid,       // a bad argument
  kIoError,       // the device failed or went away
  kTimedOut,      // a write did not complete in time: the device does not take the bytes
};

/// Our outcome for a system error number; anything unknown is kIoError.
Outcome OutcomeFromErrno(int error_number);

}  // namespace serial
