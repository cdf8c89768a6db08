// A shared library that the test programs link ahead of the C library, so that their calls
// of open() and open64() come here first. A call the kernel refuses under
// fs.protected_regular=2 fails here with EACCES, as it does there; every other call goes on
// to the C library's open.
#include "sticky_open_shim.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

void (*before_open)(const char*, int) = nullptr;
thread_local bool in_hook = false;

// O_CREAT without O_EXCL on a regular file that is there (links followed, as such an open
// follows them) in a sticky folder, the file owned neither by the caller nor by the folder's
// owner, the folder writable by others or by its group.
bool RefusedInAStickyFolder(const char* path, int flags) {
  if ((flags & O_CREAT) == 0 || (flags & O_EXCL) != 0) return false;
  struct stat info {};
  // A trailing link under O_NOFOLLOW fails in the C library with ELOOP first.
  if ((flags & O_NOFOLLOW) != 0 && (lstat(path, &info) != 0 || S_ISLNK(info.st_mode))) return false;
  char real[PATH_MAX];
  if (realpath(path, real) == nullptr) return false;  // nothing there: the open creates it
  if (stat(real, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string folder(real);
  const std::size_t slash = folder.find_last_of('/');
  folder.resize(slash == 0 ? 1 : slash);
  struct stat dir {};
  if (stat(folder.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0) return false;
  if (info.st_uid == dir.st_uid || info.st_uid == geteuid()) return false;
  return (dir.st_mode & (S_IWOTH | S_IWGRP)) != 0;
}

// The call that `next` (the C library's open or open64) makes, unless the kernel refuses it.
int Open(OpenFunction next, const char* path, int flags, mode_t mode) {
  if (before_open != nullptr && !in_hook) {
    in_hook = true;
    before_open(path, flags);
    in_hook = false;
  }
  if (RefusedInAStickyFolder(path, flags)) {
    errno = EACCES;
    return -1;
  }
  return next(path, flags, mode);
}

bool TakesAMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

// Open() with the mode that follows `flags` among a caller's arguments, when the flags take one.
int OpenWithArguments(OpenFunction next, const char* path, int flags, va_list args) {
  const mode_t mode = TakesAMode(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  return Open(next, path, flags, mode);
}

}  // namespace

extern "C" {

void SetBeforeOpenHook(void (*hook)(const char* path, int flags)) { before_open = hook; }

int open(const char* path, int flags, ...) {
  static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
  va_list args;
  va_start(args, flags);
  const int fd = OpenWithArguments(next, path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open64"));
  va_list args;
  va_start(args, flags);
  const int fd = OpenWithArguments(next, path, flags, args);
  va_end(args);
  return fd;
}

}  // extern "C"
