/*
 * Folds errno values into the few outcomes the serial layer reports, through one switch with
 * kIoError as the fallback.
 */
#include "serial/outcome.h"

#include <cerrno>

namespace serial {

Outcome OutcomeFromErrno(int error_number) {
  switch (error_number) {
    case 0:
      return Outcome::kOk;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return Outcome::kNoDevice;
    case EBUSY:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, because two case labels with the same value are
    // an error.
    case EWOULDBLOCK:
#endif
      return Outcome::kBusy;
    case EACCES:
    case EPERM:
    case EROFS:
      return Outcome::kDenied;
    case ENOTTY:
      return Outcome::kNotATerminal;
    case EBADF:
      return Outcome::kNotOpen;
    case EINVAL:
      return Outcome::kInvalid;
    default:
      return Outcome::kIoError;
  }
}

}  // namespace serial
